/*
 * Draws a faint full-height track and, when a live value is linked, a top-anchored bar sized by
 * levelForValue.
 */
#include "views/PeakMeterView.h"

#include "containers/LiveValueSource.h"

#include <cmath>

float PeakMeterView::levelForValue (float value) const
{
    // 20 and 80 are the meter's floor and span in the kernel's units (dB + 100).
    const auto level = decibelScale ? 1.5f * (1.0f - (value - 20.0f) / 80.0f) : value;
    return std::isfinite (level) ? juce::jlimit (0.0f, 1.0f, level) : 0.0f;
}

void PeakMeterView::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto barWidth = narrow ? (int) ((float) w * 0.6f) : w;
    const auto barX = (w - barWidth) / 2;

    g.setColour (viewColour.withAlpha ((juce::uint8) 0x26));
    g.fillRect (barX, 0, barWidth, h);

    if (source == nullptr)
        return;

    g.setColour (viewColour);
    g.fillRect ((float) barX, 0.0f, (float) barWidth, levelForValue (loadLiveValue (source)) * (float) h);
}
