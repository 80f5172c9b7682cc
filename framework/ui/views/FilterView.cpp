/*
 * Hosts a filter pad whose X writes a frequency on a note scale and whose Y writes gain, drawing
 * the set response and the kernel's live response from cached paths. refresh turns live-value
 * changes into the dirty flag and clears the paths. paint rebuilds both paths whenever the
 * response path is empty, whether after a size change, a new filter type or a dirty refresh, then
 * draws them under the readout.
 */
#include "views/FilterView.h"

#include "VectorOperations.h"
#include "containers/LiveValueSource.h"
#include "containers/ParameterWriter.h"
#include "lookandfeel/ColourRules.h"
#include "metrics/DesignMetrics.h"
#include "views/NoteScale.h"

#include <algorithm>
#include <cstdio>

FilterView::FilterView (Parameter* xParameterToUse, Parameter* yParameterToUse)
    : XYControlView (xParameterToUse, yParameterToUse),
      readout (std::make_unique<juce::Label>())
{
    // Holds the position on release, unlike the base pad's default.
    hold = true;
    readout->setJustificationType (juce::Justification::left);
    readout->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*readout);
}

FilterView::~FilterView() = default;

FilterResponseSettings FilterView::currentSettings() const
{
    return { filterType.load(), order, minFrequency, octaves, gainRange };
}

void FilterView::clearPaths()
{
    responsePath.clear();
    liveResponsePath.clear();
}

void FilterView::setFilterType (int type)
{
    filterType = type;
    dirty = true;
}

void FilterView::setParameterValue (float normalised, juce::RangedAudioParameter* target, const ParameterBounds& bounds)
{
    // Only X goes through the note scale: the position moves linearly in notes, so 0.5 between 20
    // Hz and 20000 Hz gives about 632 Hz, their geometric mean. Y keeps the base class's linear
    // mapping.
    if (target != nullptr && target == xTarget)
    {
        const auto low = frequencyToNote (bounds.minimum);
        const auto high = frequencyToNote (bounds.maximum);
        edit.write (target, NoteScale::noteToFrequency (low + normalised * (high - low)));
        return;
    }

    XYControlView::setParameterValue (normalised, target, bounds);
}

void FilterView::refresh()
{
    // A changed live value invalidates the cached curves.
    const auto follow = [this] (const float* live, float& last)
    {
        // A pad without a live value for this axis never marks itself dirty here; a NaN live
        // value, unequal to everything, marks it on every refresh.
        if (live == nullptr)
            return;

        const auto value = loadLiveValue (live);

        if (value != last)
        {
            dirty = true;
            last = value;
        }
    };

    follow (xLive, lastLiveX);
    follow (yLive, lastLiveY);

    // exchange clears the flag as it reads it, so a change from any thread yields one rebuild and
    // one repaint.
    if (dirty.exchange (false))
    {
        clearPaths();
        repaint();
    }
}

void FilterView::resized()
{
    // Clearing the response path is enough: paint rebuilds the live path in the same step.
    responsePath.clear();
    const auto fontHeight = getAppFont().getHeight();
    readout->setFont (getAppFont().withHeight (0.8f * fontHeight));
    readout->setBounds (0, (int) (fontHeight / 3.0f), getWidth(), (int) fontHeight);
}

juce::String FilterView::makeReadoutText (float frequency, float gain)
{
    // Fixed notation: juce::String (value, 0) would fall back to its shortest form.
    char text[96];
    // snprintf truncates at the buffer size rather than writing past it.
    std::snprintf (text, sizeof (text), "F: %.0fHz / Q: %.2fdB", (double) frequency, (double) gain);
    return text;
}

void FilterView::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto settings = currentSettings();

    if (settings.filterType != pathFilterType)
    {
        clearPaths();
        pathFilterType = settings.filterType;
    }

    if (responsePath.isEmpty())
    {
        const auto frequency = readPlainValue (xTarget);
        const auto gain = readPlainValue (yTarget);
        // Clamped as makeFilterResponsePath clamps them, so the readout names the curve actually
        // drawn.
        const auto shownFrequency = std::max (std::min (frequency, maxDrawnFrequency), minFrequency);
        const auto shownGain = juce::jlimit (-24.0f, 24.0f, gain);
        readout->setText (makeReadoutText (shownFrequency, shownGain), juce::dontSendNotification);

        responsePath = makeFilterResponsePath (settings, frequency, gain, w, h);

        // The kernel reports the live frequency as a note number.
        if (! dimmed && xLive != nullptr)
            liveResponsePath = makeFilterResponsePath (settings, NoteScale::noteToFrequency (lastLiveX), lastLiveY, w, h);
    }

    const auto showLive = ! dimmed && xLive != nullptr;

    // The live response is filled beneath the main fill and stroked above it, so its outline stays
    // visible over the main curve.
    if (showLive)
    {
        g.setColour (ColourRules::halveChannels (viewColour).withAlpha ((juce::uint8) 0x66));
        g.fillPath (liveResponsePath);
    }

    // The main fill fades from the 0 dB line at mid-height down to the bottom, and is fainter when
    // dimmed.
    const auto top = viewColour.withAlpha ((juce::uint8) (dimmed ? 0x66 : 0xff));
    const auto bottom = viewColour.withAlpha ((juce::uint8) (dimmed ? 0x1a : 0x66));
    g.setGradientFill (juce::ColourGradient (top, 0.0f, (float) h / 2.0f, bottom, 0.0f, (float) h, false));
    g.fillPath (responsePath);

    const auto stroke = getStrokeWidth();

    if (showLive)
    {
        g.setColour (juce::Colour (0x80ffffff));
        g.strokePath (liveResponsePath, juce::PathStrokeType (stroke, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    g.setColour (juce::Colour (0xffffffff));
    g.strokePath (responsePath, juce::PathStrokeType (stroke));
    g.drawRect (getLocalBounds().toFloat(), 0.5f * stroke);
}
