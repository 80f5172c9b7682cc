/*
 * Tests Page, which lays out sections in rows from their width and height units, makes each
 * section its child, and finds the section that hosts a parameter index for a container.
 */
#include "layout/Page.h"
#include "../browser/BrowserTestSupport.h"
#include "LayoutTestSupport.h"
#include "layout/Section.h"

#include <memory>

namespace
{
using PageTest = EditorTest;

std::unique_ptr<Section> oneCellSection (int parameterIndex, const std::string& title)
{
    // Builds a section with one column holding one cell for the given parameter index.
    return std::make_unique<Section> (std::vector<SectionColumn> { { { { parameterIndex, 1.0f, 0.0f, 1.0f, {} } }, 1.0f } }, title, 0xff808080);
}
} // namespace

TEST_F (PageTest, OneRowSplitsTheWidthByUnitsWithFloatAccumulationTruncatedPerSection)
{
    auto a = oneCellSection (0, "A");
    auto b = oneCellSection (1, "B");
    auto c = oneCellSection (2, "C");
    auto d = oneCellSection (3, "D");
    // The second value of each entry is the width units, which sum to 24.
    Page page ({ { a.get(), 6.0f, 0, 1.0f, 0 }, { b.get(), 13.0f, 0, 1.0f, 0 }, { c.get(), 3.0f, 0, 1.0f, 0 }, { d.get(), 2.0f, 0, 1.0f, 0 } }, "");

    EXPECT_FLOAT_EQ (page.totalWidthUnits, 24.0f);
    EXPECT_FLOAT_EQ (page.totalHeightUnits, 1.0f);
    EXPECT_TRUE (a->isVisible());
    EXPECT_EQ (a->getParentComponent(), &page);

    page.setSize (692, 297);

    // 692 / 24 is about 28.83 pixels per unit. x accumulates as a float and each width is
    // truncated: a is 173 (6 units), b starts at 173 and is 374 (374.83), c starts at 547 and is
    // 86 (86.5), d starts at 634 and is 57 (57.67), so the last pixel column stays empty.
    EXPECT_EQ (a->getBounds(), juce::Rectangle<int> (0, 0, 173, 297));
    EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (173, 0, 374, 297));
    EXPECT_EQ (c->getBounds(), juce::Rectangle<int> (547, 0, 86, 297));
    EXPECT_EQ (d->getBounds(), juce::Rectangle<int> (634, 0, 57, 297));
}

TEST_F (PageTest, SecondRowStartsBelowItsAnchorAtTheAnchorsX)
{
    auto a = oneCellSection (0, "A");
    auto b = oneCellSection (1, "B");
    auto c = oneCellSection (2, "C");
    // Row 0: a (1 unit), b (1 unit), height min (2, 1) = 1; row 1: c under b, height 1.
    Page page ({ { a.get(), 1.0f, 0, 2.0f, 0 }, { b.get(), 1.0f, 0, 1.0f, 0 }, { c.get(), 1.0f, 1, 1.0f, 1 } }, "two rows");

    EXPECT_FLOAT_EQ (page.totalWidthUnits, 2.0f);
    EXPECT_FLOAT_EQ (page.totalHeightUnits, 2.0f);

    // 200 by 100 over 2 by 2 units gives 100 by 50 per unit, so b starts at x 100 and c sits 50
    // below it at the same x.
    page.setSize (200, 100);

    EXPECT_EQ (b->getBounds(), juce::Rectangle<int> (100, 0, 100, 50));
    EXPECT_EQ (c->getBounds(), juce::Rectangle<int> (100, 50, 100, 50));
}

TEST_F (PageTest, PlacesAContainerInTheFirstSectionThatHostsItsIndex)
{
    auto a = oneCellSection (4, "A");
    auto b = oneCellSection (4, "B");
    Page page ({ { a.get(), 1.0f, 0, 1.0f, 0 }, { b.get(), 1.0f, 0, 1.0f, 0 } }, "");
    StubContainer container;

    // Both sections host index 4; the first in order wins and becomes the container's parent. An
    // unhosted index returns null and adds no section.
    EXPECT_EQ (page.placeContainer (4, &container), a.get());
    EXPECT_EQ (container.getParentComponent(), a.get());
    EXPECT_EQ (page.placeContainer (5, &container), nullptr);
    EXPECT_EQ (page.getSections().size(), 2u);
}

TEST_F (PageTest, AnEmptyPageLaysOutNothing)
{
    Page page ({}, "empty");
    // Zero width units leave nothing to place.
    page.setSize (100, 100);
    EXPECT_FLOAT_EQ (page.totalWidthUnits, 0.0f);
    EXPECT_TRUE (page.getSections().empty());
}
