/*
 * Checks the reverb's parameter list entry by entry against an expected table held in index order:
 * identifier, range, unit, flags, conversion callback, default and display position. Every index
 * from 0 to 17 maps to an entry that findByID finds again. The DuckerMeter entry is a ParameterUI
 * with one output value. Every other entry is a parameter found in the ordered list at the 1-based
 * position in the table's last column. A second test checks the index list, the empty randomise
 * exclusions and three value-to-text conversions.
 */
#include "TavrixReverbParameterList.h"
#include "ParameterConversions.h"
#include "ParameterUI.h"

#include <gtest/gtest.h>

TEST (TavrixReverbParameterList, EntriesByIndex)
{
    // Rows follow index order, so table[index] matches byIndex[index]. The last column is the
    // 1-based display position, which is 0 for the meter that the ordered list leaves out.
    const struct
    {
        const char* id;
        float min, max;
        int unit, flags;
        ConversionCallback from;
        float defaultValue;
        int order;
    } table[] = {
        { "InputGain", -30, 12, 10, 0, nullptr, 0, 1 },
        { "InputFilterType", 0, 1, 2, 0, nullptr, 0, 5 },
        { "InputFilterGain", -24, 24, 10, 128, nullptr, 0, 4 },
        { "InputFilterFrequency", 20, 20000, 8, 128, logFrequencyFromNormalised, 400, 3 },
        { "PreDelay", 0, 200, 5, 0, cubicFromNormalised, 10, 2 },
        { "RoomSize", 0, 100, 3, 0, nullptr, 50, 7 },
        { "SizeModulationRate", 0.5f, 12.5f, 7, 0, nullptr, 1.0f, 13 },
        { "SizeModulationAmount", 0, 100, 3, 0, nullptr, 25, 14 },
        { "ReverbTime", 0.2f, 30, 4, 0, cubicFromNormalised, 3.2f, 6 },
        { "HFDamp", 800, 18000, 8, 4, cubicFromNormalised, 9000, 8 },
        { "Freeze", 0, 1, 2, 0, nullptr, 0, 10 },
        { "FreqShifterFrequency", -100, 100, 13, 0, bipolarCubicFromNormalised, -100, 11 },
        { "FreqShifterDryWet", 0, 100, 3, 0, nullptr, 0, 12 },
        { "DuckingThreshold", -90, 0, 10, 0, nullptr, -10, 15 },
        { "DuckingAttack", 1, 200, 5, 0, nullptr, 20, 16 },
        { "DuckingRelease", 10, 1000, 5, 0, nullptr, 100, 17 },
        { "DuckerMeter", 0, 0, 0, 0, nullptr, 0, 0 },
        { "EffectDryWet", 0, 100, 3, 0, nullptr, 50, 9 },
    };

    const TavrixReverbParameterList list;
    ASSERT_EQ (list.byIndex.size(), 18u);
    // Seventeen, one fewer than byIndex, because DuckerMeter has no place in the ordered list.
    ASSERT_EQ (list.ordered.size(), 17u);

    for (int index = 0; index < 18; ++index)
    {
        const auto& expected = table[index];
        const auto* entry = list.byIndex[(std::size_t) index];
        ASSERT_NE (entry, nullptr);
        EXPECT_EQ (entry->index, index);
        EXPECT_EQ (entry->parameterID, expected.id);
        EXPECT_EQ (list.findByID (expected.id), entry);

        if (index == TavrixReverbParameterList::duckerMeter)
        {
            EXPECT_NE (dynamic_cast<const ParameterUI*> (entry), nullptr);
            EXPECT_EQ (entry->outputValueCount, 1);
            continue;
        }

        const auto* parameter = list.getParameter (index);
        ASSERT_NE (parameter, nullptr) << expected.id;
        EXPECT_EQ (parameter->min, expected.min) << expected.id;
        EXPECT_EQ (parameter->max, expected.max) << expected.id;
        EXPECT_EQ (parameter->unit, expected.unit) << expected.id;
        EXPECT_EQ (parameter->flags, expected.flags) << expected.id;
        EXPECT_EQ (parameter->fromNormalised, expected.from) << expected.id;
        EXPECT_EQ (parameter->defaultValue, expected.defaultValue) << expected.id;
        EXPECT_EQ (parameter->skew, 1.0f);
        // Every entry except the meter carries a smoother on its runtime value.
        EXPECT_NE (parameter->runtimeValue->smoother, nullptr) << expected.id;
        // order - 1 turns the 1-based position into an index into ordered; for PreDelay, order 2
        // gives ordered[1].
        EXPECT_EQ (list.ordered[(std::size_t) expected.order - 1], parameter) << expected.id;
    }

    // This double is the float nearest 3.2 widened, so the check passes only while the default is
    // held as a float.
    EXPECT_EQ (list.getParameter (TavrixReverbParameterList::reverbTime)->defaultValue, 3.2000000476837158);
    EXPECT_EQ (list.ordered.front()->parameterID, "InputGain");
    EXPECT_EQ (list.ordered[1]->parameterID, "PreDelay");
    EXPECT_EQ (list.ordered[2]->parameterID, "InputFilterFrequency");
    EXPECT_EQ (list.ordered.back()->parameterID, "DuckingRelease");
}

TEST (TavrixReverbParameterList, FeedbackLoopIndicesAndTexts)
{
    TavrixReverbParameterList list;
    // 8, 9, 11 and 12 are the table positions of ReverbTime, HFDamp, FreqShifterFrequency and
    // FreqShifterDryWet.
    EXPECT_EQ (list.getIndexList(), (std::vector<std::int64_t> { 8, 9, 11, 12 }));
    EXPECT_TRUE (list.getRandomiseExclusions().empty());
    // Three units format differently: seconds with one decimal, a bare signed number, and whole
    // milliseconds.
    EXPECT_EQ (list.getParameter (TavrixReverbParameterList::sizeModulationRate)->valueToText (1.0f), "1.0s");
    EXPECT_EQ (list.getParameter (TavrixReverbParameterList::freqShifterFrequency)->valueToText (-100.0f), "-100.0");
    EXPECT_EQ (list.getParameter (TavrixReverbParameterList::preDelay)->valueToText (10.0f), "10ms");
}
