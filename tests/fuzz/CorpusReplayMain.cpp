// Replays every file below the given folder through every fuzz target, so the
// regression corpus runs with the normal build. A hang or crash fails the
// test; the output lists the files in the order they ran, so the last one
// named is the culprit. The folder a file lies in names its reader, which must
// refuse it, unless the file is named valid-*: then it must read, with the
// values that its sidecar file (the same name plus ".expected") lists, one
// "name=value" a line; numbers compare as numbers.
#include "FuzzTargets.h"

#include "PlistNumberText.h"

#include <cmath>
#include <iostream>

namespace
{
constexpr const char* expectationsSuffix = ".expected";

const std::map<juce::String, FuzzTargets::Reading (*) (const std::uint8_t*, std::size_t)> readers {
    { "preset-file", FuzzTargets::presetFile },
    { "state-blob", FuzzTargets::stateBlob },
    { "pack-info", FuzzTargets::packInfo },
    { "settings-file", FuzzTargets::settingsFile },
};

bool sameValue (const juce::String& actual, const juce::String& expected)
{
    if (actual == expected)
        return true;

    const auto a = PlistNumberText::parse (actual);
    const auto e = PlistNumberText::parse (expected);
    return a.has_value() && e.has_value() && std::abs (*a - *e) <= 1.0e-6 * std::max (1.0, std::abs (*e));
}

/** The problems with one file's reading by its own reader; empty when there are none. */
juce::StringArray check (const juce::File& file, const FuzzTargets::Reading& reading)
{
    if (! file.getFileName().startsWith ("valid-"))
        return reading.has_value() ? juce::StringArray ("read, but must be refused") : juce::StringArray();

    if (! reading.has_value())
        return { "refused, but must read" };

    const auto sidecar = file.getSiblingFile (file.getFileName() + expectationsSuffix);
    juce::StringArray lines, problems;
    lines.addLines (sidecar.loadFileAsString());
    lines.removeEmptyStrings();

    if (lines.isEmpty())
        problems.add ("no expected values in " + sidecar.getFileName());

    for (const auto& line : lines)
    {
        const auto name = line.upToFirstOccurrenceOf ("=", false, false);
        const auto expected = line.fromFirstOccurrenceOf ("=", false, false);
        const auto found = reading->find (name);

        if (found == reading->end())
            problems.add (name + ": missing, expected \"" + expected + "\"");
        else if (! sameValue (found->second, expected))
            problems.add (name + ": \"" + found->second + "\", expected \"" + expected + "\"");
    }

    return problems;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tavrix_fuzz_replay <corpus folder>\n";
        return 1;
    }

    auto files = juce::File (juce::String (argv[1])).findChildFiles (juce::File::findFiles, true);
    files.removeIf ([] (const juce::File& f) { return f.getFileName().endsWith (expectationsSuffix); });

    if (files.isEmpty())
    {
        std::cerr << "no corpus files found\n";
        return 1;
    }

    files.sort();
    int failures = 0;

    for (const auto& file : files)
    {
        std::cout << file.getFullPathName() << std::endl;
        juce::MemoryBlock bytes;

        if (! file.loadFileAsData (bytes))
        {
            std::cerr << "cannot read " << file.getFullPathName() << "\n";
            return 1;
        }

        const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
        const auto ownReader = readers.find (file.getParentDirectory().getFileName());
        juce::StringArray problems;

        if (ownReader == readers.end())
            problems.add ("lies in no reader's folder");

        for (const auto& [folder, reader] : readers)
        {
            const auto reading = reader (data, bytes.getSize());

            if (ownReader != readers.end() && folder == ownReader->first)
                problems.addArray (check (file, reading));
        }

        for (const auto& problem : problems)
            std::cout << "  FAILED: " << problem << std::endl;

        failures += problems.isEmpty() ? 0 : 1;
    }

    std::cout << files.size() << " corpus files replayed through every reader, " << failures << " failed" << std::endl;
    return failures == 0 ? 0 : 1;
}
