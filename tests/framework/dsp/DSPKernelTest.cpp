/*
 * Checks how DSPKernel binds a parameter list and turns values set on it into rendered parameter
 * buffers. TestList fills one slot per TestIndex entry: several spec kinds, a spec with links and
 * a display entry. TestKernel binds that list when it is constructed and records the calls to
 * reset and parameterValueChanged. Each test sets values through setParameter, then reads them
 * back with renderedValue, from the stored runtime values or from the recorded calls.
 */
#include "DSPKernel.h"
#include "CommonParameterSpecs.h"
#include "ParameterConversions.h"
#include "ParameterUI.h"
#include "VectorOperations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
enum TestIndex
{
    cutoff,
    linearCutoff,
    mode,
    toggleSwitch,
    steps,
    direct,
    meter,
    slotCount
};

class TestList : public ParameterList
{
public:
    TestList()
    {
        // Sizes the index table to every TestIndex slot before addParameter and addDisplayEntry
        // fill their slots by index.
        byIndex.assign (slotCount, nullptr);
        const CommonParameterSpecs specs;
        addParameter (cutoff, "Cutoff", specs[21], 1000.0f);
        addParameter (linearCutoff, "LinearCutoff", specs[18], 1000.0f);

        ParameterSpec choice = makeParameterSpec (0, 2, ParameterUnit::plain);
        choice.choiceValues = { 10.0f, 20.0f, 30.0f };
        addParameter (mode, "Mode", choice, 0.0f);
        addParameter (toggleSwitch, "Switch", specs[0], 0.0f);

        ParameterSpec linked = specs[14];
        // One link names the Switch parameter and the other names none that exists; the binding
        // test expects the first to resolve to toggleSwitch and the second to stay null.
        linked.links = std::make_shared<ParameterLinks> (ParameterLinks { { "Switch", nullptr }, { "Missing", nullptr } });
        addParameter (steps, "Steps", linked, 0.0f);
        addParameter (direct, "Direct", specs[11], 0.0f);
        // The binding test expects the kernel to allocate live output values for this display
        // entry, with element 2 readable and zero, while an ordinary parameter such as cutoff gets
        // none.
        addDisplayEntry (new ParameterUI (meter, "Meter", 3));
    }

    std::vector<std::int64_t> getIndexList() override { return {}; }
};

class TestKernel : public DSPKernel
{
public:
    TestKernel() { bindParameterList (new TestList()); }

    void reset() override { ++resets; }
    void parameterValueChanged (int index, float value) override
    {
        changedIndex = index;
        changedValue = value;
    }

    // Each call renders every buffer for a whole block, so smoothed values move on by blockLength
    // samples before the one sample is read; the ramp test uses this to reach sample 100 after a
    // change with two calls: 64 samples from the first and 36 into the second.
    float renderedValue (int index, std::uint64_t sample, std::uint64_t blockLength = 64)
    {
        parameterList->renderBuffers (blockLength, &buffers);
        return buffers.getBuffer ((std::uint64_t) index)[sample];
    }

    ParameterBufferList buffers;
    int resets = 0;
    int changedIndex = -1;
    float changedValue = 0.0f;
};
} // namespace

TEST (DSPKernel, BindAllocatesLiveValuesAndResolvesLinks)
{
    TestKernel kernel;
    ASSERT_EQ (kernel.outputValues.size(), (std::size_t) slotCount);
    ASSERT_NE (kernel.outputValues[meter], nullptr);
    EXPECT_EQ (kernel.outputValues[meter][2], 0.0f);
    EXPECT_EQ (kernel.outputValues[cutoff], nullptr);
    EXPECT_FALSE (*kernel.modulationFlags[cutoff]);

    const auto& links = *kernel.parameterList->getParameter (steps)->links;
    EXPECT_EQ (links[0].parameter, kernel.parameterList->getParameter (toggleSwitch));
    EXPECT_EQ (links[1].parameter, nullptr);

    auto* first = kernel.parameterList;
    TestList second;
    kernel.bindParameterList (&second); // ignored: already bound
    EXPECT_EQ (kernel.parameterList, first);
}

TEST (DSPKernel, NoteDomainFrequencyClampsToTheLowestNote)
{
    TestKernel kernel;
    // 0 Hz lies below the range, so the rendered note is that of 20 Hz; 440 Hz renders as note 69,
    // and the linear spec renders plain hertz, raising 0 to 20 as well.
    kernel.setParameter (cutoff, 0.0f, 0);
    EXPECT_NEAR (kernel.renderedValue (cutoff, 0), frequencyToNote (20.0f), 1e-4f);

    kernel.setParameter (cutoff, 440.0f, 0);
    EXPECT_NEAR (kernel.renderedValue (cutoff, 0), 69.0f, 1e-3f);

    kernel.setParameter (linearCutoff, 0.0f, 0);
    EXPECT_FLOAT_EQ (kernel.renderedValue (linearCutoff, 0), 20.0f);
}

TEST (DSPKernel, ZeroRampJumpsBeforePrepareAndRampsAfter)
{
    TestKernel kernel;
    // With rampSamples still at its default, the change lands at once on sample 0.
    kernel.setParameter (linearCutoff, 500.0f, 0);
    EXPECT_FLOAT_EQ (kernel.renderedValue (linearCutoff, 0), 500.0f);

    // With a 100-sample ramp, the first rendered sample keeps 500, and sample 36 of the second
    // 64-sample block, 100 samples after the change, has reached 1500; the smoother then reports
    // 1500 too.
    kernel.rampSamples = 100;
    kernel.setParameter (linearCutoff, 1500.0f, 0);
    EXPECT_FLOAT_EQ (kernel.renderedValue (linearCutoff, 0), 500.0f);
    EXPECT_FLOAT_EQ (kernel.renderedValue (linearCutoff, 36, 64), 1500.0f);
    EXPECT_NEAR (kernel.parameterList->getParameter (linearCutoff)->runtimeValue->smoother->getCurrentValue(), 1500.0f, 1e-3f);
}

TEST (DSPKernel, ChoicesClampToTheirRange)
{
    TestKernel kernel;
    // Values outside the range clamp to the first or last of the three choices; 1.4 renders choice
    // 1's value of 20 while currentChoice keeps 1.4, so the stored choice is clamped but not
    // rounded.
    const struct
    {
        float value, expected, choice;
    } cases[] = { { -3.0f, 10.0f, 0.0f }, { 1.4f, 20.0f, 1.4f }, { 9.0f, 30.0f, 2.0f } };

    for (const auto& c : cases)
    {
        kernel.setParameter (mode, c.value, 0);
        EXPECT_FLOAT_EQ (kernel.renderedValue (mode, 0), c.expected) << c.value;
        EXPECT_FLOAT_EQ (kernel.parameterList->getParameter (mode)->currentChoice.load(), c.choice);
    }
}

TEST (DSPKernel, UnsmoothedParametersStoreAndReport)
{
    TestKernel kernel;
    // The direct spec stores 100 for a request of 250, yet parameterValueChanged receives the 250
    // as it was asked for.
    kernel.setParameter (direct, 250.0f, 0);
    EXPECT_FLOAT_EQ (kernel.parameterList->getParameter (direct)->runtimeValue->plainValue.load(), 100.0f);
    EXPECT_EQ (kernel.changedIndex, direct);
    EXPECT_FLOAT_EQ (kernel.changedValue, 250.0f);

    // The steps spec rounds 2.6 to 3 in the rendered buffer.
    kernel.setParameter (steps, 2.6f, 0);
    EXPECT_FLOAT_EQ (kernel.renderedValue (steps, 0), 3.0f);

    kernel.setParameter (meter, 1.0f, 0); // a display entry is not set this way
    // Index 99 lies outside every slot; this test only needs both calls to return.
    kernel.setParameter (99, 1.0f, 0);
}

TEST (DSPKernel, RandomisationFollowsUnitsAndCurves)
{
    TestKernel kernel;
    // A fixed seed makes the draws the same on every run.
    std::srand (7);

    for (int round = 0; round < 50; ++round)
    {
        // Each round returns one pair per parameter in ordered, each inside its spec's range, with
        // the switch drawn only as 0 or 1 and the steps value whole.
        const auto values = kernel.randomiseParameters();
        ASSERT_EQ (values.size(), kernel.parameterList->ordered.size());

        for (const auto& [parameter, value] : values)
        {
            EXPECT_GE (value, parameter->min);
            EXPECT_LE (value, parameter->max);

            if (parameter->index == toggleSwitch)
            {
                EXPECT_TRUE (value == 0.0f || value == 1.0f);
            }

            if (parameter->index == steps)
            {
                EXPECT_FLOAT_EQ (value, std::round (value));
            }
        }
    }

    // A conversion callback shapes the draw: the log-frequency curve puts half the draws below ~632 Hz.
    int below = 0;
    // Entry 0 belongs to cutoff, the first parameter added; with 400 draws and a median near 632.5
    // Hz, about 200 fall below, and the bounds allow 50 either way.
    for (int round = 0; round < 400; ++round)
        below += kernel.randomiseParameters()[0].second < 632.5f ? 1 : 0;

    EXPECT_GT (below, 150);
    EXPECT_LT (below, 250);
    // Randomising leaves a reset pending for the next process call.
    EXPECT_TRUE (kernel.resetRequested.load());
}

TEST (DSPKernel, PendingResetRunsOnAnyBus)
{
    TestKernel kernel;
    // Without a pending reset, process does not call reset.
    kernel.process (64, 0, 0);
    EXPECT_EQ (kernel.resets, 0);

    kernel.resetRequested = true;
    // A pending reset runs on the call for bus 1 as it would on bus 0, then clears the flag, so it
    // runs only once.
    kernel.process (64, 0, 1);
    EXPECT_EQ (kernel.resets, 1);
    EXPECT_FALSE (kernel.resetRequested.load());
    kernel.process (64, 0, 0);
    EXPECT_EQ (kernel.resets, 1);
}
