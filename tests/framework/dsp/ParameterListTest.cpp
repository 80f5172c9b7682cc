/*
 * Tests how ParameterList places parameters and display entries into fixed index slots, keeps
 * parameters in the order they were added, rejects bad IDs or slots, and renders buffers only for
 * smoothed parameters.
 */
#include "ParameterList.h"
#include "CommonParameterSpecs.h"
#include "ParameterUI.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
class ThreeSlotList : public ParameterList
{
public:
    // Three empty slots make 0 to 2 the valid indices.
    ThreeSlotList() { byIndex.assign (3, nullptr); }
    std::vector<std::int64_t> getIndexList() override { return {}; }
};
} // namespace

TEST (ParameterList, AddsByIndexAndInDeclarationOrder)
{
    const CommonParameterSpecs specs;
    ThreeSlotList list;
    list.addParameter (2, "Mix", specs[6], 50.0f);
    list.addParameter (0, "Amount", specs[2], 0.5f);
    list.addDisplayEntry (new ParameterUI (1, "Meter", 2));

    // The display entry fills slot 1 but is not added to ordered, which holds only the two
    // parameters, in the order they were added.
    ASSERT_EQ (list.ordered.size(), 2u);
    EXPECT_EQ (list.ordered[0]->parameterID, "Mix");
    EXPECT_EQ (list.ordered[1]->index, 0);
    // getParameter returns null both for the display entry's slot and for an index past the slots,
    // yet findByID still finds the entry.
    EXPECT_EQ (list.getParameter (1), nullptr);
    EXPECT_EQ (list.getParameter (7), nullptr);
    EXPECT_EQ (list.byIndex[1]->outputValueCount, 2);
    EXPECT_EQ (list.findByID ("Meter"), list.byIndex[1]);
    EXPECT_TRUE (list.getRandomiseExclusions().empty());
}

TEST (ParameterList, RejectsBadIDsAndSlots)
{
    const CommonParameterSpecs specs;
    ThreeSlotList list;
    EXPECT_THROW (list.addParameter (0, "Bad:ID", specs[0], 0.0f), std::invalid_argument);
    EXPECT_THROW (list.addParameter (3, "Outside", specs[0], 0.0f), std::out_of_range);
    list.addParameter (0, "First", specs[0], 0.0f);
    EXPECT_THROW (list.addParameter (0, "Again", specs[0], 0.0f), std::out_of_range);
    EXPECT_THROW (list.addDisplayEntry (new ParameterUI (0, "Meter")), std::out_of_range);
    // The failed additions leave ordered holding only the one parameter.
    EXPECT_EQ (list.ordered.size(), 1u);
}

TEST (ParameterList, RendersSmoothedParametersOnly)
{
    const CommonParameterSpecs specs;
    ThreeSlotList list;
    list.addParameter (0, "Smoothed", specs[6], 0.0f);
    list.addParameter (1, "Direct", specs[7], 0.0f);
    list.ordered[0]->runtimeValue->smoother->setTarget (40.0f, 0, false);

    ParameterBufferList buffers;
    list.renderBuffers (100, &buffers);
    EXPECT_EQ (buffers.blockLength, 100u);
    ASSERT_NE (buffers.getBuffer (0), nullptr);
    EXPECT_FLOAT_EQ (buffers.getBuffer (0)[99], 40.0f);
    EXPECT_EQ (buffers.getBuffer (1), nullptr);
    EXPECT_EQ (buffers.getBuffer (2), nullptr);
}
