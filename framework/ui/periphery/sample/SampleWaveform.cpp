/*
 * Turns a borrowed channel of samples into a drawable outline. computePeaks lays a ramp of sample
 * positions across the visible range. It then either interpolates one value per point or takes the
 * minimum and maximum of each window. rebuildOutline turns those arrays into a path, and paint
 * rebuilds it only when it is flagged dirty. The path is drawn twice: once plainly, and once
 * clipped to the span between the markers.
 */
#include "periphery/sample/SampleWaveform.h"

#include "IppStandIn.h"
#include "VectorOperations.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>
#include <cmath>

SampleWaveform::SampleWaveform()
{
    setInterceptsMouseClicks (false, false);
}

void SampleWaveform::setSamples (const float* samples, size_t count) noexcept
{
    channelSamples = samples;
    sampleCount = samples != nullptr ? count : 0;
}

void SampleWaveform::computePeaks()
{
    const auto points = std::min (pointCount, maxPoints);

    if (channelSamples == nullptr || sampleCount == 0 || points == 0)
        return;

    const auto n = (double) sampleCount;
    // This is the number of samples per point: 48000 samples shown whole over 800 points give 60.
    const auto step = ((double) visibleEnd - (double) visibleStart) * n / (double) points;

    if (reversed)
        ippsVectorSlope_32f (positions.data(), (int) points, n * (1.0 - (double) visibleStart), -step);
    else
        ippsVectorSlope_32f (positions.data(), (int) points, n * (double) visibleStart, step);

    if (step < 2.0)
    {
        direct = true;
        interpolateTable (positions.data(), channelSamples, sampleCount, maxima.data(), (int) points);
        return;
    }

    direct = false;
    const auto span = (size_t) step;

    for (size_t i = 0; i < points; ++i)
    {
        // The window stays inside the sample: a reversed ramp starts on the
        // sample's end and rounding may push the last window past it.
        const auto first = (size_t) juce::jlimit (0.0, n - 1.0, std::floor ((double) positions[i]));
        // Near the end the window shrinks but keeps at least one sample: n 1000, first 999 and
        // span 5 give count 1.
        const auto count = (int) std::max<size_t> (1, std::min (span, sampleCount - first));
        ippsMax_32f (channelSamples + first, count, &maxima[i]);
        ippsMin_32f (channelSamples + first, count, &minima[i]);
    }
}

void SampleWaveform::resized()
{
    pathDirty = true;
    repaint();
}

void SampleWaveform::rebuildOutline()
{
    const auto points = std::min (pointCount, maxPoints);
    outline.clear();
    pathDirty = false;

    if (points == 0)
        return;

    const auto a = (float) getHeight() * 0.5f;
    const auto f = a * gain;
    const auto w = (float) getWidth();
    // The points cover only the visible part of the content: width 800, range 0.25..0.75 and 800
    // points give 0.5 px spacing starting at x 200.
    const auto b = (visibleEnd - visibleStart) * w / (float) points;
    const auto x0 = w * visibleStart;

    outline.startNewSubPath (x0, a - f * maxima[0]);

    for (size_t i = 1; i < points; ++i)
        outline.lineTo ((float) i * b + x0, a - f * maxima[i]);

    if (direct)
        return;

    // Walking back along the minima closes the envelope; a direct outline stays an open line.
    for (size_t i = points; i-- > 0;)
        outline.lineTo ((float) i * b + x0, a - f * minima[i]);

    outline.closeSubPath();
}

void SampleWaveform::paint (juce::Graphics& g)
{
    if (pathDirty)
        rebuildOutline();

    const auto stroke = juce::PathStrokeType (getStrokeWidth());
    const auto draw = [&]
    {
        if (! direct)
            g.fillPath (outline);

        g.strokePath (outline, stroke);
    };

    g.setColour (juce::Colour (0xff555555));
    draw();

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto a = h * 0.5f;
    // A second marker placed before the first gives an empty clip, so nothing is highlighted.
    g.reduceClipRegion ((int) (w * firstMarker), 0, (int) (w * std::max (secondMarker - firstMarker, 0.0f)), getHeight());

    juce::ColourGradient gradient (juce::Colour (0xff00b8f8), 0.0f, a - 0.2f * h, juce::Colour (0xff00b8f8), 0.0f, a + 0.2f * h, false);
    gradient.addColour (0.5, juce::Colour (0xffeee2df));
    g.setGradientFill (gradient);
    draw();
}
