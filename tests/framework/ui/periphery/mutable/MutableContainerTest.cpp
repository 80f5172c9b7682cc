/*
 * Tests the mutable container, built over room size, shifter mix and freeze. The descriptor map
 * under the key Volume holds two rows: Level shows 0..1 in dB, and Scaled shows 0..10 % through
 * the halfRange mapping. showRows appends weighted rows and renders once, because rows are only
 * placed when the container paints. The tests cover the hidden controls, how row heights are
 * shared by weight, and what rowIndexAt answers. They also cover how refresh labels rows and dims
 * the linked one, how parameterChanged filters IDs, and what a right click offers for the row
 * under the mouse.
 */
#include "../../support/ControlTestFixture.h"

#include "periphery/mutable/MutableContainer.h"

namespace
{
// The values are mapped in place from normalised values to half of the span. For example, 0.4 over
// 0..10 gives 0 + 0.5 * 10 * 0.4 = 2.0.
void halfRange (float start, float end, float* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = start + 0.5f * (end - start) * values[i];
}

class MutableContainerTest : public ControlTest
{
protected:
    MutableContainerTest()
    {
        // Delegate, descriptors, bounds and attach are all set in the constructor, so every test
        // starts attached with a 100 by 200 area.
        container.delegate = &delegate;
        container.descriptorMap = &descriptors;
        container.setBounds (0, 0, 100, 200);
        container.attach (state);
    }

    void showRows (std::vector<std::pair<UIContainer*, int>> list)
    {
        for (auto& [component, weight] : list)
            container.rows.push_back (std::make_unique<MutableRow> (MutableRow { component, weight }));

        render (container); // rows are placed when the container paints
    }

    RecordingDelegate delegate;
    MutableContainer container { { parameters.roomSize, parameters.shifterMix, parameters.freeze }, "Mutable" };
    MutableValueDisplay level { 0.5f, 0.0f, 1.0f, " dB", nullptr, nullptr, 1 };
    // Scaled uses halfRange as its mapping. The right-click test checks that this same function
    // pointer and the 0..10 range reach the delegate.
    MutableValueDisplay scaled { 0.0f, 0.0f, 10.0f, "%", halfRange, nullptr, -1 };
    MutableRowDescriptor levelRow { "Level", &level };
    MutableRowDescriptor scaledRow { "Scaled", &scaled };
    MutableContainer::DescriptorMap descriptors { { "Volume", { &levelRow, &scaledRow } } };
};
} // namespace

TEST_F (MutableContainerTest, BuildsEveryControlHiddenAndShowsNothingWithoutRows)
{
    // The container builds seven child controls, and none starts visible.
    ASSERT_EQ (container.children.size(), 7u);

    for (auto* child : container.children)
        EXPECT_FALSE (child->isVisible());

    EXPECT_FALSE (container.captionVisible);
    EXPECT_TRUE (container.scaleSelector->normalised);
    EXPECT_EQ (container.scaleSelector->getNumChoices(), 3);

    // With no rows, a right click asks the delegate nothing, and rowIndexAt returns 0, which is
    // one past zero rows.
    container.mouseDown (mouseEvent (container, { 10.0f, 10.0f }, true));
    EXPECT_TRUE (delegate.requests.empty());
    EXPECT_EQ (container.rowIndexAt (10.0f), 0u);
}

TEST_F (MutableContainerTest, RowsShareTheHeightByWeight)
{
    container.knob1->setVisible (true);
    // Weights 1 and 3 split the 200-pixel height into 50 and 150.
    showRows ({ { container.slider1.get(), 1 }, { container.knob1.get(), 3 } });

    EXPECT_EQ (container.slider1->getBounds(), juce::Rectangle<int> (0, 0, 100, 50));
    EXPECT_EQ (container.knob1->getBounds(), juce::Rectangle<int> (0, 50, 100, 150));
    EXPECT_EQ (container.rowIndexAt (49.0f), 0u);
    // Row boundaries are half-open: y = 50 already belongs to the second row.
    EXPECT_EQ (container.rowIndexAt (50.0f), 1u);
    EXPECT_EQ (container.rowIndexAt (250.0f), 2u) << "below the last row: one past the rows";
}

TEST_F (MutableContainerTest, RefreshLabelsSliderRowsAndDimsTheLinkedRow)
{
    showRows ({ { container.slider1.get(), 1 }, { container.onOff.get(), 1 } });

    // Plain 40 of 0..100 is 0.4 of the display range.
    setPlainValue (parameters.roomSize, 40.0f);
    container.refresh();
    // The Level display shows one decimal, so 0.4 becomes "0.4 dB" and 0 becomes "0.0 dB".
    EXPECT_EQ (container.slider1->lookAndFeel.textOverride, "0.4 dB");
    EXPECT_FALSE (container.onOff->dimmed);

    setPlainValue (parameters.roomSize, 0.0f);
    container.refresh();
    EXPECT_EQ (container.slider1->lookAndFeel.textOverride, "0.0 dB");
    EXPECT_TRUE (container.onOff->dimmed) << "row 1 is linked to a parameter that is 0";

    // Row 1 is a switch: its change only feeds the display mapping, which labels nothing.
    setPlainValue (parameters.shifterMix, 40.0f);
    container.refresh();
    EXPECT_EQ (container.slider1->lookAndFeel.textOverride, "0.0 dB");
}

TEST_F (MutableContainerTest, MappingCallbackShapesTheDisplayAndUnknownParametersAreDropped)
{
    showRows ({ { container.knob1.get(), 1 }, { container.knob2.get(), 1 } });

    // The unknown ID changes nothing. 40 of 0..100 on the shifter-mix ID is 0.4, and halfRange
    // turns that into 2.0, labelled "2.0%" on the second row. The first row stays unlabelled.
    container.parameterChanged ("SomethingElse", 1.0f);
    container.parameterChanged ("FreqShifterDryWet", 40.0f);
    container.refresh();
    EXPECT_EQ (container.knob2->lookAndFeel.textOverride, "2.0%");
    EXPECT_TRUE (container.knob1->lookAndFeel.textOverride.isEmpty());
}

TEST_F (MutableContainerTest, RightClickOffersTheRowUnderTheMouseWithItsMapping)
{
    showRows ({ { container.slider1.get(), 1 }, { container.slider2.get(), 1 } });

    // y = 150 lies in the second of two 100-pixel rows, so the entry is the Scaled descriptor,
    // tied to the second parameter in the container's list.
    container.mouseDown (mouseEvent (container, { 10.0f, 150.0f }, true));
    ASSERT_EQ (delegate.requests.size(), 1u);
    const auto& entry = delegate.requests[0].at (0);
    EXPECT_EQ (entry.caption, "Scaled");
    EXPECT_EQ (entry.parameter, parameters.shifterMix);
    EXPECT_TRUE (entry.hasCustomMapping);
    EXPECT_EQ (entry.fromNormalised, &halfRange);
    EXPECT_FLOAT_EQ (entry.rangeEnd, 10.0f);
    EXPECT_EQ (entry.unitText, "%");

    container.pageKey = "Pitch"; // no descriptors under this key
    container.mouseDown (mouseEvent (container, { 10.0f, 10.0f }, true));
    // The count stays at 1: a page key with no descriptors adds no request.
    EXPECT_EQ (delegate.requests.size(), 1u);
}

TEST_F (MutableContainerTest, PlainValuesFromTheTreeAreMappedByTheirPlaceInTheParametersRange)
{
    // The tree's listeners receive plain values (-9 dB of -30..12 dB here); the display range maps
    // the parameter's 0..1 position, so -9 dB shows as the middle of the display's 0..1.
    MutableContainer gain { { parameters.inputGain, parameters.shifterMix, parameters.freeze }, "Gain" };
    gain.descriptorMap = &descriptors;
    gain.attach (state);
    gain.rows.push_back (std::make_unique<MutableRow> (MutableRow { gain.slider1.get(), 1 }));

    setPlainValue (parameters.inputGain, -9.0f);
    gain.refresh();
    // Worked: (-9 - (-30)) / (12 - (-30)) = 21 / 42 = 0.5, shown as "0.5 dB".
    EXPECT_EQ (gain.slider1->lookAndFeel.textOverride, "0.5 dB");
}
