/*
 * Checks how Parameter turns a value into display text for each unit, for choice labels, for
 * choice values and for a text callback, and how construction sets up smoothing and integer
 * rounding from a spec. Most cases build a spec with makeParameterSpec, add flags, wrap it in a
 * Parameter and compare valueToText against the expected string. The construction test instead
 * picks specs from CommonParameterSpecs by index.
 */
#include "CommonParameterSpecs.h"
#include "Parameter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// One table row: the spec's range, unit and flags, the value to format and the exact text
// expected.
struct TextCase
{
    float min, max;
    int unit, flags;
    float value;
    const char* expected;
};

// The parameter always has id 0 and starts at its minimum, so only the spec decides the text.
Parameter makeParameter (float min, float max, int unit, int flags = 0)
{
    ParameterSpec spec = makeParameterSpec (min, max, unit);
    spec.flags = flags;
    return Parameter (0, "Test", spec, min);
}
} // namespace

TEST (ParameterText, FormatsEveryUnit)
{
    using namespace ParameterUnit;
    // Per these rows, 999 stays in ms while 1000 switches to seconds with one decimal. A rate of
    // 4.0 prints as its period, 250ms, unless rateInHertz is set. A toggle reads 0.6 as On but 1.6
    // in a 0..2 range as Off. Plain values below one in magnitude drop the leading zero, as in
    // ".30".
    const TextCase cases[] = {
        { 0, 2000, milliseconds, 0, 999.0f, "999ms" },
        { 0, 2000, milliseconds, 0, 1000.0f, "1.0s" },
        { 0, 2000, milliseconds, 0, 1500.0f, "1.5s" },
        { 0.5f, 12.5f, rate, 0, 4.0f, "250ms" },
        { 0.05f, 12.5f, rate, 0, 0.5f, "2.0s" },
        { 0.5f, 12.5f, rate, ParameterFlag::rateInHertz, 4.0f, "4.00Hz" },
        { -20, 20000, frequency, 0, 9.5f, "9.5Hz" },
        { -20, 20000, frequency, 0, 400.0f, "400Hz" },
        { -20, 20000, frequency, 0, -12.0f, "-12Hz" },
        { 0, 1, toggle, 0, 0.6f, "On" },
        { 0, 2, toggle, 0, 1.6f, "Off" },
        { 0, 1, toggle, 0, 0.2f, "Off" },
        { 0, 100, percent, 0, 42.4f, "42%" },
        { 0.2f, 30, seconds, 0, 3.2f, "3.2s" },
        { -180, 180, degrees, 0, 90.0f, "90\xc2\xb0" },
        { -30, 12, decibels, 0, -6.4f, "-6dB" },
        { -12, 12, integer, 0, 3.0f, "3" },
        { -100, 100, plainOneDecimal, 0, -12.34f, "-12.3" },
        { -10, 10, plain, 0, 2.25f, "2.2" },
        { -0.5f, 0.5f, plain, 0, 0.3f, ".30" },
        { -0.5f, 0.5f, plain, 0, -0.5f, "-.50" },
        { 0.01f, 0.99f, percent, 0, 0.25f, ".25%" },
    };

    // The streamed unit and value name the row that failed, since every row shares one
    // expectation.
    for (const auto& c : cases)
        EXPECT_EQ (makeParameter (c.min, c.max, c.unit, c.flags).valueToText (c.value), c.expected)
            << "unit " << c.unit << " value " << c.value;
}

TEST (ParameterText, ChoiceLabelsAndValues)
{
    // Per these expectations, 1.4 rounds to index 1 ("Mid"). 2.6 rounds to 3, past the three
    // labels, and -0.6 rounds below 0; both throw out_of_range instead of being clamped.
    ParameterSpec labelled = makeParameterSpec (0, 2, ParameterUnit::integer);
    labelled.choiceLabels = { "Low", "Mid", "High" };
    const Parameter withLabels (0, "Band", labelled, 0);
    EXPECT_EQ (withLabels.valueToText (1.4f), "Mid");
    EXPECT_THROW (withLabels.valueToText (2.6f), std::out_of_range);
    EXPECT_THROW (withLabels.valueToText (-0.6f), std::out_of_range);

    ParameterSpec valued = makeParameterSpec (0, 2, ParameterUnit::plain);
    // The rounded index picks an entry, printed in its shortest form: index 1 gives 2.0f as "2".
    valued.choiceValues = { 0.5f, 2.0f, 0.125f };
    const Parameter withValues (0, "Ratio", valued, 0);
    EXPECT_EQ (withValues.valueToText (0.0f), "0.5");
    EXPECT_EQ (withValues.valueToText (1.0f), "2");
    EXPECT_EQ (withValues.valueToText (2.0f), "0.125");
    EXPECT_THROW (withValues.valueToText (3.0f), std::out_of_range);

    ParameterSpec called = makeParameterSpec (0, 3, ParameterUnit::plain);
    // The callback receives the rounded integer: 1.7 becomes 2, giving "#2".
    called.textCallback = [] (int value)
    { return std::string ("#") + std::to_string (value); };
    EXPECT_EQ (Parameter (0, "Step", called, 0).valueToText (1.7f), "#2");
}

TEST (ParameterText, ConstructionFollowsUnitAndFlags)
{
    // ASSERT stops the test here if the count differs, because the checks below read specs by
    // fixed index.
    const CommonParameterSpecs specs;
    ASSERT_EQ (specs.specs.size(), (std::size_t) CommonParameterSpecs::commonSpecCount);

    // Spec 0 gets a smoother and no rounding, spec 1 gets no smoother, and spec 14 rounds to
    // integers.
    const Parameter smoothed (0, "A", specs[0], 0);
    EXPECT_NE (smoothed.runtimeValue->smoother, nullptr);
    EXPECT_FALSE (smoothed.runtimeValue->roundToInt);

    const Parameter unsmoothed (0, "B", specs[1], 0);
    EXPECT_EQ (unsmoothed.runtimeValue->smoother, nullptr);

    const Parameter integerSteps (0, "C", specs[14], 0);
    EXPECT_TRUE (integerSteps.runtimeValue->roundToInt);

    EXPECT_FLOAT_EQ (specs[9].skew, 0.01f);
    EXPECT_EQ (specs[21].flags, ParameterFlag::filterControl);
    EXPECT_EQ (specs[18].flags, ParameterFlag::linearFrequency);
}
