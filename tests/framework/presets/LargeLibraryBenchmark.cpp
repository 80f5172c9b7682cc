/*
 * Times each message-thread step of a preset manager on a generated folder of user presets, each a
 * small plist with one category. The steps run in a fixed order, each on the state the previous
 * one left: start-up, taking over the background category results, marking and saving favourites,
 * a re-sort, a rescan, a save, a filter and teardown.
 */
#include "EnvironmentNumber.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

// A benchmark run by hand, not part of the suite: how long each step the
// message thread performs takes with a large library of user presets.
//
//   TAVRIX_LIBRARY_PRESETS=20000 build/tests/framework/presets/tavrix_presets_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*LargeLibrary*'
//
// It waits for the background category reader (4 ms a preset: about 80 s for
// 20,000) so that taking over its results is measured too. It prints figures
// and checks nothing about time.
namespace
{
// 20000 is the fallback handed to the helper when the variable gives no positive number.
int presetCount() { return positiveNumberFromEnvironment ("TAVRIX_LIBRARY_PRESETS", 20000); }

double millisecondsOf (const std::function<void()>& step)
{
    // Wall time from the high-resolution counter, so each figure includes any waiting inside the
    // step.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    step();
    return juce::Time::getMillisecondCounterHiRes() - start;
}

void report (const char* step, double milliseconds)
{
    std::cout << "[ library ] " << step << ": " << juce::String (milliseconds, 1) << " ms" << std::endl;
}
} // namespace

TEST (LargeLibraryBenchmark, DISABLED_MessageThreadStepsWithManyUserPresets)
{
    PresetSandbox sandbox;
    const auto count = presetCount();
    // Every file gets the same text, with one "pad" category, so the background reader has a
    // category to read in each one.
    const auto text = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<plist version=\"1.0\"><dict><key>Categories</key>"
                                    "<array><string>pad</string></array><key>RoomSize</key><real>40</real></dict></plist>\r\n");
    sandbox.getPresetsFolder().createDirectory();

    for (int i = 0; i < count; ++i)
        sandbox.getPresetsFolder().getChildFile ("User Preset " + juce::String (i).paddedLeft ('0', 6) + ".rbprs").replaceWithText (text);

    std::cout << "[ library ] " << count << " user presets" << std::endl;
    std::unique_ptr<PresetInstance> instance;
    report ("start-up (lists, default preset)", millisecondsOf ([&]
                                                                { instance = std::make_unique<PresetInstance>(); }));
    auto& manager = *instance->manager;

    // Polled until the reader is done, so the next step measures only taking over its results.
    while (manager.isReadingCategories())
        juce::Thread::sleep (100);

    report ("taking over the categories read in the background", millisecondsOf ([&]
                                                                                 { manager.performPendingUpdates(); }));

    // Marks the entries at odd indices, half of count in all.
    for (int i = 0; i < count; i += 2)
        manager.presets[(size_t) i + 1]->setFavourite (true);

    report ("saving favourites (every second preset)", millisecondsOf ([&]
                                                                       { manager.saveFavourites(); }));
    // Setting needsResort makes the next performPendingUpdates re-sort and reload favourites,
    // which is what this figure reports.
    manager.needsResort = true;
    report ("re-sort and favourites reload", millisecondsOf ([&]
                                                             { manager.performPendingUpdates(); }));
    report ("rescanning the user presets", millisecondsOf ([&]
                                                           { manager.rescanUserPresets(); }));
    report ("saving a preset", millisecondsOf ([&]
                                               { manager.savePreset ("Another One", {}); }));
    // The filter below runs against this search text.
    manager.searchText = "preset 01";
    report ("filtering the list", millisecondsOf ([&]
                                                  { manager.getFilteredPresets(); }));
    // Resetting the pointer runs the instance's teardown inside the timed step.
    report ("closing (favourites saved, lists freed)", millisecondsOf ([&]
                                                                       { instance.reset(); }));
}
