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

// Presets that store the same value off the parameter's grid (HALL and ROOM both store an input
// filter of 400, which the grid makes 400.9) once left the tree holding the file's value: undoing
// the dice then moved that parameter back onto the grid and the tree's copy of it cleared redo.
TEST_F (EditorUndoTest, UndoAndRedoWalkTheDiceStepsAfterAnyOrderOfLoads)
{
    const std::vector<std::vector<const char*>> orders = {
        { "HALL", "ROOM" },
        { "DEFAULT", "ROOM" },
        { "ROOM", "HALL" },
        { "HALL", "ROOM", "HALL" },
        { "ROOM" },
        { "PLATE", "HALL", "ROOM" },
    };

    for (const auto& order : orders)
    {
        processor = std::make_unique<ReverbProcessor>();
        ReverbEditor editor (*processor);
        auto& header = *editor.header;
        juce::String trace;

        for (const auto* name : order)
        {
            trace << name << " ";
            ASSERT_NE (findPreset (name), nullptr) << name;
            header.presetSelected (findPreset (name));
            letTheTreeCatchUp();
        }

        const juce::String last (order.back());
        SCOPED_TRACE (trace.toStdString());
        ASSERT_EQ (shownName (editor), last);
        EXPECT_FALSE (header.undoButton->isEnabled());

        // The state holds what the parameters took, so the tree has nothing left to copy in.
        for (auto* parameter : processor->getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto child = processor->parameters.state.getChildWithProperty ("id", ranged->paramID);
            EXPECT_EQ ((float) child.getProperty ("value"), ranged->convertFrom0to1 (ranged->getValue())) << ranged->paramID;
        }

        const auto loaded = hostValues();
        std::vector<std::vector<float>> dice;
        for (int i = 0; i < 2; ++i)
        {
            header.randomiseButton->onClick();
            letTheTreeCatchUp();
            dice.push_back (hostValues());
        }
        ASSERT_NE (dice[0], loaded);
        EXPECT_EQ (shownName (editor), "*" + last);

        const struct
        {
            bool undo;
            const std::vector<float>& values;
            bool modified, canUndo, canRedo;
        } steps[] = {
            { true, dice[0], true, true, true },
            { true, loaded, false, false, true },
            { false, dice[0], true, true, true },
            { true, loaded, false, false, true },
            { false, dice[0], true, true, true },
            { false, dice[1], true, true, false },
        };

        for (const auto& step : steps)
        {
            (step.undo ? header.undoButton : header.redoButton)->onClick();
            letTheTreeCatchUp();
            EXPECT_EQ (hostValues(), step.values);
            EXPECT_EQ (shownName (editor), step.modified ? "*" + last : last);
            EXPECT_EQ (header.undoButton->isEnabled(), step.canUndo);
            EXPECT_EQ (header.redoButton->isEnabled(), step.canRedo);
        }
    }
}
