/*
 * A rotary SliderContainer with an optional indicator dot. attach finds the live value at the
 * indicator's index, refresh turns each nonzero event into a level that decays on later calls, and
 * paint draws the dot with its alpha taken from that level.
 */
#include "containers/KnobContainer.h"

#include "ParameterUI.h"
#include "containers/LiveValueSource.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>
#include <cmath>

KnobContainer::KnobContainer (Parameter* p, std::string name, std::vector<std::string> strings)
    : SliderContainer (p, std::move (name), std::move (strings))
{
    slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
}

void KnobContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    SliderContainer::attach (state);

    if (indicator != nullptr)
        indicatorValue = LiveValueLink (state.processor).getLiveValues (indicator->index);
}

void KnobContainer::refresh()
{
    refreshLiveValue();

    // The indicator runs whatever `active` says.
    if (indicatorValue == nullptr)
        return;

    const auto event = loadLiveValue (indicatorValue);
    auto level = indicatorLevel;

    if (event > 0.0f)
    {
        level = event;
        storeLiveValue (indicatorValue, 0.0f); // the event is taken
    }
    else if (level > 0.0f)
    {
        // The decay is slow near 1 and faster below it: a level of 1.0 drops by 0.04 to 0.96, and
        // 0.5 drops by about 0.23 to 0.27.
        level -= (1.2f - level * level * level * level) * 0.2f;
        // event is 0 or below here, so the level stops at event; the next call then finds no level
        // left and returns without repainting.
        level = std::max (level, event);
    }
    else
    {
        // With no new event and no level left, nothing changes, so the repaint is skipped.
        return;
    }

    indicatorLevel = level;
    repaint();
}

void KnobContainer::paint (juce::Graphics& g)
{
    UIContainer::paint (g);

    if (indicatorValue == nullptr)
        return;

    const auto bounds = slider->getBounds();
    const auto radius = (float) std::min (bounds.getWidth() / 2, bounds.getHeight() / 2) - 2.0f * getMargin();
    const auto size = 0.24f * radius;
    const auto cx = (float) (bounds.getX() + bounds.getWidth() / 2);
    const auto cy = (float) (bounds.getY() + bounds.getHeight() / 2);
    // Alpha runs from 0.4 at level 0 to 1.0 at level 1, so the dot stays faintly visible while
    // idle.
    const auto alpha = juce::jlimit (0.0f, 1.0f, 0.4f + 0.6f * indicatorLevel);

    g.setColour (accentColour.withAlpha ((juce::uint8) std::lround (alpha * 255.0f)));
    g.fillEllipse (cx + radius - size, cy - radius, size, size);
}
