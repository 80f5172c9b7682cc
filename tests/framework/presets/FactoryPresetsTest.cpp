/*
 * Checks the factory preset zip held in binary data: the layout of its entries, the two text
 * styles of its 44 preset files, that SafeXml reads each file as JUCE's parser does, and that
 * every preset stores every parameter as an in-range real and loads. It also checks the values of
 * two presets after loading, and that files in the writer's format write back byte for byte.
 * FactoryArchive opens the zip and reads the text of an entry; storedValues pulls the key and
 * value pairs out of a plist dict.
 */
#include "PresetFileText.h"
#include "PresetTestSupport.h"
#include "SafeXml.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
// The names are listed in archive order, matching entries 4 to 47, and are written as they appear
// in the file names.
const char* const factoryNames[] = {
    "Mysterious Box",
    "Plate",
    "White Flounder",
    "Hall",
    "Chorus",
    "Heavy Bouncing",
    "Behind",
    "White Heavyweight",
    "Old White Box",
    "Stage",
    "Like A Slot Machine",
    "Far Away",
    "Late Reflections",
    "Another Black Heavyweight",
    "Metallic",
    "Huge",
    "Stranger",
    "Grey Box",
    "Lazers",
    "Another Black Flounder",
    "Cathedral",
    "Green Box",
    "Metal Box",
    "Room",
    "Empty Venue",
    "Inifinite",
    "New area",
    "High Voices",
    "White Plate",
    "Colorful Pad",
    "Bright",
    "New White Box",
    "White Box",
    "Freeze",
    "Black Flounder",
    "Large Factory",
    "Flanged",
    "Underwater",
    "Nuclear Plant",
    "Black Heavyweight",
    "Vibrant Tails",
    "Too late",
    "Button-Rich Thing",
    "Light Ducker",
};

struct FactoryArchive
{
    // The false argument wraps the binary data without copying it; stream is declared before zip,
    // so it is built first and destroyed after it.
    juce::MemoryInputStream stream { TavrixFactoryPresets::FactoryPresets_zip, (size_t) TavrixFactoryPresets::FactoryPresets_zipSize, false };
    juce::ZipFile zip { stream };

    juce::String text (int index)
    {
        // An entry whose stream cannot be created gives an empty string, which the callers' checks
        // then report.
        const std::unique_ptr<juce::InputStream> entry (zip.createStreamForEntry (index));
        return entry != nullptr ? PresetFileText::readStream (*entry) : juce::String();
    }
};

/** A preset file's values as stored: key -> (value element's tag, its text). */
std::map<juce::String, std::pair<juce::String, juce::String>> storedValues (const juce::String& fileText)
{
    // Each element with the tag "key" is paired with the element after it: <key>A</key><real> 1
    // </real> gives values["A"] = { "real", "1" }. A later duplicate key overwrites the earlier
    // one, and elements of other tags are skipped.
    std::map<juce::String, std::pair<juce::String, juce::String>> values;
    const auto root = SafeXml::parse (fileText);
    const auto* dictionary = root != nullptr ? root->getChildByName ("dict") : nullptr;

    if (dictionary == nullptr)
        return values;

    for (const auto* key = dictionary->getFirstChildElement(); key != nullptr; key = key->getNextElement())
        if (const auto* value = key->getNextElement(); key->hasTagName ("key") && value != nullptr)
            values[key->getAllSubText()] = { value->getTagName(), value->getAllSubText().trim() };

    return values;
}

struct FactoryPresetsFixture : public ::testing::Test
{
    PresetSandbox sandbox;
    FactoryArchive archive;
};
} // namespace

TEST_F (FactoryPresetsFixture, ArchiveLayout)
{
    // There are 48 entries: the two folders, their two .DS_Store files and the 44 presets.
    ASSERT_EQ (archive.zip.getNumEntries(), 48);
    EXPECT_EQ (archive.zip.getEntry (0)->filename, "Presets/");
    EXPECT_EQ (archive.zip.getEntry (1)->filename, "Presets/.DS_Store");
    EXPECT_EQ (archive.zip.getEntry (2)->filename, "Presets/Factory/");
    EXPECT_EQ (archive.zip.getEntry (3)->filename, "Presets/Factory/.DS_Store");

    int appleStyle = 0, ownStyle = 0;

    for (int i = 0; i < 44; ++i)
    {
        EXPECT_EQ (archive.zip.getEntry (i + 4)->filename, "Presets/Factory/" + juce::String (factoryNames[i]) + ".rbprs");
        const auto text = archive.text (i + 4);
        EXPECT_FALSE (text.contains ("Categories"));

        // The Apple style has a DOCTYPE, tab-indented keys and LF endings only; the other style
        // starts with the declaration followed by two CRLFs and indents its keys by four spaces.
        // Since 28 + 16 = 44, every file must match one of the two.
        if (text.contains ("<!DOCTYPE") && text.contains ("\n\t<key>") && ! text.contains ("\r\n"))
            ++appleStyle;
        else if (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n") && text.contains ("\r\n    <key>"))
            ++ownStyle;
    }

    EXPECT_EQ (appleStyle, 28);
    EXPECT_EQ (ownStyle, 16);
}

TEST_F (FactoryPresetsFixture, EveryFileReadsAsJucesParserReadsIt)
{
    for (int i = 0; i < 44; ++i)
    {
        const auto text = archive.text (i + 4);
        const auto ours = SafeXml::parse (text);
        const auto juces = juce::parseXML (text);
        ASSERT_NE (ours, nullptr) << factoryNames[i];
        ASSERT_NE (juces, nullptr) << factoryNames[i];
        EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false)) << factoryNames[i];
    }
}

TEST_F (FactoryPresetsFixture, EveryPresetStoresEveryKeyInsideItsRangeAndLoads)
{
    // The ranges are checked on the values as the files store them: the parameter tree clamps what
    // it is given, so checking the loaded values would pass whatever the files hold.
    const TavrixReverbParameterList list;
    PresetInstance instance;
    std::set<std::vector<double>> distinct;

    for (const auto* name : factoryNames)
    {
        // Presets are looked up by their names in upper case.
        auto* preset = instance.find (juce::String (name).toUpperCase());
        ASSERT_NE (preset, nullptr) << name;
        ASSERT_TRUE (instance.manager->loadPreset (preset)) << name;

        // The values come from the file text at the archive index the preset records, not from the
        // loaded parameter tree.
        const auto stored = storedValues (archive.text (preset->archiveEntryIndex));
        std::vector<double> values;

        for (const auto* parameter : list.ordered)
        {
            const auto identifier = juce::String (parameter->parameterID);
            const auto found = stored.find (identifier);

            if (found == stored.end())
            {
                ADD_FAILURE() << name << " lacks " << identifier;
                continue;
            }

            const auto& [type, text] = found->second;
            EXPECT_EQ (type, "real") << name << " " << identifier;
            // Only digits, points, signs and exponent letters are allowed, so "4.5" or "-1e3"
            // passes while "nan" or "inf" fails.
            EXPECT_TRUE (text.isNotEmpty() && text.containsOnly ("0123456789.-+eE")) << name << " " << identifier << ": " << text;

            const auto value = text.getDoubleValue();
            EXPECT_GE (value, (double) parameter->min) << name << " " << identifier;
            EXPECT_LE (value, (double) parameter->max) << name << " " << identifier;
            values.push_back (value);
        }

        // Each vector follows the order of list.ordered, so 44 distinct vectors at the end means
        // no two presets store the same values.
        distinct.insert (values);
    }

    EXPECT_EQ (distinct.size(), 44u);
}

TEST_F (FactoryPresetsFixture, PlateAndMysteriousBoxValues)
{
    PresetInstance instance;
    auto& processor = instance.processor;

    // These are the values expected after loading, compared with a tolerance of 1.0e-3.
    const std::pair<const char*, float> plate[] = {
        { "DuckingAttack", 1.0f },
        { "DuckingRelease", 50.0f },
        { "DuckingThreshold", -16.0f },
        { "EffectDryWet", 34.0f },
        { "Freeze", 0.0f },
        { "FreqShifterDryWet", 0.0f },
        { "FreqShifterFrequency", -100.0f },
        { "HFDamp", 6000.0f },
        { "InputFilterFrequency", 500.0f },
        { "InputFilterGain", -3.5f },
        { "InputFilterType", 0.0f },
        { "InputGain", 4.5f },
        { "PreDelay", 29.0f },
        { "ReverbTime", 3.6f },
        { "RoomSize", 47.5f },
        { "SizeModulationAmount", 90.0f },
        { "SizeModulationRate", 0.71f },
    };
    const std::pair<const char*, float> mysteriousBox[] = {
        { "DuckingAttack", 20.0f },
        { "DuckingRelease", 100.0f },
        { "DuckingThreshold", 0.0f },
        { "EffectDryWet", 50.0f },
        { "Freeze", 0.0f },
        { "FreqShifterDryWet", 100.0f },
        { "FreqShifterFrequency", 0.0f },
        { "HFDamp", 16018.0f },
        { "InputFilterFrequency", 20.0015f },
        { "InputFilterGain", -6.0f },
        { "InputFilterType", 1.0f },
        { "InputGain", 0.0f },
        { "PreDelay", 19.724f },
        { "ReverbTime", 1.3817f },
        { "RoomSize", 87.2f },
        { "SizeModulationAmount", 12.0f },
        { "SizeModulationRate", 8.948f },
    };

    ASSERT_TRUE (instance.manager->loadPreset (instance.find ("PLATE")));
    for (const auto& [identifier, expected] : plate)
        EXPECT_NEAR (processor.getValue (identifier), expected, 1.0e-3f) << identifier;

    ASSERT_TRUE (instance.manager->loadPreset (instance.find ("MYSTERIOUS BOX")));
    for (const auto& [identifier, expected] : mysteriousBox)
        EXPECT_NEAR (processor.getValue (identifier), expected, 1.0e-3f) << identifier;
}

TEST_F (FactoryPresetsFixture, PresetsInTheWritersFormatAreWrittenBackUnchanged)
{
    PresetInstance instance;
    auto& manager = *instance.manager;

    for (auto* preset : manager.presets)
    {
        // Only presets read from archive entries are compared; files with a DOCTYPE are skipped on
        // the next lines.
        if (preset->kind != PresetKind::archiveEntry)
            continue;

        const auto original = archive.text (preset->archiveEntryIndex);

        if (original.contains ("<!DOCTYPE"))
            continue;

        // The file is read over the default state, then written again with an empty last argument;
        // the result must equal the original text byte for byte.
        const auto parsed = manager.getParser().readText (manager.getDefaultState(), original, &instance.processor.parameterList);
        EXPECT_EQ (manager.getParser().writeText (parsed.state, &instance.processor.parameterList, {}), original) << preset->name;
    }
}
