/*
 * Builds a fixed set of parameter descriptions keyed by index and turns them into a JUCE parameter
 * layout, typed by each description's unit. ControlTest owns those descriptions, a live-value
 * processor, an undo manager and a value tree state built from that layout. Its constructor sets
 * up the design metrics and leaves the state flushed with an empty undo history. The helpers read
 * and write parameters in plain units, paint components into images, make mouse events and compare
 * colours with a tolerance.
 */
#include "ControlTestFixture.h"
#include "MessageLoopWaits.h"

#include "SyntheticMouseEvents.h"

#include <cstdlib>

namespace
{
// Text callback for the mode parameter: for example 2 becomes "Mode 2".
std::string modeText (int value) { return "Mode " + std::to_string (value); }
} // namespace

// The indices have gaps, and byIndex is an ordered map, so makeLayout adds parameters in ascending
// index order whatever order they are added here.
ParameterDescriptions::ParameterDescriptions()
{
    inputGain = add (0, "InputGain", -30.0f, 12.0f, 10, 0.0f);
    filterType = add (1, "InputFilterType", 0.0f, 1.0f, 2, 0.0f);
    filterGain = add (2, "InputFilterGain", -24.0f, 24.0f, 10, 0.0f);
    filterFrequency = add (3, "InputFilterFrequency", 20.0f, 20000.0f, 8, 400.0f);
    roomSize = add (5, "RoomSize", 0.0f, 100.0f, 3, 50.0f);
    freeze = add (10, "Freeze", 0.0f, 1.0f, 2, 0.0f);
    shifterFrequency = add (11, "FreqShifterFrequency", -100.0f, 100.0f, 13, -100.0f);
    shifterMix = add (12, "FreqShifterDryWet", 0.0f, 100.0f, 3, 0.0f);
    // Stored directly instead of through add, so no spec, range or default is made for it.
    auto meter = std::make_unique<ParameterUI> (16, "DuckerMeter", 1);
    duckerMeter = meter.get();
    byIndex[16] = std::move (meter);
    flags = add (18, "Flags", 0.0f, 7.0f, 1, 0.0f);
    mode = add (19, "Mode", 0.0f, 3.0f, 1, 0.0f, modeText);
    auto indicator = std::make_unique<ParameterUI> (20, "Event", 1);
    event = indicator.get();
    byIndex[20] = std::move (indicator);
}

// byIndex owns the object and the returned pointer only borrows it; adding the same index again
// destroys the earlier object and leaves its pointer dangling.
Parameter* ParameterDescriptions::add (int index, const std::string& id, float min, float max, int unit, float defaultValue, TextCallback text)
{
    auto spec = makeParameterSpec (min, max, unit);
    spec.textCallback = text;
    auto parameter = std::make_unique<Parameter> (index, id, spec, defaultValue);
    auto* raw = parameter.get();
    byIndex[index] = std::move (parameter);
    return raw;
}

juce::AudioProcessorValueTreeState::ParameterLayout ParameterDescriptions::makeLayout() const
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& entry : byIndex)
    {
        // Only entries that are Parameters become host parameters; every other entry is skipped.
        auto* p = dynamic_cast<Parameter*> (entry.second.get());

        if (p == nullptr)
            continue;

        const juce::ParameterID id (p->parameterID, 1);

        // Unit 2 gives a bool whose default is true when nonzero (freeze), unit 1 an int with
        // truncated bounds (flags 0..7), any other unit a linear float (filterFrequency 20..20000,
        // default 400).
        if (p->unit == 2)
            layout.add (std::make_unique<juce::AudioParameterBool> (id, p->parameterID, p->defaultValue != 0.0f));
        else if (p->unit == 1)
            layout.add (std::make_unique<juce::AudioParameterInt> (id, p->parameterID, (int) p->min, (int) p->max, (int) p->defaultValue));
        else
            layout.add (std::make_unique<juce::AudioParameterFloat> (id, p->parameterID, juce::NormalisableRange<float> (p->min, p->max), p->defaultValue));
    }

    return layout;
}

// The state is built in the initialiser list from parameters.makeLayout(), so parameters must stay
// declared before state in the class.
ControlTest::ControlTest()
    : state (processor, &undoManager, "Parameters", parameters.makeLayout())
{
    DesignMetrics::get().reset();
    DesignMetrics::get().setReference (692.0f, 330.0f, 1, false, 865.0f);
    DesignMetrics::get().setCurrentHeight (330.0f);
    // Copying the state into the tree records undo steps, so the history is cleared afterwards and
    // each test starts with none.
    flushToTree();
    undoManager.clearUndoHistory();
}

ControlTest::~ControlTest()
{
    // The metrics are a shared singleton, so resetting them keeps one test's reference from
    // leaking into the next.
    DesignMetrics::get().reset();
}

void ControlTest::pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    // A loaded machine may not have got through what the step posted within that time.
    MessageLoopWaits::deliverPosted();
}

// p must have a host parameter in the state; the normalised value is mapped back, so roomSize
// (0..100) at 0.5 reads as 50.
float ControlTest::plainValue (const Parameter* p) const
{
    auto* ranged = state.getParameter (p->parameterID);
    return ranged->convertFrom0to1 (ranged->getValue());
}

// The plain value is normalised first: inputGain (-30..12) set to 0 is sent as 30 / 42, about
// 0.714.
void ControlTest::setPlainValue (const Parameter* p, float value)
{
    auto* ranged = state.getParameter (p->parameterID);
    ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
}

juce::Image ControlTest::render (juce::Component& component)
{
    // Each side is at least 1, so a zero-sized component still gives a valid image, cleared to
    // transparent.
    juce::Image image (juce::Image::ARGB, std::max (1, component.getWidth()), std::max (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

juce::MouseEvent ControlTest::mouseEvent (juce::Component& component, juce::Point<float> position, bool rightButton)
{
    return makeMouseEvent (component, position, rightButton);
}

bool ControlTest::nearColour (juce::Colour actual, juce::Colour expected, int tolerance)
{
    // The tolerance is inclusive per channel: with 4, red 200 against 204 passes and against 205
    // fails.
    const auto close = [tolerance] (int a, int b)
    { return std::abs (a - b) <= tolerance; };
    return close (actual.getAlpha(), expected.getAlpha()) && close (actual.getRed(), expected.getRed())
           && close (actual.getGreen(), expected.getGreen()) && close (actual.getBlue(), expected.getBlue());
}
