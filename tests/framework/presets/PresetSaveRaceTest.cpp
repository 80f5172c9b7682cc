#include "EnvironmentNumber.h"
#include "PresetFileText.h"
#include "PresetTestSupport.h"
#include "SafeXml.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include "ProcessRace.h"

#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace
{
constexpr int writerCount = 3;

/** Rounds of the race; TAVRIX_SAVE_RACE_ROUNDS asks for more by hand (the run is 300). */
int roundCount() { return positiveNumberFromEnvironment ("TAVRIX_SAVE_RACE_ROUNDS", 40); }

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

/** A writer's step: saves "Race"; a failure's reason goes to the writer's log. */
ProcessRace::Step writerStep (int writer, const juce::File& failureLog)
{
    auto instance = std::make_shared<PresetInstance>();
    instance->processor.setValue ("RoomSize", roomSizeOfWriter (writer));

    return [instance, failureLog]
    {
        const auto saved = instance->manager->savePreset ("Race", {});

        if (! saved)
            failureLog.appendText (instance->manager->getLastSaveFailure() + "\n");

        return saved;
    };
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

    ProcessRace race (writerCount, [&logs] (int writer)
                      { return writerStep (writer, logs.getChildFile (juce::String (writer))); });

    // The presets left after each round, judged once the writers are gone.
    std::vector<juce::MemoryBlock> leftAfterRound;
    int savesReportedOk = 0;

    for (int round = 0; round < rounds && race.runRound (savesReportedOk); ++round)
    {
        juce::MemoryBlock bytes;
        preset.loadFileAsData (bytes);
        leftAfterRound.push_back (bytes);
    }

    ASSERT_TRUE (race.finish()) << "a writer crashed or stopped early";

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
