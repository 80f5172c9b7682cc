#include "views/LEDView.h"

#include "containers/LiveValueSource.h"

#include <algorithm>
#include <cmath>

LEDView::LEDView (int numberOfLamps)
    : levels ((size_t) std::max (1, numberOfLamps), 0.0f),
      count (std::max (1, numberOfLamps))
{
}

bool LEDView::updateLevels()
{
    if (source == nullptr)
        return false;

    auto changed = false;

    for (int i = 0; i < count; ++i)
    {
        const auto value = loadLiveValue (source + i);

        // A NaN never equals itself: it counts as changed, as any other new value.
        if (! (value == levels[(size_t) i]))
        {
            levels[(size_t) i] = value;
            changed = true;
        }
    }

    return changed;
}

void LEDView::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto cellHeight = (float) getHeight() / (float) count;
    const auto diameter = std::min (0.6f * w, cellHeight);

    for (int i = 0; i < count; ++i)
    {
        const auto level = levels[(size_t) i];
        // The level is limited to 0..1 first, so a lamp never glows below 0.4, however negative its value.
        const auto alpha = std::isfinite (level) ? 0.4f + 0.6f * juce::jlimit (0.0f, 1.0f, level) : 0.4f;
        g.setColour (viewColour.withAlpha ((juce::uint8) std::lround (alpha * 255.0f)));
        g.fillEllipse ((w - diameter) / 2.0f, (float) i * cellHeight + (cellHeight - diameter) / 2.0f, diameter, diameter);
    }
}
