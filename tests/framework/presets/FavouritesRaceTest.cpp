#include "FavouritesText.h"
#include "PresetTestSupport.h"
#include "Utf8StringKey.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include "ProcessRace.h"

#include <iostream>
#include <memory>

namespace
{
constexpr int markerCount = 3;
/** Each round every marker marks a factory preset of its own: 14 rounds use 42 of the 44. */
constexpr int roundCount = 14;

/** A child's step: marks its next factory preset and saves the favourites. */
ProcessRace::Step markerStep (int marker, std::chrono::milliseconds lockWait = PluginSettingsStore::defaultLockWait)
{
    auto instance = std::make_shared<PresetInstance> (lockWait);
    auto factory = std::make_shared<std::vector<Preset*>>();

    for (auto* preset : instance->manager->presets)
        if (preset->kind == PresetKind::archiveEntry)
            factory->push_back (preset);

    return [instance, factory, next = (size_t) marker]() mutable
    {
        if (next >= factory->size())
            return false;

        (*factory)[next]->setFavourite (true);
        next += markerCount;
        return instance->manager->saveFavourites();
    };
}

/** The home of a marker whose settings file is a link to the sandbox's one, as a host
    with a home of its own or synced dotfiles make it: its settings folder, with the link. */
juce::File linkedHomeOf (int marker, const juce::File& shared)
{
    const auto folder = shared.getParentDirectory().getParentDirectory().getSiblingFile ("Home " + juce::String (marker));
    const auto link = folder.getChildFile (shared.getParentDirectory().getFileName()).getChildFile (shared.getFileName());
    link.getParentDirectory().createDirectory();
    shared.createSymbolicLink (link, true);
    return folder;
}

/** The lines stored, or set aside to be stored (only marks are made here). */
size_t marksKept()
{
    const auto stored = PluginSettingsStore().readFavourites();
    Utf8StringSet lines;

    for (const auto& line : FavouritesText::splitLines (stored.text.value_or (juce::String())))
        lines.insert (line);

    for (const auto& changes : stored.setAside)
        for (const auto& line : changes.marked)
            lines.insert (line);

    return lines.size();
}

/** Markers that race round after round; every mark so far must be kept after each round, and
    stored once another instance has held the lock. */
void expectNoMarkLost (const std::function<ProcessRace::Step (int marker)>& makeStep)
{
    ProcessRace race (markerCount, makeStep);
    int savesReportedOk = 0, marksLost = 0, roundsLosingMarks = 0;

    for (int round = 0; round < roundCount && race.runRound (savesReportedOk); ++round)
    {
        // Only marks are added: every one so far must be kept.
        const auto lost = markerCount * (round + 1) - (int) marksKept();
        marksLost += lost;
        roundsLosingMarks += lost > 0 ? 1 : 0;
    }

    ASSERT_TRUE (race.finish()) << "a marker crashed or stopped early";

    std::cout << "[ race    ] " << markerCount << " processes, " << roundCount << " rounds: " << marksLost << " marks lost in "
              << roundsLosingMarks << " rounds" << std::endl;

    EXPECT_EQ (marksLost, 0);
    EXPECT_EQ (savesReportedOk, roundCount * markerCount);

    const PresetInstance next;
    EXPECT_EQ (FavouritesText::splitLines (PluginSettingsStore().loadFavouritesText()).size(), (size_t) (markerCount * roundCount));
    EXPECT_TRUE (PluginSettingsStore().readFavourites().setAside.empty());
}
} // namespace

// Instances in several hosts mark different presets at the same moment,
// round after round: every mark must be stored, none lost to another
// process's save.
TEST (FavouritesRace, ProcessesMarkingDifferentPresetsTogetherKeepEveryMark)
{
    PresetSandbox sandbox;
    expectNoMarkLost ([] (int marker)
                      { return markerStep (marker); });
}

// The same with instances that never wait for the lock, as the plug-in's: what one sets aside
// while another holds it is taken in by the next holder, while others set theirs aside.
TEST (FavouritesRace, ProcessesThatSetChangesAsideKeepEveryMark)
{
    PresetSandbox sandbox;
    expectNoMarkLost ([] (int marker)
                      { return markerStep (marker, std::chrono::milliseconds (0)); });
}

// The same with every host in a home of its own whose settings file links to
// one file: they share that file's lock.
TEST (FavouritesRace, ProcessesWhoseSettingsLinkToOneFileKeepEveryMark)
{
    PresetSandbox sandbox;
    const auto shared = PluginSettingsStore().getFile();
    ASSERT_TRUE (shared.getParentDirectory().createDirectory());
    ASSERT_TRUE (shared.create());

    expectNoMarkLost ([shared] (int marker)
                      {
                          PlatformFolders::setOverride (PlatformFolders::Location::settings, linkedHomeOf (marker, shared));
                          return markerStep (marker); });
}
#endif
