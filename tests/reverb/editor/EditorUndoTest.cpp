#include "EditorTestFixture.h"

#include "ParameterEdit.h"
#include "ReverbEditor.h"
#include "header/PluginHeader.h"

#include <map>

namespace
{
/** Counts the host gestures each parameter opens and closes. */
struct GestureCounter : public juce::AudioProcessorParameter::Listener
{
    explicit GestureCounter (juce::AudioProcessor& processorToWatch)
        : processor (processorToWatch)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~GestureCounter() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    void parameterValueChanged (int index, float) override { ++writes[index]; }
    void parameterGestureChanged (int index, bool starting) override { ++(starting ? begun : ended)[index]; }

    juce::AudioProcessor& processor;
    std::map<int, int> writes, begun, ended;
};
} // namespace

struct EditorUndoTest : public EditorFixture
{
    /** What the tree's own timer does a moment later: takes in the parameters' values. */
    void letTheTreeCatchUp() { processor->parameters.copyState(); }

    juce::String shownName (ReverbEditor& editor)
    {
        editor.timerCallback();
        return editor.header->presetNameButton->getButtonText();
    }
};

TEST_F (EditorUndoTest, OneDiceIsOneUndoStepThatRedoBringsBackAndTheHeaderFollowsTheValues)
{
    ReverbEditor editor (*processor);
    auto& header = *editor.header;
    auto* room = findPreset ("ROOM");
    ASSERT_NE (room, nullptr);
    header.presetSelected (room);
    ASSERT_EQ (shownName (editor), "ROOM");
    const auto roomValues = hostValues();

    // A knob drag just before, whose values the tree has not taken in yet (as its attachment leaves them).
    processor->undoManager.beginNewTransaction();
    setPlain ("RoomSize", 12.0f);
    const auto knobValues = hostValues();

    GestureCounter gestures (*processor);
    header.randomiseButton->onClick();
    const auto diceValues = hostValues();
    ASSERT_NE (diceValues, knobValues);
    EXPECT_EQ (shownName (editor), "*ROOM");

    // Every parameter the dice wrote had exactly one gesture.
    for (const auto& [index, count] : gestures.writes)
    {
        EXPECT_EQ (gestures.begun[index], 1) << index;
        EXPECT_EQ (gestures.ended[index], 1) << index;
    }

    header.undoButton->onClick();
    letTheTreeCatchUp();
    EXPECT_EQ (hostValues(), knobValues);
    EXPECT_EQ (shownName (editor), "*ROOM");
    EXPECT_TRUE (header.redoButton->isEnabled());

    header.redoButton->onClick();
    letTheTreeCatchUp();
    EXPECT_EQ (hostValues(), diceValues);
    EXPECT_EQ (shownName (editor), "*ROOM");

    // Two steps back to the preset, none of them empty; the header shows it unmodified.
    header.undoButton->onClick();
    letTheTreeCatchUp();
    EXPECT_EQ (hostValues(), knobValues);
    header.undoButton->onClick();
    letTheTreeCatchUp();
    EXPECT_EQ (hostValues(), roomValues);
    EXPECT_EQ (shownName (editor), "ROOM");
    EXPECT_FALSE (header.undoButton->isEnabled());
    EXPECT_TRUE (header.redoButton->isEnabled());

    header.redoButton->onClick();
    header.redoButton->onClick();
    letTheTreeCatchUp();
    EXPECT_EQ (hostValues(), diceValues);
    EXPECT_EQ (shownName (editor), "*ROOM");
    EXPECT_FALSE (header.redoButton->isEnabled());
}

TEST_F (EditorUndoTest, AfterASaveUndoShowsWhetherTheSettingsAreTheSavedOnes)
{
    ReverbEditor editor (*processor);
    auto& header = *editor.header;
    ParameterEdit::writeOnce (&processor->parameters, processor->parameters.getParameter ("PreDelay"), 40.0f);
    header.savePresetAs ("Mine", {});
    ASSERT_EQ (shownName (editor), "MINE");

    header.randomiseButton->onClick();
    EXPECT_EQ (shownName (editor), "*MINE");
    header.undoButton->onClick();
    EXPECT_EQ (shownName (editor), "MINE");

    // One step further back is before the save: settings the preset does not hold.
    header.undoButton->onClick();
    EXPECT_EQ (shownName (editor), "*MINE");
    header.redoButton->onClick();
    EXPECT_EQ (shownName (editor), "MINE");
}
