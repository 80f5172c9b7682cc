// The processor as a host drives it from threads other than the message thread: state calls never
// wait for the message thread (which may be busy or waiting for the caller), and what they hand
// over reaches the preset manager through the processor's own timer.
#include "ReverbProcessorFixture.h"

TEST_F (ReverbProcessorFixture, AHostThreadRestoresAndSavesWhileTheMessageThreadWaits)
{
    ReverbProcessor processor;
    const auto blob = blobOf ("<Parameters PresetName=\"Plate\" HasPresetBeenModified=\"0\"><PARAM id=\"RoomSize\" value=\"47.5\"/></Parameters>");
    juce::MemoryBlock savedByTheHostThread;

    runWhileTheMessageThreadWaits ([&]
                                   {
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        processor.getStateInformation (savedByTheHostThread); });

    // The host and the audio have the restored values at once, and the state written names them.
    EXPECT_EQ (processor.getParameterValue (6), 47.5f);
    EXPECT_FALSE (processor.getPresetManager().modified);
    const auto saved = xmlOf (savedByTheHostThread);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("HasPresetBeenModified"), "0");
    EXPECT_TRUE (saved->getStringAttribute ("PresetName").equalsIgnoreCase ("Plate"));
    EXPECT_EQ (saved->getChildByAttribute ("id", "RoomSize")->getDoubleAttribute ("value"), 47.5);

    // The tree, its undo history and the preset manager follow on the message thread's next tick,
    // and a state written there is the same as the one written on the host thread then.
    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return processor.getPresetManager().currentPreset != nullptr
                                               && processor.getPresetManager().currentPreset->name == "PLATE"; }));
    EXPECT_FALSE (processor.getPresetManager().modified);
    EXPECT_FALSE (processor.undoManager.canUndo());

    juce::MemoryBlock savedHere, savedThere;
    runWhileTheMessageThreadWaits ([&]
                                   { processor.getStateInformation (savedThere); });
    processor.getStateInformation (savedHere);
    EXPECT_EQ (savedHere, savedThere);
    EXPECT_EQ (xmlOf (savedHere)->getStringAttribute ("PresetName"), "PLATE");
}

TEST_F (ReverbProcessorFixture, ALaterStateWinsWhicheverThreadRestoredIt)
{
    ReverbProcessor processor;
    const auto first = blobOf ("<Parameters PresetName=\"Plate\" HasPresetBeenModified=\"1\"><PARAM id=\"RoomSize\" value=\"20\"/></Parameters>");
    const auto second = blobOf ("<Parameters PresetName=\"DEFAULT\" HasPresetBeenModified=\"1\"><PARAM id=\"RoomSize\" value=\"60\"/></Parameters>");

    // Restored on a host thread, then on the message thread before the next tick.
    runWhileTheMessageThreadWaits ([&]
                                   { processor.setStateInformation (first.getData(), (int) first.getSize()); });
    processor.setStateInformation (second.getData(), (int) second.getSize());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (5 * PluginProcessor::timerPeriodMs);

    EXPECT_NEAR (processor.getParameterValue (6), 60.0f, 0.01f);
    EXPECT_EQ (processor.getPresetManager().currentPreset->name, "DEFAULT");

    // Restored on the message thread, then on a host thread: read back at once from both.
    processor.setStateInformation (first.getData(), (int) first.getSize());
    juce::MemoryBlock savedThere;
    runWhileTheMessageThreadWaits ([&]
                                   {
        processor.setStateInformation (second.getData(), (int) second.getSize());
        processor.getStateInformation (savedThere); });
    juce::MemoryBlock savedHere;
    processor.getStateInformation (savedHere);

    EXPECT_NEAR (xmlOf (savedThere)->getChildByAttribute ("id", "RoomSize")->getDoubleAttribute ("value"), 60.0, 0.01);
    EXPECT_EQ (savedHere, savedThere);
    EXPECT_EQ (processor.getPresetManager().currentPreset->name, "DEFAULT");
}

TEST_F (ReverbProcessorFixture, ItsTimerRunsOnceBuilt)
{
    // The preset list's upkeep, favourites reloads and handed-over states all wait for it.
    ReverbProcessor processor;
    processor.getPresetManager().needsResort = true;

    EXPECT_TRUE (runMessageLoopUntil ([&]
                                      { return ! processor.getPresetManager().needsResort; }));
}

TEST_F (ReverbProcessorFixture, DestroyedOnAHostThreadWhileTheMessageThreadWaits)
{
    auto processor = std::make_unique<ReverbProcessor>();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * PluginProcessor::timerPeriodMs);

    runWhileTheMessageThreadWaits ([&]
                                   { processor.reset(); });
    EXPECT_EQ (processor, nullptr);
}
