// Replays every file below the given folders through every fuzz target, so the
// regression corpus (reproducers of past findings and a few valid files) runs
// with the normal build. A hang or crash fails the test; the output lists the
// files in the order they ran, so the last one named is the culprit.
#include "FuzzTargets.h"

#include <juce_core/juce_core.h>

#include <iostream>

int main (int argc, char** argv)
{
    juce::Array<juce::File> files;

    for (int i = 1; i < argc; ++i)
        files.addArray (juce::File (juce::String (argv[i])).findChildFiles (juce::File::findFiles, true));

    if (files.isEmpty())
    {
        std::cerr << "no corpus files found\n";
        return 1;
    }

    files.sort();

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
        FuzzTargets::presetFile (data, bytes.getSize());
        FuzzTargets::stateBlob (data, bytes.getSize());
        FuzzTargets::packInfo (data, bytes.getSize());
    }

    std::cout << files.size() << " corpus files replayed through every reader" << std::endl;
    return 0;
}
