/*
 * Tests the conversion callbacks that map between a normalised 0-1 value and a parameter range.
 * Each callback converts an array in place, given min, max, a pointer and a count. Fixed points
 * and clamping are checked one value at a time, round trips over a 4096-value block, and two
 * threads converting at once must each keep their own results.
 */
#include "ParameterConversions.h"
#include "ParameterSpec.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
struct ConversionCase
{
    const char* name;
    ConversionCallback convert;
    float min, max, input, expected, tolerance;
};

// Wraps a single value as a one-element array, because the callbacks work in place on arrays.
float convertOne (ConversionCallback convert, float min, float max, float value)
{
    convert (min, max, &value, 1);
    return value;
}
} // namespace

TEST (ParameterConversions, MapsTheDocumentedPoints)
{
    // Worked points: log 0.5 on 20-20000 is the geometric mean sqrt(20 * 20000) = 632.5; cubic 0.5
    // on 0-200 is 0.5^3 * 200 = 25; bipolar 0.75 on -100 to 100 is ((0.75 - 0.5) * 2)^3 * 100 =
    // 12.5. Inputs outside the range clamp to its ends.
    const ConversionCase cases[] = {
        { "logFrom 0", logFrequencyFromNormalised, 20, 20000, 0.0f, 20.0f, 0.01f },
        { "logFrom 1", logFrequencyFromNormalised, 20, 20000, 1.0f, 20000.0f, 5.0f },
        { "logFrom 0.5", logFrequencyFromNormalised, 20, 20000, 0.5f, 632.5f, 0.5f },
        { "logFrom below", logFrequencyFromNormalised, 20, 20000, -1.0f, 20.0f, 0.01f },
        { "logFrom above", logFrequencyFromNormalised, 20, 20000, 2.0f, 20000.0f, 5.0f },
        { "logTo 632.5", logFrequencyToNormalised, 20, 20000, 632.5f, 0.5f, 1e-4f },
        { "logTo above", logFrequencyToNormalised, 20, 20000, 1e6f, 1.0f, 1e-4f },
        { "cubicFrom 0.5", cubicFromNormalised, 0, 200, 0.5f, 25.0f, 1e-4f },
        { "cubicFrom above", cubicFromNormalised, 0, 200, 1.5f, 200.0f, 1e-3f },
        { "cubicTo 25", cubicToNormalised, 0, 200, 25.0f, 0.5f, 1e-6f },
        { "cubicTo 300", cubicToNormalised, 0, 200, 300.0f, 1.0f, 1e-6f },
        { "cubicTo offset range", cubicToNormalised, 0.2f, 30, 0.2f, 0.0f, 1e-6f },
        { "bipolarFrom 0", bipolarCubicFromNormalised, -100, 100, 0.0f, -100.0f, 1e-4f },
        { "bipolarFrom 0.5", bipolarCubicFromNormalised, -100, 100, 0.5f, 0.0f, 1e-4f },
        { "bipolarFrom 1", bipolarCubicFromNormalised, -100, 100, 1.0f, 100.0f, 1e-4f },
        { "bipolarFrom 0.75", bipolarCubicFromNormalised, -100, 100, 0.75f, 12.5f, 1e-4f },
        { "bipolarTo 0", bipolarCubicToNormalised, -100, 100, 0.0f, 0.5f, 1e-6f },
        { "bipolarTo -100", bipolarCubicToNormalised, -100, 100, -100.0f, 0.0f, 1e-6f },
        { "bipolarTo 12.5", bipolarCubicToNormalised, -100, 100, 12.5f, 0.75f, 1e-6f },
        { "bipolarTo -12.5", bipolarCubicToNormalised, -100, 100, -12.5f, 0.25f, 1e-6f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (convertOne (c.convert, c.min, c.max, c.input), c.expected, c.tolerance) << c.name;
}

TEST (ParameterConversions, RoundTripsOverWholeBlocks)
{
    std::vector<float> values (4096);

    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = (float) i / 4095.0f;

    const auto original = values;
    const struct
    {
        ConversionCallback from, to;
        float min, max;
    } pairs[] = {
        { logFrequencyFromNormalised, logFrequencyToNormalised, 20.0f, 20000.0f },
        { cubicFromNormalised, cubicToNormalised, 0.2f, 30.0f },
        { bipolarCubicFromNormalised, bipolarCubicToNormalised, -100.0f, 100.0f },
    };

    for (const auto& pair : pairs)
    {
        auto converted = original;
        // Converting out and back in the same buffer should return the normalised input within
        // 2e-3.
        pair.from (pair.min, pair.max, converted.data(), (int) converted.size());
        pair.to (pair.min, pair.max, converted.data(), (int) converted.size());

        // Checking every 97th value still reaches index 4074, near the end of the block.
        for (std::size_t i = 0; i < converted.size(); i += 97)
            EXPECT_NEAR (converted[i], original[i], 2e-3f) << pair.min << " " << i;
    }
}

TEST (ParameterConversions, OverlappingBipolarCallsKeepTheirOwnResults)
{
    // Each thread converts its own constant block; a shared sign buffer would mix signs.
    std::atomic<int> wrong { 0 };
    auto worker = [&wrong] (float value, float expected)
    {
        std::vector<float> block (4096);

        for (int round = 0; round < 200; ++round)
        {
            std::fill (block.begin(), block.end(), value);
            // -12.5 should give 0.25 and 12.5 should give 0.75; the wrong-entry count is atomic
            // because both threads add to it.
            bipolarCubicToNormalised (-100.0f, 100.0f, block.data(), (int) block.size());

            for (const float v : block)
                if (std::abs (v - expected) > 1e-5f)
                    ++wrong;
        }
    };

    std::thread negative (worker, -12.5f, 0.25f);
    std::thread positive (worker, 12.5f, 0.75f);
    negative.join();
    positive.join();
    EXPECT_EQ (wrong.load(), 0);
}
