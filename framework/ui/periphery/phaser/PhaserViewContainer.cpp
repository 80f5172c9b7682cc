/*
 * Draws a phaser's frequency view and lets a horizontal drag sweep one frequency parameter. Every
 * x position comes from positionOfFrequency, which maps notes lowestNote..highestNote linearly
 * across the width, so grid lines and notch bands share one scale. paint builds the waisted
 * outline lazily, and resized clears it. paint then clips to the outline and layers the grid, the
 * centre line, the notch bands and the outline stroke. attach must run before a drag, since it
 * resolves the swept parameter and the tree that the edit gesture uses.
 */
#include "periphery/phaser/PhaserViewContainer.h"

#include "Parameter.h"
#include "VectorOperations.h"
#include "containers/ParameterWriter.h"
#include "metrics/DesignMetrics.h"
#include "views/NoteScale.h"

#include <cmath>

PhaserViewContainer::PhaserViewContainer (ParameterBase* p, Parameter* swept, std::string name)
    : UIContainer (p, std::move (name)),
      sweptDescription (swept)
{
}

PhaserViewContainer::~PhaserViewContainer() = default;

void PhaserViewContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    treeState = &state;
    // Null when there is no description or when the tree lacks its ID.
    sweptParameter = sweptDescription != nullptr ? state.getParameter (sweptDescription->parameterID) : nullptr;
}

void PhaserViewContainer::resized()
{
    UIContainer::resized();
    // Cleared so that the next paint rebuilds the outline at the new size.
    outline.clear();
}

float PhaserViewContainer::positionOfFrequency (float frequency) const
{
    // Note 69 is 440 Hz. Example: 1000 Hz is note 83.21, which lands at (83.21 − 13) / 125 = 0.562
    // of the width with the default range.
    const auto note = 12.0f * std::log2 (frequency / 440.0f) + 69.0f;
    return juce::jlimit (0.0f, 1.0f, (note - (float) lowestNote) / (float) (highestNote - lowestNote));
}

void PhaserViewContainer::buildOutline()
{
    const auto w = getWidth(), h = getHeight();
    outline.startNewSubPath (1.0f, 1.0f);
    outline.lineTo (1.0f, (float) (h - 1));
    // Both long edges bow toward the middle: the lower edge's control point at 2h/3 and the upper
    // edge's at h/3 make the shape narrowest at the centre.
    outline.quadraticTo ((float) (w / 2), (float) (2 * h / 3), (float) (w - 1), (float) (h - 1));
    outline.lineTo ((float) (w - 1), 1.0f);
    outline.quadraticTo ((float) (w / 2), (float) (h / 3), 1.0f, 1.0f);
}

void PhaserViewContainer::paintGrid (juce::Graphics& g, const std::vector<int>& frequencies, juce::Colour colour) const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::Path lines;

    for (auto frequency : frequencies)
    {
        const auto x = w * positionOfFrequency ((float) frequency);
        lines.startNewSubPath (x, 0.0f);
        lines.lineTo (x, h);
    }

    g.setColour (colour);
    g.strokePath (lines, juce::PathStrokeType (getStrokeWidth()));
}

void PhaserViewContainer::paintNotches (juce::Graphics& g) const
{
    const auto w = (float) getWidth();
    const auto rowHeight = (float) (getHeight() / 2);
    const auto span = (float) (highestNote - lowestNote);
    juce::Path bands;

    for (int j = 0; j < 2; ++j)
    {
        for (int k = 0; k < notchCount; ++k)
        {
            // Spreads the notches symmetrically about the row's centre note. The argument stays
            // within ±(n − 1)/n, so atanh is finite. Example: two notches give offsets ±0.549.
            const auto o = -std::atanh (2.0f * ((float) k - (float) (notchCount - 1) * 0.5f) / (float) notchCount);
            // Deeper rows pull the notches together. Example: a depth of 24 dB gives 1, and 49 dB
            // gives 10, which divides the offsets tenfold.
            const auto a = std::pow (10.0f, (depths[j] - 24.0f) * 0.05f * 0.8f);
            // depths and centreNotes are read at indices 0 and 1, so each must hold two values.
            const auto c = (o * 1.3f / a + centreNotes[j] - (float) lowestNote) / span;

            // Also skips the NaN of a notch whose offset or depth is not finite.
            if (! (c >= 0.0f && c <= 1.0f))
                continue;

            // Example: bandWidth 4 on a 500-pixel width gives a half width of 2.2 px.
            const auto half = bandWidth * 0.5f * w * 0.0022f;
            bands.addRectangle (c * w - half, (float) j * rowHeight, 2.0f * half, rowHeight);
        }
    }

    const auto alpha = juce::jlimit (0.0f, 1.0f, bandAlpha);
    const auto at = [alpha] (juce::uint32 argb)
    { return juce::Colour (argb).withAlpha (alpha); };

    juce::ColourGradient gradient (at (0xff977be4), 0.0f, 0.0f, at (0xffff6759), w, 0.0f, false);
    gradient.addColour (0.2, at (0xff00b8f8));
    gradient.addColour (0.4, at (0xff54bd61));
    gradient.addColour (0.6, at (0xffffcc00));
    gradient.addColour (0.8, at (0xffffa600));
    g.setGradientFill (gradient);
    g.fillPath (bands);
}

void PhaserViewContainer::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();

    if (outline.isEmpty())
        buildOutline();

    // Everything after this, the outline stroke included, is cut to the outline, so only the inner
    // half of that stroke shows.
    g.reduceClipRegion (outline);

    paintGrid (g, minorLines, juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
    paintGrid (g, majorLines, juce::Colours::white.withAlpha ((juce::uint8) 0x66));

    juce::Path centre;
    centre.startNewSubPath (0.0f, (float) (getHeight() / 2));
    centre.lineTo (w, (float) (getHeight() / 2));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1a));
    g.strokePath (centre, juce::PathStrokeType (getStrokeWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    if (centreNotes != nullptr && depths != nullptr)
        paintNotches (g);

    g.setColour (juce::Colours::white);
    g.strokePath (outline, juce::PathStrokeType (3.0f * getStrokeWidth(), juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void PhaserViewContainer::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;

    edit.begin (treeState);
    downX = event.x;
    // Each drag step is recomputed from this start note and downX rather than accumulated.
    startNote = frequencyToNote (readPlainValue (sweptParameter));
}

void PhaserViewContainer::mouseUp (const juce::MouseEvent& event)
{
    // A right press began no edit, so only a left release ends one.
    if (! event.mods.isRightButtonDown())
        edit.end();
}

void PhaserViewContainer::mouseDrag (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || getWidth() <= 0)
        return;

    // Example: on a 254-pixel width, 2 pixels of travel move the note by 1 semitone.
    const auto note = (float) (event.x - downX) / (float) getWidth() * 127.0f + startNote;
    edit.write (sweptParameter, NoteScale::noteToFrequency (note));
}
