/*
 * A two-thumb slider over a frequency range. low and high are normalised positions on the note
 * scale of each edge's bounds; the container's listener stores them atomically and paint reads
 * them. Mouse handling grabs the nearer thumb or, between the thumbs, the whole band. Each drag
 * step writes the matching frequency through one ParameterEdit opened on mouse-down and closed on
 * mouse-up.
 */
#include "periphery/doubleslider/DoubleSliderView.h"

#include "VectorOperations.h"
#include "containers/ParameterWriter.h"
#include "metrics/DesignMetrics.h"
#include "views/NoteScale.h"

#include <cmath>

namespace
{
// The alpha given to a muted region, or to the middle region when dimmed.
constexpr juce::uint8 mutedAlpha = 0x4c;
/** A click closer than this to a thumb grabs the thumb, not the band. */
constexpr float bandGrabDistance = 0.05f;

std::unique_ptr<juce::Label> makeReadout (juce::Justification justification)
{
    auto label = std::make_unique<juce::Label>();
    label->setJustificationType (justification);
    label->setFont (getAppFont());
    label->setInterceptsMouseClicks (false, false);
    return label;
}

juce::String hertzText (const juce::RangedAudioParameter* parameter)
{
    // Rounded to whole hertz, so 440.6 gives "441 Hz".
    return juce::String (juce::roundToInt (readPlainValue (parameter))) + " Hz";
}
} // namespace

DoubleSliderView::DoubleSliderView()
    : lowBounds (std::make_unique<ParameterBounds>()),
      highBounds (std::make_unique<ParameterBounds>()),
      lowLabel (makeReadout (juce::Justification::left)),
      highLabel (makeReadout (juce::Justification::right))
{
    addAndMakeVisible (*lowLabel);
    addAndMakeVisible (*highLabel);
}

DoubleSliderView::~DoubleSliderView() = default;

void DoubleSliderView::normaliseFrequency (float frequency, std::atomic<float>& out, const ParameterBounds& bounds)
{
    // Positions are linear in note number. If the minimum maps to note 20 and the maximum to 120,
    // a frequency at note 70 gives (70 − 20) / 100 = 0.5. An empty range gives 0.
    const auto bottom = frequencyToNote (bounds.minimum);
    const auto span = frequencyToNote (bounds.maximum) - bottom;
    out.store (span != 0.0f ? (frequencyToNote (frequency) - bottom) / span : 0.0f, std::memory_order_relaxed);
}

float DoubleSliderView::frequencyAtPosition (float position, const ParameterBounds& bounds)
{
    const auto bottom = frequencyToNote (bounds.minimum);
    // Inverse of normaliseFrequency: in that example, position 0.5 gives the frequency of note 70.
    return NoteScale::noteToFrequency (bottom + (frequencyToNote (bounds.maximum) - bottom) * position);
}

void DoubleSliderView::setParameterFromPosition (float position, juce::RangedAudioParameter* parameter, const ParameterBounds& bounds)
{
    edit.write (parameter, frequencyAtPosition (position, bounds));
}

void DoubleSliderView::resized()
{
    for (auto* label : { lowLabel.get(), highLabel.get() })
    {
        // Both labels span the whole view and differ only in justification, so the low value sits
        // at the left and the high at the right.
        label->setBounds (getLocalBounds());
        label->setFont (getAppFont());
    }
}

void DoubleSliderView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto xl = w * low.load (std::memory_order_relaxed);
    const auto xh = w * high.load (std::memory_order_relaxed);

    const auto regionColour = [this] (size_t region, bool faded)
    { return faded ? regionColours[region].withAlpha (mutedAlpha) : regionColours[region]; };

    g.setColour (regionColour (0, mutedRegions[0]));
    g.fillRect (0.0f, 0.0f, xl, h);
    g.setColour (regionColour (1, mutedRegions[1] || dimmed));
    // Clamped so crossed thumbs leave the band empty instead of giving it a negative width.
    g.fillRect (xl, 0.0f, std::max (xh - xl, 0.0f), h);
    g.setColour (regionColour (2, mutedRegions[2]));
    g.fillRect (xh, 0.0f, w - xh, h);

    g.setColour (juce::Colour (0xffffffff));
    // Thumbs are 4 pixels wide, centred on each edge, and cover the middle 70% of the height.
    g.fillRoundedRectangle (xl - 2.0f, 0.15f * h, 4.0f, 0.7f * h, 1.6f);
    g.fillRoundedRectangle (xh - 2.0f, 0.15f * h, 4.0f, 0.7f * h, 1.6f);
    g.drawRect (0.0f, 0.0f, w, h, getHalfStrokeWidth());

    // Readouts are set during paint from the parameters, so they follow any change that triggers a
    // repaint.
    lowLabel->setText (hertzText (lowParameter), juce::dontSendNotification);
    highLabel->setText (hertzText (highParameter), juce::dontSendNotification);
}

void DoubleSliderView::mouseDown (const juce::MouseEvent& event)
{
    // Without a width there is no position to take.
    if (event.mods.isRightButtonDown() || getWidth() <= 0)
        return;

    edit.begin (valueTreeState);

    const auto p = (float) event.x / (float) getWidth();
    downPosition = p;
    const auto lowNow = low.load();
    const auto highNow = high.load();
    const auto toLow = std::abs (p - lowNow);
    const auto toHigh = std::abs (p - highNow);

    // Example: with low 0.2 and high 0.6, a click at 0.4 grabs the band, while 0.23 lies within
    // 0.05 of low and grabs the low thumb. Otherwise the nearer thumb is taken, and a tie goes to
    // high.
    if (lowNow < p && p < highNow && toLow > bandGrabDistance && toHigh > bandGrabDistance)
    {
        // Both edges are remembered so a band drag offsets them from where they started.
        lowAtDown = lowNow;
        highAtDown = highNow;
        grab = grabBand;
    }
    else
    {
        grab = toLow < toHigh ? grabLow : grabHigh;
    }

    dragStep (event);
}

void DoubleSliderView::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    dragStep (event);
}

void DoubleSliderView::mouseUp (const juce::MouseEvent& event)
{
    // Takes a last step at the release position; then the edit closes and no grab remains, so
    // drags do nothing until the next press.
    if (! event.mods.isRightButtonDown())
        dragStep (event);

    edit.end();
    grab = grabNothing;
}

void DoubleSliderView::dragStep (const juce::MouseEvent& event)
{
    if (grab == grabNothing || getWidth() <= 0)
        return;

    const auto p = (float) event.x / (float) getWidth();

    if (grab == grabLow)
    {
        low = p;
        setParameterFromPosition (p, lowParameter, *lowBounds);
    }
    else if (grab == grabHigh)
    {
        high = p;
        setParameterFromPosition (p, highParameter, *highBounds);
    }
    else
    {
        // Each edge from its value at mouse-down: the band narrows at an end and widens again on the way back.
        const auto shift = p - downPosition;
        // Example: edges 0.2 and 0.6 with a shift of 0.5 give 0.7 and 1.0; with the shift back at
        // 0 they return to 0.2 and 0.6.
        low = juce::jlimit (0.0f, 1.0f, lowAtDown + shift);
        high = juce::jlimit (0.0f, 1.0f, highAtDown + shift);
        // Parameters are written from the clamped positions just stored.
        setParameterFromPosition (low.load(), lowParameter, *lowBounds);
        setParameterFromPosition (high.load(), highParameter, *highBounds);
    }
}
