/*
 * Builds the knob's mini curves from a value and the slider bounds. doubleFilter and
 * morphingWaveform place points from the origin using width and height only, while bell and
 * saturation add x and y. parseWaveformName turns a curve name into the shape list and duty flag
 * that morphingWaveform consumes.
 */
#include "SliderCurvePaths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace SliderCurvePaths
{
namespace
{
    constexpr double twoPi = 6.283185307179586;
    constexpr int numShapes = 5;
} // namespace

juce::Path doubleFilter (float width, float height, float value)
{
    // Above 0.5 the left edge moves right, and below 0.5 the right edge moves left, by up to 0.182
    // × width. For example, width 100 at value 0.75 gives left 45.1 and right 64.
    const auto left = 0.36f * width + std::max (value - 0.5f, 0.0f) * 0.28f * width * 1.3f;
    const auto right = 0.64f * width - (0.5f - std::min (value, 0.5f)) * 0.28f * width * 1.3f;

    juce::Path path;
    path.startNewSubPath (left - 0.04f * width, 0.64f * height);
    path.quadraticTo (left, 0.36f * height, left + 0.04f * width, 0.36f * height);
    path.lineTo (right - 0.04f * width, 0.36f * height);
    path.quadraticTo (right, 0.36f * height, right + 0.04f * width, 0.64f * height);
    return path;
}

juce::Path bell (int x, int y, int width, int height, float value)
{
    const auto p = value / 100.0f;
    // The cosine halves are pushed apart by t while the ends stay at ±w/6. Value 0 gives k 10 and
    // t 0, a plain bell. Value 100 gives k ≈ 1.67 and t ≈ 0.42, squeezing each half outward with a
    // flat top between.
    const auto k = 20.0f / ((5.0f * p + 1.0f) * 2.0f);
    const auto t = (1.0f - 2.0f * k / 20.0f) * 0.5f;
    const auto w = (float) width, h = (float) height;
    const auto centreX = (float) (x + width / 2);

    juce::Path path;
    for (int j = -20; j <= 20; ++j)
    {
        const auto a = (float) j / 40.0f;
        const auto b = 2.0f * a * k / 20.0f;
        const auto shifted = j < 0 ? b - t : b + t;
        const auto px = w * shifted / 3.0f + centreX;
        const auto py = (0.6f * h + (float) y) - ((float) std::cos (twoPi * a) + 1.0f) * h / 8.0f;

        if (j == -20)
            path.startNewSubPath (px, py);
        else
            path.lineTo (px, py);
    }
    return path;
}

juce::Path saturation (int x, int y, int width, int height, float value)
{
    // gain runs from 0.01 at value 0 (almost straight) to 5.01 at 100. Dividing by tanh(gain) pins
    // both ends at ±0.15 × height.
    const auto gain = (value / 100.0f) * 0.5f * 10.0f + 0.01f;
    const auto w = (float) width, h = (float) height;
    const auto centreX = (float) (x + width / 2);
    const auto centreY = (float) (y + height / 2);

    juce::Path path;
    for (int j = -20; j <= 20; ++j)
    {
        const auto u = (float) j / 20.0f;
        const auto px = w * u * 0.15f + centreX;
        const auto py = centreY - std::tanh (gain * u) / std::tanh (gain) * h * 0.15f;

        if (j == -20)
            path.startNewSubPath (px, py);
        else
            path.lineTo (px, py);
    }
    return path;
}

WaveformSelection parseWaveformName (const std::string& name)
{
    WaveformSelection selection { { sinShape, triShape, sawShape, sqrShape }, false };

    juce::StringArray tokens;
    // Tokens split on "|", with double quotes grouping. The first token is skipped, and fewer than
    // two tokens keep the default list.
    tokens.addTokens (juce::String (name), "|", "\"");

    if (tokens.size() < 2)
        return selection;

    // With only unknown tokens or only "duty", the list stays empty and the waveform path comes
    // out empty.
    selection.shapes.clear();
    for (int i = 1; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];
        if (token == "cos")
            selection.shapes.push_back (cosShape);
        else if (token == "sin")
            selection.shapes.push_back (sinShape);
        else if (token == "tri")
            selection.shapes.push_back (triShape);
        else if (token == "saw")
            selection.shapes.push_back (sawShape);
        else if (token == "sqr")
            selection.shapes.push_back (sqrShape);
        else if (token == "duty")
            selection.dutyMode = true;
    }
    return selection;
}

juce::Path morphingWaveform (float width, float height, float value, const std::vector<int>& shapes, bool dutyMode)
{
    juce::Path path;
    if (shapes.empty())
        return path;

    const auto n = (float) shapes.size();
    auto position = value;
    auto duty = 0.5f;

    if (dutyMode)
    {
        const auto m = n / (n + 1.0f);
        // Duty mode reserves the top 1/(n+1) of the range. With two shapes m = 2/3, value 0.5
        // gives position 0.75 and duty 0.5, and value 1 gives position 1 and duty 0.15.
        duty = 0.5f - (std::max (std::min (value, 1.0f), m) - m) / (1.0f - m) * 0.7f * 0.5f;
        position = juce::jlimit (0.0f, 1.0f, value / m);
    }

    // A shape listed twice keeps the weight of its later index.
    std::array<float, numShapes> weights {};
    const auto last = n - 1.0f;
    for (size_t i = 0; i < shapes.size(); ++i)
    {
        const auto id = shapes[i];
        if (id < 0 || id >= numShapes)
            continue;

        // Weight falls linearly with distance from position × (n − 1), e.g. two shapes at position
        // 0.75 weigh 0.25 and 0.75. Ids outside 0..4 add nothing.
        weights[(size_t) id] = shapes.size() == 1 ? 1.0f : std::max (0.0f, 1.0f - std::abs (position * last - (float) i));
    }

    const auto centre = 0.5f * height;
    const auto halfAmplitude = -0.32f * height * 0.5f;

    for (int i = 0; i <= 40; ++i)
    {
        const auto w = (float) i / 40.0f;
        const auto px = 0.34f * width + (float) i * 0.32f * width / 40.0f;

        auto tri = w + 0.25f;
        if (tri > 1.0f)
            tri -= 1.0f;
        auto saw = w + 0.5f;
        if (saw > 1.0f)
            saw -= 1.0f;

        // The square is high while w ≤ duty, and its endpoints are forced onto the centre line.
        const std::array<float, numShapes> values {
            centre + (float) std::cos (twoPi * w) * halfAmplitude,
            centre + (float) std::sin (twoPi * w) * halfAmplitude,
            centre + (4.0f * std::min (tri, 1.0f - tri) - 1.0f) * halfAmplitude,
            centre + (2.0f * saw - 1.0f) * halfAmplitude,
            (i == 0 || i == 40) ? centre : (w <= duty ? centre + halfAmplitude : centre - halfAmplitude)
        };

        auto py = 0.0f;
        for (size_t s = 0; s < values.size(); ++s)
            py += weights[s] * values[s];

        if (i == 0)
            path.startNewSubPath (px, py);
        else
            path.lineTo (px, py);
    }
    return path;
}
} // namespace SliderCurvePaths
