/*
 * Checks how UI code reaches a DSP kernel's live output slots and modulation flags.
 * getKernelLiveValues and getKernelModulationFlag look an index up in the kernel's bound parameter
 * list, loadLiveValue and storeLiveValue read and write one slot, and LiveValueLink wraps an audio
 * processor. A two-entry list puts a parameter at index 0 and a display-only meter at index 1, so
 * each lookup can be compared with the kernel's own arrays.
 */
#include "DSPKernel.h"
#include "ParameterList.h"
#include "ParameterUI.h"
#include "containers/LiveValueSource.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
struct TwoEntryList : public ParameterList
{
    TwoEntryList()
    {
        // Sized for indices 0 and 1 before either entry is added.
        byIndex.resize (2, nullptr);
        addParameter (0, "Gain", makeParameterSpec (0.0f, 1.0f, 0), 0.5f);
        addDisplayEntry (new ParameterUI (1, "Meter", 1));
    }

    std::vector<std::int64_t> getIndexList() override { return {}; }
};

struct MeterKernel : public DSPKernel
{
    MeterKernel() { bindParameterList (new TwoEntryList()); }
    void reset() override {}
    void parameterValueChanged (int, float) override {}
};
} // namespace

TEST (LiveValueLink, KernelSlotsAreFoundByIndexAndBoundsChecked)
{
    MeterKernel kernel;
    EXPECT_EQ (getKernelLiveValues (&kernel, 0), nullptr) << "a Parameter publishes no live value";
    ASSERT_NE (getKernelLiveValues (&kernel, 1), nullptr);
    EXPECT_EQ (getKernelLiveValues (&kernel, 1), kernel.outputValues[1]);
    EXPECT_EQ (getKernelModulationFlag (&kernel, 0), kernel.modulationFlags[0]);

    // Checks a negative index, the first index past the two entries and a far one; each must give
    // null.
    for (auto index : { -1, 2, 1000 })
    {
        EXPECT_EQ (getKernelLiveValues (&kernel, index), nullptr);
        EXPECT_EQ (getKernelModulationFlag (&kernel, index), nullptr);
    }

    EXPECT_EQ (getKernelLiveValues (nullptr, 1), nullptr);
    EXPECT_EQ (getKernelModulationFlag (nullptr, 1), nullptr);
}

TEST (LiveValueLink, RelaxedAccessReadsAndWritesInPlace)
{
    MeterKernel kernel;
    auto* meter = getKernelLiveValues (&kernel, 1);
    storeLiveValue (meter, 42.5f);
    EXPECT_EQ (*meter, 42.5f);
    EXPECT_EQ (loadLiveValue (meter), 42.5f);
    EXPECT_FALSE (loadModulationFlag (getKernelModulationFlag (&kernel, 0)));
}

TEST (LiveValueLink, ProcessorWithoutLiveValuesGivesAnEmptyLink)
{
    juce::AudioProcessorGraph plain;
    const LiveValueLink link (plain);
    EXPECT_FALSE (link);
    EXPECT_EQ (link.getLiveValues (1), nullptr);
    EXPECT_EQ (link.getModulationFlag (1), nullptr);
}
