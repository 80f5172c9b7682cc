/*
 * Shows a four-winged firefly whose wing spread follows two live time values, and two labels
 * naming the pitch of two live frequencies. attach gets a link to the processor's live values.
 * Each refresh reconnects to them, rewrites a label only when its frequency changed, and repaints
 * only when a time or the colour choice changed. paint then lays the wings out from the stored
 * times, while resized places the labels along the bottom and sizes their shared font.
 */
#include "periphery/animated/FireflyViewContainer.h"

#include "ParameterUI.h"
#include "metrics/AppTypeface.h"
#include "periphery/animated/NoteReadout.h"

#include <cmath>

namespace
{
/** Live values the firefly reads: two wing times, then two frequencies. */
constexpr int liveValuesNeeded = 4;
} // namespace

FireflyViewContainer::FireflyViewContainer (ParameterUI* p, std::string name)
    : UIContainer (p, std::move (name)),
      leftLabel (std::make_unique<juce::Label>()),
      rightLabel (std::make_unique<juce::Label>()),
      font (getAppTypeface())
{
    leftLabel->setColour (juce::Label::textColourId, juce::Colour (0xff54bd61));
    rightLabel->setColour (juce::Label::textColourId, juce::Colour (0xff00b8f8));
    leftLabel->setJustificationType (juce::Justification::left);
    rightLabel->setJustificationType (juce::Justification::right);
    // labels[0] is the left readout and labels[1] the right one, matching frequency values 2 and 3
    // in refresh.
    labels = { leftLabel.get(), rightLabel.get() };

    // Indices 0 and 1 are the upper wings and 2 and 3 the lower ones; 0 and 2 are the left ones.
    for (std::int32_t i = 0; i < 4; ++i)
        wings.push_back (std::make_unique<FireflyWing> (i));

    for (auto* label : labels)
        addAndMakeVisible (*label);

    for (auto& wing : wings)
        addAndMakeVisible (*wing);

    polled = true;
}

FireflyViewContainer::~FireflyViewContainer()
{
    // The wings and the pointer list go first, then the labels they point to, so `labels` never
    // holds a pointer to a destroyed label.
    wings.clear();
    labels.clear();
    rightLabel.reset();
    leftLabel.reset();
}

void FireflyViewContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    liveValues = LiveValueLink (state.processor);
    connectLiveValues();
}

void FireflyViewContainer::connectLiveValues()
{
    if (! liveValues)
        return;

    // The four values are read as one block: a parameter that publishes fewer leaves both sources unset.
    const float* values = nullptr;

    // With fewer than four published values the block would be read past its end, so both sources
    // stay null.
    if (parameter != nullptr && parameter->outputValueCount >= liveValuesNeeded)
        values = liveValues.getLiveValues (parameter->index);

    timeSource = values;
    // Times are values 0 and 1 and frequencies values 2 and 3 of the same block.
    frequencySource = values != nullptr ? values + 2 : nullptr;
}

void FireflyViewContainer::refresh()
{
    connectLiveValues();

    if (frequencySource != nullptr)
    {
        for (size_t i = 0; i < 2; ++i)
        {
            const auto f = loadLiveValue (frequencySource + i);

            if (f == shownFrequencies[i]) // a NaN never compares equal, so it is written again
                continue;

            shownFrequencies[i] = f;
            labels[i]->setText (noteReadoutText (f), juce::dontSendNotification);
        }
    }

    auto timeChanged = false;

    if (timeSource != nullptr)
    {
        for (size_t i = 0; i < 2; ++i)
        {
            const auto t = loadLiveValue (timeSource + i);
            // Both values are still read after a change is seen, so `times` holds the latest pair
            // for paint.
            timeChanged = timeChanged || t != times[i];
            times[i] = t;
        }
    }

    // A change of colour choice repaints on its own; otherwise unchanged times return without a
    // repaint.
    if (alternateColour != shownAlternateColour)
        shownAlternateColour = alternateColour;
    else if (! timeChanged)
        return;

    repaint();
}

void FireflyViewContainer::paint (juce::Graphics&)
{
    const auto w = (float) getWidth();
    const auto h = getHeight();

    for (auto& wing : wings)
    {
        const auto upper = wing->wingIndex < 2;
        // The upper wings (0, 1) follow time 0 and the lower ones (2, 3) follow time 1.
        const auto t = times[upper ? 0 : 1];
        wing->time = t;
        wing->alternateColour = alternateColour;

        const auto left = wing->wingIndex == 0 || wing->wingIndex == 2;
        // Left wings span 0.25·w·(1+t) to the centre, right ones the centre to 0.25·w·(3−t): at w
        // = 400 and t = 0 that is 100..199 and 200..300, and at t = 1 both close to at most one
        // pixel.
        const auto from = left ? 0.25f * w * (1.0f + t) : 0.5f * w;
        const auto to = left ? 0.5f * w - 1.0f : 0.25f * w * (3.0f - t);
        // min and abs keep the bounds valid once `from` passes `to`.
        wing->setBounds ((int) std::min (from, to), 0, (int) std::abs (to - from), h);
    }
}

void FireflyViewContainer::resized()
{
    UIContainer::resized();

    // From its own height: without a parent, getParentHeight() would ask for the main display.
    const auto c = 0.18f * (float) getHeight();
    const auto w = getWidth();
    const auto y = (int) ((float) getHeight() - c);
    leftLabel->setBounds (0, y, w / 4, (int) c);
    rightLabel->setBounds (w * 3 / 4, y, w / 4, (int) c);
    font.setHeight (0.3f * c);

    for (auto* label : labels)
        label->setFont (font);
}
