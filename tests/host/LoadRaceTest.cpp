// Loads the real VST3 again and again beside a large library of favourite user presets, each load
// in a process of its own (tavrix_host: load, restore a state, render, save the state, close).
// JUCE's VST3 wrapper runs the plug-in's message loop on a thread of its own while the host thread
// builds the processor, so any timer or callback that reaches the processor before it is complete
// shows here as a crash, an abort or a hang; under the thread sanitizer, as a report (exit 66).
//
// The library's size and the number of loads can be raised by hand to measure:
//   TAVRIX_LOAD_FAVOURITES=100000 TAVRIX_LOAD_COUNT=10 tavrix_host_load_tests
#include "ChildProcess.h"
#include "EnvironmentNumber.h"
#include "HostToolRun.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
/** A home folder with favouriteCount user presets, every one of them a favourite. */
juce::File makeHomeWithFavourites (const juce::File& home, int favouriteCount)
{
    const auto presets = home.getChildFile ("Documents/TAVRIX/TAVRIX Reverb/Presets");
    const auto settings = home.getChildFile (".config/TAVRIX/TAVRIX Reverb.settings");
    presets.createDirectory();
    settings.getParentDirectory().createDirectory();

    const juce::String presetText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<plist version=\"1.0\"><dict><key>Categories</key>"
                                   "<array><string>hall</string></array><key>ReverbTime</key><real>4</real></dict></plist>\r\n");
    juce::String favourites;
    favourites.preallocateBytes ((size_t) favouriteCount * 32);

    for (int i = 0; i < favouriteCount; ++i)
    {
        const auto name = "Favourite " + juce::String (i).paddedLeft ('0', 6);
        presets.getChildFile (name + ".rbprs").replaceWithText (presetText);
        favourites << "USER/" << name.toUpperCase() << "&#10;";
    }

    settings.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n  <VALUE name=\"favourites\" val=\""
                              + favourites + "\"/>\n</PROPERTIES>\n");
    return home;
}

} // namespace

TEST (HostLoading, LoadsAgainAndAgainBesideALargeFavouritesLibrary)
{
    ASSERT_TRUE (HostToolRun::toolsAreBuilt());

    const auto favouriteCount = positiveNumberFromEnvironment ("TAVRIX_LOAD_FAVOURITES", 5000);
    const auto loadCount = positiveNumberFromEnvironment ("TAVRIX_LOAD_COUNT", 12);
    const auto timeout = std::chrono::seconds (positiveNumberFromEnvironment ("TAVRIX_LOAD_TIMEOUT_SECONDS", 120));

    // HOME is this test process's own folder (HostTestMain).
    const auto home = makeHomeWithFavourites (juce::File ("~").getChildFile ("load-race"), favouriteCount);
    const auto work = home.getChildFile ("work");
    work.createDirectory();
    const auto state = work.getChildFile ("state.bin");

    int failures = 0;

    for (int load = 0; load < loadCount; ++load)
    {
        // The first load writes the state that every later one restores before it renders.
        juce::StringArray command { HostToolRun::hostTool().getFullPathName(), HostToolRun::bundle().getFullPathName(), "--seconds", "0.2", "--output", work.getChildFile ("out.wav").getFullPathName(), "--save-state", (load == 0 ? state : work.getChildFile ("saved.bin")).getFullPathName() };

        if (load > 0)
            command.addArray ({ "--state", state.getFullPathName() });

        const auto log = work.getChildFile ("load-" + juce::String (load) + ".log");
        const auto outcome = ChildProcess::run (command, home, log, timeout);

        if (! outcome.succeeded())
        {
            ++failures;
            ADD_FAILURE() << "load " << load << ": " << outcome.describe() << "\n"
                          << log.loadFileAsString().getLastCharacters (4000);
        }

        if (load == 0)
        {
            ASSERT_GT (state.getSize(), 0) << "the first load saved no state";
        }
    }

    std::cout << "[ loads ] " << favouriteCount << " favourites: " << failures << " of " << loadCount << " loads failed" << std::endl;
}
