#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>
#include <vector>

/**
    The small curves a knob can show instead of its value text, in the
    slider's own coordinates. Pure functions: they allocate only the returned
    path, so call them from paint when the value or the size changed, never per
    frame without need.
*/
namespace SliderCurvePaths
{
/** Shape ids of the morphing waveform. */
enum WaveShape
{
    cosShape = 0,
    sinShape = 1,
    triShape = 2,
    sawShape = 3,
    sqrShape = 4
};

/** A band with two sloped edges; value 0..1 narrows it from either side. */
juce::Path doubleFilter (float width, float height, float value);

/** A bell that narrows as value (0..100) grows. */
juce::Path bell (int x, int y, int width, int height, float value);

/** A saturation curve that steepens as value (0..100) grows. */
juce::Path saturation (int x, int y, int width, int height, float value);

struct WaveformSelection
{
    std::vector<int> shapes;
    bool dutyMode = false;
};

/** Reads "waveform|sin|sqr|duty"-style names: the default list is sin, tri,
        saw, sqr; with two or more tokens each token after the first names a
        shape ("cos", "sin", "tri", "saw", "sqr") or sets duty mode ("duty");
        others are skipped. Double quotes protect a "|". */
WaveformSelection parseWaveformName (const std::string& name);

/** 41 points of a waveform morphing between the shapes as value goes 0..1;
        in duty mode the top 1/(n+1) of the range narrows the square's duty
        cycle from 0.5 to 0.15. An empty shape list gives an empty path. */
juce::Path morphingWaveform (float width, float height, float value, const std::vector<int>& shapes, bool dutyMode);
} // namespace SliderCurvePaths
