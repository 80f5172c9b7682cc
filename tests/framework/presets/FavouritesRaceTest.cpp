#include "FavouritesText.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <iostream>

namespace
{
constexpr int markerCount = 3;
/** Each round every marker marks a factory preset of its own: 14 rounds use 42 of the 44. */
constexpr int roundCount = 14;

/** Runs in a child process: for each byte read from go, marks its next factory
    preset and saves the favourites, answering each with one byte on done. */
[[noreturn]] void runMarker (int marker, int go, int done)
{
    PresetInstance instance;
    std::vector<Preset*> factory;

    for (auto* preset : instance.manager->presets)
        if (preset->kind == PresetKind::archiveEntry)
            factory.push_back (preset);

    char token = 0;

    for (size_t next = (size_t) marker; ::read (go, &token, 1) == 1; next += markerCount)
    {
        auto saved = false;

        if (next < factory.size())
        {
            factory[next]->setFavourite (true);
            saved = instance.manager->saveFavourites();
        }

        const char answer = saved ? 'y' : 'n';

        if (::write (done, &answer, 1) != 1)
            break;
    }

    _exit (0);
}
} // namespace

// Instances in several hosts mark different presets at the same moment,
// round after round: every mark must be stored, none lost to another
// process's save.
TEST (FavouritesRace, ProcessesMarkingDifferentPresetsTogetherKeepEveryMark)
{
    PresetSandbox sandbox;
    int done[2];
    ASSERT_EQ (::pipe (done), 0);
    std::array<int, markerCount> go {};
    std::array<pid_t, markerCount> children {};

    for (int marker = 0; marker < markerCount; ++marker)
    {
        int pipeToChild[2];
        ASSERT_EQ (::pipe (pipeToChild), 0);
        children[(size_t) marker] = fork();
        ASSERT_GE (children[(size_t) marker], 0);

        if (children[(size_t) marker] == 0)
        {
            ::close (pipeToChild[1]);
            ::close (done[0]);
            runMarker (marker, pipeToChild[0], done[1]);
        }

        ::close (pipeToChild[0]);
        go[(size_t) marker] = pipeToChild[1];
    }

    ::close (done[1]);
    int savesReportedOk = 0, marksLost = 0, roundsLosingMarks = 0;
    bool markersAlive = true;

    for (int round = 0; round < roundCount && markersAlive; ++round)
    {
        for (auto descriptor : go)
            markersAlive = markersAlive && ::write (descriptor, "g", 1) == 1;

        for (int answer = 0; answer < markerCount && markersAlive; ++answer)
        {
            char result = 0;
            markersAlive = ::read (done[0], &result, 1) == 1;
            savesReportedOk += result == 'y' ? 1 : 0;
        }

        // Only marks are added: every one so far must be stored.
        const auto stored = FavouritesText::splitLines (PluginSettingsStore().loadFavouritesText()).size();
        const auto lost = markerCount * (round + 1) - stored;
        marksLost += lost;
        roundsLosingMarks += lost > 0 ? 1 : 0;
    }

    for (auto descriptor : go)
        ::close (descriptor);

    for (auto child : children)
    {
        int status = 0;
        EXPECT_EQ (::waitpid (child, &status, 0), child);
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "a marker crashed";
    }

    ::close (done[0]);
    ASSERT_TRUE (markersAlive);

    std::cout << "[ race    ] " << markerCount << " processes, " << roundCount << " rounds: " << marksLost << " marks lost in "
              << roundsLosingMarks << " rounds" << std::endl;

    EXPECT_EQ (marksLost, 0);
    EXPECT_EQ (savesReportedOk, roundCount * markerCount);
}
#endif
