/*
 * Checks ControlEditorOverlay, a panel that edits up to two host parameters by typed value. The
 * fixture builds a juce::AudioProcessorValueTreeState of four float parameters with an undo
 * manager. showEntries takes a list of ControlEditorEntry, binds each known parameter to one of
 * the overlay's two ControlEditorParameter rows and shows the panel. A row converts between the
 * parameter's plain value and the text shown, optionally through a pair of mapping functions and a
 * range of its own; applying a value or resetting writes the parameter and hides the overlay.
 */
#include "../../ui/support/ControlTestFixture.h"
#include "../browser/BrowserTestSupport.h"
#include "Parameter.h"
#include "ParameterUI.h"
#include "controleditor/ControlEditorOverlay.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace
{
// Creates a host float parameter whose ID, name, range and default come from the Parameter, with
// ID version 1.
std::unique_ptr<juce::AudioParameterFloat> hostParameter (const Parameter& p)
{
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID (p.parameterID, 1), p.parameterID, p.min, p.max, p.defaultValue);
}

// Maps 0–1 values in place to start + (end − start) × n²; over 0 to 100, 0.5 becomes 25.
void squareFromNormalised (float start, float end, float* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = start + (end - start) * values[i] * values[i];
}

// The inverse of squareFromNormalised, done in place: 64 over 0 to 100 gives sqrt(0.64) = 0.8.
void squareToNormalised (float start, float end, float* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = std::sqrt ((values[i] - start) / (end - start));
}

class ControlEditorTest : public EditorTest
{
protected:
    ControlEditorTest()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;
        // Only these four are in the state, so a Parameter with any other ID is unknown to it.
        layout.add (hostParameter (rate), hostParameter (hertzRate), hostParameter (gain), hostParameter (amount));
        state = std::make_unique<juce::AudioProcessorValueTreeState> (processor, &undoManager, "Parameters", std::move (layout));
        overlay.setSize (692, 298);
    }

    juce::RangedAudioParameter* host (const Parameter& p) { return state->getParameter (p.parameterID); }
    float plain (const Parameter& p) { return host (p)->convertFrom0to1 (host (p)->getValue()); }
    // Converts to 0–1 first, because setValueNotifyingHost takes a normalised value.
    void setPlain (const Parameter& p, float v) { host (p)->setValueNotifyingHost (host (p)->convertTo0to1 (v)); }
    void show (std::vector<ControlEditorEntry> entries) { overlay.showEntries (entries, *state); }
    ControlEditorParameter& row (size_t i) { return *overlay.rows[i]; }

    // rate and hertzRate share a range, but only hertzRate carries the flag to be shown in hertz.
    Parameter rate { 6, "SizeModulationRate", makeParameterSpec (0.1f, 20.0f, ParameterUnit::rate), 1.0f };
    Parameter hertzRate { 7, "LfoRate", makeParameterSpec (0.1f, 20.0f, ParameterUnit::rate, { ParameterFlag::rateInHertz }), 1.0f };
    Parameter gain { 0, "InputGain", makeParameterSpec (-60.0f, 12.0f, ParameterUnit::decibels), -6.0f };
    Parameter amount { 7, "SizeModulationAmount", makeParameterSpec (0.0f, 1.0f, ParameterUnit::percent), 0.25f };
    ParameterUI meter { 16, "DuckerMeter" };
    LiveValueProcessor processor; // only holds the state here
    juce::UndoManager undoManager;
    std::unique_ptr<juce::AudioProcessorValueTreeState> state;
    ControlEditorOverlay overlay;
};
} // namespace

TEST_F (ControlEditorTest, StartsHiddenWithTwoHiddenRowsThatReportToTheOverlay)
{
    // The overlay creates exactly two rows up front; both are hidden, are children of the overlay
    // and report to it.
    ASSERT_EQ (overlay.rows.size(), 2u);
    for (auto& r : overlay.rows)
    {
        EXPECT_FALSE (r->isVisible());
        EXPECT_EQ (r->getParentComponent(), &overlay);
        EXPECT_EQ (r->delegate, &overlay);
    }
    EXPECT_EQ (row (0).okButton.getButtonText(), "OK");
    EXPECT_EQ (row (0).defaultButton.getButtonText(), "Set to default value");
}

TEST_F (ControlEditorTest, PanelGeometryForOneAndTwoEntries)
{
    show ({ ControlEditorEntry ("GAIN", &gain) });
    EXPECT_TRUE (overlay.isVisible());
    // One entry gives a 140 × 90 panel centred in 692 × 298: (692 − 140) / 2 = 276 and (298 − 90)
    // / 2 = 104.
    EXPECT_EQ (overlay.contentBounds, juce::Rectangle<int> (276, 104, 140, 90));
    EXPECT_EQ (row (0).getBounds(), overlay.contentBounds);
    EXPECT_FALSE (row (1).isVisible());

    show ({ ControlEditorEntry ("X", &rate), ControlEditorEntry ("Y", &gain) });
    // Two entries give a panel 416 wide at (692 − 416) / 2 = 138, with two rows of 208 side by
    // side.
    EXPECT_EQ (overlay.contentBounds, juce::Rectangle<int> (138, 104, 416, 90));
    EXPECT_EQ (row (0).getBounds(), juce::Rectangle<int> (138, 104, 208, 90));
    EXPECT_EQ (row (1).getBounds(), juce::Rectangle<int> (346, 104, 208, 90));
    EXPECT_TRUE (row (1).isVisible());
}

TEST_F (ControlEditorTest, RowWidgetsSplitTheRowInSixthsAndThirds)
{
    show ({ ControlEditorEntry ("GAIN", &gain) });
    auto& r = row (0); // 140 × 90
    EXPECT_EQ (r.nameLabel.getBounds(), juce::Rectangle<int> (0, 0, 140, 30));
    // In the 140 × 90 row the name takes the top third (30). The middle band holds the editor,
    // unit and OK, inset by 4, and the default button fills the bottom third less 4 on each side.
    EXPECT_EQ (r.valueEditor.getBounds(), juce::Rectangle<int> (4, 34, 66, 22));
    EXPECT_EQ (r.unitLabel.getBounds(), juce::Rectangle<int> (74, 34, 19, 22));
    EXPECT_EQ (r.okButton.getBounds(), juce::Rectangle<int> (97, 34, 38, 22));
    EXPECT_EQ (r.defaultButton.getBounds(), juce::Rectangle<int> (4, 64, 132, 22));
    EXPECT_FLOAT_EQ (r.nameLabel.getFont().getHeight(), 22.5f);
    EXPECT_FLOAT_EQ (r.unitLabel.getFont().getHeight(), 18.0f);
}

TEST_F (ControlEditorTest, PaintsOnlyTheDarkenedAccentPanel)
{
    show ({ ControlEditorEntry ("GAIN", &gain) });
    for (auto& r : overlay.rows)
        r->setVisible (false);
    const auto image = render (overlay);
    EXPECT_EQ (image.getPixelAt (10, 10).getAlpha(), 0);
    EXPECT_TRUE (nearColour (image.getPixelAt (346, 150), juce::Colour (0xff003d52)));
}

TEST_F (ControlEditorTest, ShowsValueNameAndUnit)
{
    setPlain (gain, -12.5f);
    show ({ ControlEditorEntry ("INPUT GAIN", &gain) });
    EXPECT_EQ (row (0).valueEditor.getText(), "-12.5");
    EXPECT_EQ (row (0).nameLabel.getText(), "INPUT GAIN");
    EXPECT_EQ (row (0).unitLabel.getText(), "dB");
}

TEST_F (ControlEditorTest, RatesAreEditedAsPeriodsUnlessShownInHertz)
{
    setPlain (rate, 4.0f);
    show ({ ControlEditorEntry ("MOD. RATE", &rate) });
    // A rate edited as a period shows 1000 / 4 Hz = 250 ms; typing 500 ms writes 1000 / 500 = 2
    // Hz.
    EXPECT_EQ (row (0).valueEditor.getText(), "250");
    EXPECT_EQ (row (0).unitLabel.getText(), "ms");

    row (0).valueEditor.setText ("500");
    row (0).applyValue();
    EXPECT_NEAR (plain (rate), 2.0f, 1.0e-5f);
    EXPECT_FALSE (overlay.isVisible());

    setPlain (hertzRate, 4.0f);
    show ({ ControlEditorEntry ("LFO", &hertzRate) });
    EXPECT_EQ (row (0).valueEditor.getText(), "4");
    EXPECT_EQ (row (0).unitLabel.getText(), "Hz");
}

TEST_F (ControlEditorTest, TextThatIsNoValueChangesNothingAndNumbersAreHeldToTheRange)
{
    show ({ ControlEditorEntry ("GAIN", &gain), ControlEditorEntry ("AMOUNT", &amount) });
    // The history is cleared first, so any undo step found later must come from these edits.
    undoManager.clearUndoHistory();

    // Words, empty text, a lone sign, two points, a foreign unit, infinity and an overflowing
    // exponent are all refused.
    for (const auto* text : { "loud", "abc", "", "-", "1.2.3", "3 Hz", "inf", "1e9999999999" })
    {
        row (0).valueEditor.setText (text);
        row (0).applyValue();
        EXPECT_FLOAT_EQ (plain (gain), -6.0f) << text;
        // Refused text is replaced by the current value, and the overlay stays open for another
        // try.
        EXPECT_EQ (row (0).valueEditor.getText(), "-6") << text;
        EXPECT_TRUE (overlay.isVisible()) << text;
    }

    // Tree changes are flushed before the undo manager is asked, so any written value would have
    // left an undo step.
    state->copyState();
    EXPECT_FALSE (undoManager.canUndo());

    // The unit shown beside the field may follow the number.
    row (0).valueEditor.setText (" -4.5 dB ");
    row (0).applyValue();
    EXPECT_FLOAT_EQ (plain (gain), -4.5f);

    setPlain (amount, 0.5f);
    row (1).valueEditor.setText ("-3");
    row (1).applyValue();
    // -3 lies below the 0 to 1 range and is held to 0.
    EXPECT_FLOAT_EQ (plain (amount), 0.0f);

    // A period of 0 ms is an infinite rate: held to the top of the range, not dropped.
    show ({ ControlEditorEntry ("MOD. RATE", &rate) });
    row (0).valueEditor.setText ("0");
    row (0).applyValue();
    // 1000 / 0 ms is infinite and is held to the top of the 0.1 to 20 range.
    EXPECT_FLOAT_EQ (plain (rate), 20.0f);
}

TEST_F (ControlEditorTest, ReturnKeyAppliesLikeOkAndEveryEditIsOneUndoStep)
{
    show ({ ControlEditorEntry ("GAIN", &gain) });
    row (0).valueEditor.setText ("3");
    row (0).okButton.triggerClick();
    pumpMessages();
    EXPECT_FLOAT_EQ (plain (gain), 3.0f);
    EXPECT_FALSE (overlay.isVisible());
    state->copyState(); // the state records its tree changes as its timer would

    show ({ ControlEditorEntry ("GAIN", &gain) });
    row (0).valueEditor.setText ("-9");
    // The return key applies the value just as OK does.
    row (0).valueEditor.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages();
    EXPECT_FLOAT_EQ (plain (gain), -9.0f);

    state->copyState();
    ASSERT_TRUE (undoManager.canUndo());
    // A single undo goes back to 3, not -6, so the second edit formed one step of its own.
    undoManager.undo();
    state->copyState();
    pumpMessages();
    EXPECT_FLOAT_EQ (plain (gain), 3.0f);
}

TEST_F (ControlEditorTest, DefaultButtonWritesTheParametersDefaultOrTheMappingsUnmappedDefault)
{
    setPlain (gain, 6.0f);
    show ({ ControlEditorEntry ("GAIN", &gain) });
    // Without a mapping, reset writes the parameter's default of -6 dB.
    row (0).resetToDefault();
    EXPECT_FLOAT_EQ (plain (gain), -6.0f);
    EXPECT_FALSE (overlay.isVisible());

    // The entry arguments after the parameter are default 0.75, unit "x", range 0 to 10 and no
    // mapping functions. The default is written as a plain parameter value, not as a value in the
    // 0 to 10 range.
    show ({ ControlEditorEntry ("AMOUNT", &amount, 0.75f, "x", 0.0f, 10.0f, nullptr, nullptr) });
    row (0).resetToDefault();
    EXPECT_FLOAT_EQ (plain (amount), 0.75f);
}

TEST_F (ControlEditorTest, CustomMappingsShowAndParseTheirOwnRange)
{
    setPlain (amount, 0.5f);
    // Without mapping functions the row's own range is linear: 0.5 of 0 to 10 shows 5, and typing
    // 2 writes 0.2.
    show ({ ControlEditorEntry ("LINEAR", &amount, 0.0f, "steps", 0.0f, 10.0f, nullptr, nullptr) });
    EXPECT_EQ (row (0).valueEditor.getText(), "5");
    EXPECT_EQ (row (0).unitLabel.getText(), "steps");
    row (0).valueEditor.setText ("2");
    row (0).applyValue();
    EXPECT_NEAR (plain (amount), 0.2f, 1.0e-6f);

    setPlain (amount, 0.5f);
    // With the square mappings, 0.5 shows as 100 × 0.5² = 25, and 64 maps back to sqrt(0.64) =
    // 0.8.
    show ({ ControlEditorEntry ("CURVED", &amount, 0.0f, "", 0.0f, 100.0f, &squareToNormalised, &squareFromNormalised) });
    EXPECT_EQ (row (0).valueEditor.getText(), "25");
    EXPECT_EQ (row (0).unitLabel.getText(), "%"); // an empty mapping unit falls back to the parameter's
    row (0).valueEditor.setText ("64");
    row (0).applyValue();
    EXPECT_NEAR (plain (amount), 0.8f, 1.0e-6f);
}

TEST_F (ControlEditorTest, TypingTheShownTextOfAMappedPeriodWritesTheSameValue)
{
    // A rate shown as a period (ms) through a mapping of its own: typing undoes the mapping
    // first and the period then, so the text shown types back to the value it shows.
    for (const auto hz : { 0.25f, 1.0f, 4.0f, 16.0f })
    {
        setPlain (rate, hz);
        show ({ ControlEditorEntry ("PERIOD", &rate, 1.0f, "", 0.0f, 1.0f, &squareToNormalised, &squareFromNormalised) });
        const auto shown = row (0).valueEditor.getText();
        // For 4 Hz the period is 250 ms, which the mapping squares to 62500. Typing that back
        // takes the square root to get 250 ms, and then 1000 / 250 gives 4 Hz.
        EXPECT_NEAR (shown.getFloatValue(), (1000.0f / hz) * (1000.0f / hz), 1.0e-3f * shown.getFloatValue()) << hz;

        row (0).valueEditor.setText (shown);
        row (0).applyValue();
        EXPECT_NEAR (plain (rate), hz, 1.0e-5f * hz) << hz;
    }
}

TEST_F (ControlEditorTest, DropsDisplayOnlyAndUnknownEntriesAndShowsAtMostTwo)
{
    Parameter unknown { 30, "NotInTheState", makeParameterSpec (0.0f, 1.0f, ParameterUnit::plain), 0.0f };
    // An entry with no parameter and one whose ID the state lacks are both dropped; with nothing
    // left, showEntries returns false and the overlay stays hidden.
    EXPECT_FALSE (overlay.showEntries ({ ControlEditorEntry ("METER", nullptr), ControlEditorEntry ("X", &unknown) }, *state));
    EXPECT_FALSE (overlay.isVisible());

    show ({ ControlEditorEntry ("A", &gain), ControlEditorEntry ("B", &rate), ControlEditorEntry ("C", &amount) });
    EXPECT_TRUE (overlay.isVisible());
    // All three entries are kept, but only two rows show, filled from the first two entries.
    EXPECT_EQ (overlay.entries.size(), 3u);
    EXPECT_EQ (row (0).nameLabel.getText(), "A");
    EXPECT_EQ (row (1).nameLabel.getText(), "B");
    EXPECT_TRUE (row (1).isVisible());
    (void) meter;
}

TEST_F (ControlEditorTest, UnitTextsByUnitCode)
{
    // Codes without a unit text give an empty string, 42 included.
    const std::vector<std::pair<int, juce::String>> table {
        { 0, "" },
        { 1, "" },
        { 2, "" },
        { 12, "" },
        { 42, "" },
        { 3, "%" },
        { 4, "s" },
        { 5, "ms" },
        { 6, juce::String (juce::CharPointer_UTF8 ("\xc2\xb0")) },
        { 11, juce::String (juce::CharPointer_UTF8 ("\xc2\xb0")) },
        { 7, "ms" },
        { 8, "Hz" },
        { 9, "st" },
        { 10, "dB" },
    };
    for (const auto& [unit, text] : table)
    {
        Parameter p { 0, "P", makeParameterSpec (0.0f, 1.0f, unit), 0.0f };
        EXPECT_EQ (ControlEditorParameter::getUnitText (p), text) << "unit " << unit;
    }
    // A rate flagged rateInHertz reads Hz.
    EXPECT_EQ (ControlEditorParameter::getUnitText (hertzRate), "Hz");
}
