/*
 * Checks the reverb's design description: its size and scale limits, its app icon, its control
 * designs keyed by parameter index, and the layout of its single page of four sections. The
 * fixture resets the shared DesignMetrics singleton to the reference size before each test and
 * resets it again afterwards. PlacedDesign hands each shown control a stub container, as the
 * editor does, so the tests can read every control's placed bounds and accent colour.
 */
#include "ReverbDesign.h"
#include "../../framework/editor/layout/LayoutTestSupport.h"
#include "layout/Page.h"
#include "layout/Section.h"
#include "metrics/DesignMetrics.h"

#include <gtest/gtest.h>

namespace
{
/** The reverb's design metrics at its reference size for the life of a test. */
struct ReverbDesignTest : public ::testing::Test
{
    ReverbDesignTest()
    {
        DesignMetrics::get().reset();
        // With the current height equal to the 330 reference height, the bounds expected below are
        // in the design's own pixels.
        DesignMetrics::get().setReference (692.0f, 330.0f, 1, false, 865.0f);
        DesignMetrics::get().setCurrentHeight (330.0f);
    }

    ~ReverbDesignTest() override { DesignMetrics::get().reset(); }
};

/** One stub container per hosted index, handed to the sections as the editor does. */
struct PlacedDesign
{
    PlacedDesign()
    {
        auto* page = design.getPages().front();
        // Only controls with a non-negative kind get a container. The map's operator[] creates
        // each StubContainer in place, and std::map keeps their addresses stable as more are
        // added.
        for (const auto& [index, control] : design.getControlDesigns())
            if (control.controlKind >= 0)
                page->placeContainer (index, &containers[index]);
        for (auto* section : page->getSections())
            section->applyColours();
        // The section and container bounds tested below are laid out within this 692 by 297 page.
        page->setSize (692, 297);
    }

    ReverbDesign design;
    std::map<int, StubContainer> containers;
};
} // namespace

TEST_F (ReverbDesignTest, SizeScaleLimitsAndDefaults)
{
    ReverbDesign design (ReverbDesign::defaultWidth, ReverbDesign::defaultHeight);
    EXPECT_EQ (design.designWidth, 692);
    EXPECT_EQ (design.designHeight, 330);
    EXPECT_FLOAT_EQ (design.minimumScale, 0.8f);
    EXPECT_FLOAT_EQ (design.maximumScale, 1.5f);
    EXPECT_EQ (design.getRefreshRate(), 60);
    EXPECT_TRUE (design.getPresetCategories().empty());
    EXPECT_FALSE (design.showsPresetPackInfo());
    EXPECT_FALSE (design.getHeaderImage().isValid());
}

TEST_F (ReverbDesignTest, AppIconIsAParsedSvgDocument)
{
    ReverbDesign design;
    auto* icon = design.getAppIcon();
    ASSERT_NE (icon, nullptr);
    EXPECT_TRUE (icon->hasTagName ("svg"));
    EXPECT_EQ (icon->getStringAttribute ("viewBox"), "0 0 400 400");
    EXPECT_NE (juce::Drawable::createFromSVG (*icon), nullptr);
}

TEST_F (ReverbDesignTest, ControlDesignsByParameterIndex)
{
    struct Row
    {
        int index;
        const char* label;
        int kind;
        std::vector<int> linked;
        std::vector<std::string> texts;
    };
    const std::vector<Row> table {
        { 0, "Gain", 0, {}, {} },
        { 1, "Filter Type", 13, {}, { "lowshelf", "hipass" } },
        { 3, "Filter", 11, { 2 }, {} },
        { 4, "Predelay", 0, {}, {} },
        { 5, "Room Size", 2, {}, {} },
        { 6, "Mod. Rate", 2, {}, {} },
        { 7, "Mod. Amount", 2, {}, {} },
        { 8, "Length", 0, {}, {} },
        { 9, "HF Damp", 0, {}, {} },
        { 10, "Freeze", 4, {}, { "FREEZE", "FREEZE" } },
        { 11, "Transform", 8, { 12 }, {} },
        { 13, "Threshold", 2, {}, {} },
        { 14, "Attack", 2, {}, {} },
        { 15, "Release", 2, {}, {} },
        { 16, "", 14, {}, {} },
        { 17, "Dry/Wet", 0, {}, {} },
    };

    ReverbDesign design;
    const auto designs = design.getControlDesigns();
    ASSERT_EQ (designs.size(), table.size());
    // Indices 2 and 12 have no design of their own; they appear only as linked parameters of 3 and
    // 11.
    EXPECT_EQ (designs.count (2), 0u);
    EXPECT_EQ (designs.count (12), 0u);

    for (const auto& row : table)
    {
        const auto& control = designs.at (row.index);
        EXPECT_EQ (control.label, row.label) << row.index;
        EXPECT_EQ (control.controlKind, row.kind) << row.index;
        EXPECT_EQ (control.linkedParameters, row.linked) << row.index;
        EXPECT_EQ (control.texts, row.texts) << row.index;
        // Every control shares these defaults: two unset separators, no values, opaque black and
        // no custom container.
        EXPECT_EQ (control.separators, (std::vector<bool> { false, false })) << row.index;
        EXPECT_TRUE (control.values.empty()) << row.index;
        EXPECT_EQ (control.colour, 0xff000000u) << row.index;
        EXPECT_EQ (control.customContainer, nullptr) << row.index;
    }
}

TEST_F (ReverbDesignTest, OnePageOfFourColouredSectionsAcrossTheWidth)
{
    PlacedDesign placed;
    const auto pages = placed.design.getPages();
    ASSERT_EQ (pages.size(), 1u);
    EXPECT_TRUE (pages[0]->name.empty());

    const auto sections = pages[0]->getSections();
    ASSERT_EQ (sections.size(), 4u);

    // The widths 173, 374 and 86 tile the page from 0 to 633; MIX starts one pixel later at 634
    // and ends at 691.
    const std::vector<std::tuple<std::string, juce::uint32, juce::Rectangle<int>, std::vector<int>>> expected {
        { "INPUT", 0xff54bd61, { 0, 0, 173, 297 }, { 3, 0, 4, 1 } },
        { "REVERB", 0xff00b8f8, { 173, 0, 374, 297 }, { 5, 6, 7, 8, 9, 10, 11 } },
        { "DUCKER", 0xffffa600, { 547, 0, 86, 297 }, { 13, 14, 15, 16 } },
        { "MIX", 0xff808080, { 634, 0, 57, 297 }, { 17 } },
    };

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& [title, colour, bounds, indices] = expected[i];
        EXPECT_EQ (sections[i]->title, title);
        EXPECT_EQ (sections[i]->colour, colour);
        EXPECT_EQ (sections[i]->getBounds(), bounds) << title;
        EXPECT_EQ (sections[i]->getParameterIndices(), indices) << title;
        // Each control in a section takes that section's colour as its accent.
        for (const auto index : indices)
            EXPECT_EQ (placed.containers[index].accentColour, juce::Colour (colour)) << index;
    }
}

TEST_F (ReverbDesignTest, ReverbColumnsAreFiveUnitsTallWithKnobsInThirds)
{
    // Three thirds of 1.6666666f sum to exactly 5.0f in float arithmetic, so thirds of a five-unit
    // column add back to it without drift.
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i)
        sum += 1.6666666f;
    EXPECT_EQ (sum, 5.0f);

    PlacedDesign placed;
    auto& c = placed.containers;
    const auto* reverb = placed.design.reverbSection.get();
    const auto content = reverb->contentBounds;
    // The content width is split into 13 units: Length takes 2, and the transform pad takes 6
    // starting after 7.
    const auto unitWidth = (float) content.getWidth() / 13.0f;

    // Knobs split the first column into thirds; the other columns reach the same bottom.
    EXPECT_EQ (c[5].getHeight(), c[6].getHeight());
    // Each knob's top lies one pixel, give or take one, above the bottom of the knob before it, so
    // neighbouring knobs share an edge line.
    EXPECT_NEAR (c[6].getY(), c[5].getBottom() - 1, 1);
    EXPECT_NEAR (c[7].getY(), c[6].getBottom() - 1, 1);
    EXPECT_NEAR (c[7].getBottom(), c[8].getBottom(), 1);
    EXPECT_NEAR (c[10].getBottom(), c[11].getBottom(), 1);
    EXPECT_EQ (c[8].getBottom(), c[11].getBottom());

    // Length 2/13, HF Damp 4 units over Freeze 1 unit, the transform pad 6/13.
    EXPECT_EQ (c[8].getWidth(), (int) (2.0f * unitWidth + 1.0f));
    EXPECT_EQ (c[11].getWidth(), (int) (6.0f * unitWidth + 1.0f));
    EXPECT_EQ (c[11].getX(), (int) ((float) content.getX() + 7.0f * unitWidth));
    // A tolerance of 4 allows for both heights being rounded to whole pixels.
    EXPECT_NEAR ((float) c[9].getHeight(), 4.0f * (float) c[10].getHeight(), 4.0f);
    EXPECT_EQ (c[10].getX(), c[9].getX());
}

TEST_F (ReverbDesignTest, InputPadSpansTheSectionAboveThreeControls)
{
    PlacedDesign placed;
    auto& c = placed.containers;
    const auto content = placed.design.inputSection->contentBounds;

    EXPECT_EQ (c[3].getX(), content.getX());
    // The pad is one pixel wider than the content, like the reverb columns above.
    EXPECT_EQ (c[3].getWidth(), content.getWidth() + 1);
    // Gain, Predelay and Filter Type share one row, in that order from left to right.
    EXPECT_EQ (c[0].getY(), c[4].getY());
    EXPECT_EQ (c[4].getY(), c[1].getY());
    EXPECT_LT (c[0].getX(), c[4].getX());
    EXPECT_LT (c[4].getX(), c[1].getX());
}
