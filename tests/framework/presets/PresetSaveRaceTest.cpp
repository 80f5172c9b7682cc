#include "PresetFileText.h"
#include "PresetTestSupport.h"
#include "SafeXml.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>

namespace
{
constexpr int writerCount = 3;

/** Rounds of the race; TAVRIX_SAVE_RACE_ROUNDS asks for more by hand (the run is 300). */
int roundCount()
{
    const auto* requested = std::getenv ("TAVRIX_SAVE_RACE_ROUNDS");
    const auto rounds = requested != nullptr ? std::atoi (requested) : 0;
    return rounds > 0 ? rounds : 40;
}

/** The RoomSize a writer saves, so that the preset left after a round says whose it is. */
float roomSizeOfWriter (int writer) { return 20.0f + 10.0f * (float) writer; }

/** The RoomSize a preset file holds, or nothing when the text is not one whole property list. */
std::optional<float> roomSizeIn (const juce::String& text)
{
    const auto root = SafeXml::parse (text);
    const auto* dict = root != nullptr ? root->getChildByName ("dict") : nullptr;

    for (const auto* key = dict != nullptr ? dict->getFirstChildElement() : nullptr; key != nullptr; key = key->getNextElement())
        if (key->hasTagName ("key") && key->getAllSubText() == "RoomSize" && key->getNextElement() != nullptr)
            return key->getNextElement()->getAllSubText().getFloatValue();

    return std::nullopt;
}

/** Runs in a child process: saves "Race" once for each byte read from go, answers each with one byte on done. */
[[noreturn]] void runWriter (int writer, int go, int done, const juce::File& failureLog)
{
    PresetInstance instance;
    instance.processor.setValue ("RoomSize", roomSizeOfWriter (writer));
    juce::String failures;
    char token = 0;

    while (::read (go, &token, 1) == 1)
    {
        const auto saved = instance.manager->savePreset ("Race", {});

        if (! saved)
            failures << instance.manager->getLastSaveFailure() << "\n";

        const char answer = saved ? 'y' : 'n';

        if (::write (done, &answer, 1) != 1)
            break;
    }

    failureLog.replaceWithText (failures);
    _exit (0);
}
} // namespace

// Several processes (instances in several hosts) save one name at the same
// moment, round after round. After every round the preset must be one whole
// document written by one of them, every save must succeed, and no temporary
// file may be left behind.
TEST (PresetSaveRace, ProcessesSavingOneNameTogetherLeaveACompletePreset)
{
    PresetSandbox sandbox;
    const auto rounds = roundCount();
    const auto preset = sandbox.getPresetsFolder().getChildFile ("Race.rbprs");
    const auto logs = sandbox.getDocuments().getSiblingFile ("race-logs");
    ASSERT_TRUE (sandbox.getPresetsFolder().createDirectory());
    ASSERT_TRUE (logs.createDirectory());

    int done[2];
    ASSERT_EQ (::pipe (done), 0);
    std::array<int, writerCount> go {};
    std::array<pid_t, writerCount> children {};

    for (int writer = 0; writer < writerCount; ++writer)
    {
        int pipeToChild[2];
        ASSERT_EQ (::pipe (pipeToChild), 0);
        children[(size_t) writer] = fork();
        ASSERT_GE (children[(size_t) writer], 0);

        if (children[(size_t) writer] == 0)
        {
            ::close (pipeToChild[1]);
            ::close (done[0]);
            runWriter (writer, pipeToChild[0], done[1], logs.getChildFile (juce::String (writer)));
        }

        ::close (pipeToChild[0]);
        go[(size_t) writer] = pipeToChild[1];
    }

    ::close (done[1]);

    // The presets left after each round, judged once the writers are gone.
    std::vector<juce::MemoryBlock> leftAfterRound;
    int savesReportedOk = 0;
    bool writersAlive = true;

    for (int round = 0; round < rounds && writersAlive; ++round)
    {
        for (auto descriptor : go)
            writersAlive = writersAlive && ::write (descriptor, "g", 1) == 1;

        for (int answer = 0; answer < writerCount && writersAlive; ++answer)
        {
            char result = 0;
            writersAlive = ::read (done[0], &result, 1) == 1;
            savesReportedOk += result == 'y' ? 1 : 0;
        }

        juce::MemoryBlock bytes;
        preset.loadFileAsData (bytes);
        leftAfterRound.push_back (bytes);
    }

    for (auto descriptor : go)
        ::close (descriptor);

    for (auto child : children)
    {
        int status = 0;
        EXPECT_EQ (::waitpid (child, &status, 0), child);
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "a writer crashed";
    }

    ::close (done[0]);
    ASSERT_TRUE (writersAlive);

    int empty = 0, broken = 0;

    for (const auto& bytes : leftAfterRound)
    {
        if (bytes.isEmpty())
        {
            ++empty;
            continue;
        }

        const auto roomSize = roomSizeIn (bytes.toString());
        auto whole = false;

        for (int writer = 0; writer < writerCount && roomSize.has_value(); ++writer)
            whole = whole || *roomSize == roomSizeOfWriter (writer);

        broken += whole ? 0 : 1;
    }

    std::map<juce::String, int> reasons;

    for (int writer = 0; writer < writerCount; ++writer)
        for (const auto& line : juce::StringArray::fromLines (logs.getChildFile (juce::String (writer)).loadFileAsString()))
            if (line.isNotEmpty())
                ++reasons[line];

    // The figures, for runs by hand with many rounds.
    std::cout << "[ race    ] " << writerCount << " processes, " << rounds << " rounds: " << empty << " empty, " << broken
              << " broken, " << (rounds * writerCount - savesReportedOk) << " of " << rounds * writerCount << " saves failed" << std::endl;

    for (const auto& [reason, count] : reasons)
        std::cout << "[ race    ]   " << count << " x \"" << reason << "\"" << std::endl;

    EXPECT_EQ (empty, 0);
    EXPECT_EQ (broken, 0);
    EXPECT_EQ (savesReportedOk, rounds * writerCount);
    EXPECT_EQ (sandbox.getPresetsFolder().getNumberOfChildFiles (juce::File::findFiles | juce::File::findDirectories, "*"), 1)
        << "no temporary file is left";
}
#endif
