/*
 * Tests Section, which shows an upper-cased title and lays its parameter cells out in weighted
 * columns beneath it, with optional alternates, a title toggle and a title LED. Containers are
 * handed in by parameter index with addContainer; applyColours gives them the section colour, and
 * setSize places them. The tests check the indices a section reports, the bounds of every cell at
 * the reference size, and what the frame paints.
 */
#include "layout/Section.h"
#include "../browser/BrowserTestSupport.h"
#include "LayoutTestSupport.h"
#include "Parameter.h"
#include "containers/MeterContainers.h"
#include "containers/OnOffContainer.h"
#include "metrics/DesignMetrics.h"

#include <memory>

namespace
{
using SectionTest = EditorTest;

// Makes a cell from a parameter index, height, gap, span and alternate indices; the defaults give
// one plain cell.
SectionCell cell (int index, float height = 1.0f, float gap = 0.0f, float span = 1.0f, std::vector<int> alternates = {})
{
    return { index, height, gap, span, std::move (alternates) };
}

/** The reverb's input panel: a pad over three columns on top, three controls below. */
struct InputSection
{
    // The first column holds the pad, spanning three columns, above control 0; the other two
    // columns each hold one control after a one-unit gap, which puts them in the bottom row under
    // the pad.
    InputSection()
        : section ({ { { cell (3, 1.0f, 0.0f, 3.0f), cell (0) }, 1.0f }, { { cell (4, 1.0f, 1.0f) }, 1.0f }, { { cell (1, 1.0f, 1.0f) }, 1.0f } }, "Input", 0xff54bd61)
    {
        for (auto index : { 0, 1, 3, 4 })
            section.addContainer (index, &containers[index]);
    }

    // Declared before section so the containers outlive it.
    std::map<int, StubContainer> containers;
    Section section;
};
} // namespace

TEST_F (SectionTest, TitleIsUpperCasedCentredAndInTheSectionColour)
{
    InputSection input;
    EXPECT_EQ (input.section.title, "INPUT");
    EXPECT_EQ (input.section.titleLabel->getText(), "INPUT");
    EXPECT_EQ (input.section.titleLabel->findColour (juce::Label::textColourId), juce::Colour (0xff54bd61));
    EXPECT_EQ (input.section.titleLabel->getJustificationType(), juce::Justification::centred);
    // Indices come column by column, top to bottom: 3 and 0, then 4, then 1.
    EXPECT_EQ (input.section.getParameterIndices(), (std::vector<int> { 3, 0, 4, 1 }));
}

TEST_F (SectionTest, CellsFillWeightedColumnsBelowTheTitleAndTouchTheirNeighbours)
{
    InputSection input;
    input.section.setSize (173, 297);

    // Margins at the reference size: 1.82 → 1 pixel top and bottom, 3 left and right.
    EXPECT_EQ (input.section.contentBounds, juce::Rectangle<int> (3, 1, 167, 295));
    // The title row is the app font height times 1.5 times 1.1, and its label takes the full
    // content width.
    const auto titleHeight = getAppFont().getHeight() * 1.5f * 1.1f;
    EXPECT_FLOAT_EQ (input.section.titleHeight, titleHeight);
    EXPECT_EQ (input.section.titleLabel->getBounds(), juce::Rectangle<int> (3, 1, 167, (int) titleHeight));

    const auto pad = input.containers[3].getBounds();
    const auto gain = input.containers[0].getBounds();
    const auto preDelay = input.containers[4].getBounds();
    const auto type = input.containers[1].getBounds();

    // The pad spans the three columns (one pixel more, so neighbours meet).
    EXPECT_EQ (pad.getX(), 3);
    EXPECT_EQ (pad.getY(), (int) (1.0f + titleHeight));
    // Width 168 is the 167-pixel content width plus one.
    EXPECT_EQ (pad.getWidth(), 168);

    // The bottom row: thirds of the content width, starting where the pad ends (overlap of at most one pixel).
    for (const auto& bottom : { gain, preDelay, type })
    {
        EXPECT_EQ (bottom.getY(), gain.getY());
        EXPECT_LE (bottom.getY(), pad.getBottom());
        EXPECT_GE (bottom.getY(), pad.getBottom() - 1);
        EXPECT_EQ (bottom.getHeight(), pad.getHeight());
        // Each third is 167 / 3 = 55.67, plus one and truncated to 56; x positions truncate 3 +
        // 55.67 to 58 and 3 + 111.33 to 114.
        EXPECT_EQ (bottom.getWidth(), (int) (167.0f / 3.0f + 1.0f));
    }
    EXPECT_EQ (gain.getX(), 3);
    EXPECT_EQ (preDelay.getX(), (int) (3.0f + 167.0f / 3.0f));
    EXPECT_EQ (type.getX(), (int) (3.0f + 2.0f * 167.0f / 3.0f));
    EXPECT_GE (gain.getRight(), preDelay.getX());
    EXPECT_GE (gain.getBottom(), 1 + 295 - 1);
}

TEST_F (SectionTest, HiddenTitleGivesTheCellsTheWholeContentHeight)
{
    StubContainer only;
    Section section ({ { { cell (7) }, 1.0f } }, "Mix", 0xff808080);
    section.hideTitle = true;
    section.addContainer (7, &only);
    section.setSize (57, 297);

    EXPECT_FLOAT_EQ (section.titleHeight, 0.0f);
    // The content area is 51 by 295 at (3, 1); the lone cell gets one extra pixel each way, 52 by
    // 296.
    EXPECT_EQ (only.getBounds(), juce::Rectangle<int> (3, 1, 52, 296));
}

TEST_F (SectionTest, ColoursEveryCellAndHidesAlternatesAtTheCellsBounds)
{
    StubContainer main;
    StubContainer alternate;
    Section section ({ { { cell (2, 1.0f, 0.0f, 1.0f, { 5 }) }, 1.0f } }, "Ducker", 0xffffa600);
    // Alternates are listed after their main cell's index.
    EXPECT_EQ (section.getParameterIndices(), (std::vector<int> { 2, 5 }));

    section.addContainer (2, &main);
    section.addContainer (5, &alternate);
    // A null container is not stored.
    section.addContainer (9, nullptr);
    section.applyColours();
    section.setSize (86, 297);

    EXPECT_EQ (main.accentColour, juce::Colour (0xffffa600));
    EXPECT_EQ (alternate.accentColour, juce::Colour (0xffffa600));
    EXPECT_TRUE (main.isVisible());
    EXPECT_FALSE (alternate.isVisible());
    // The alternate is coloured and given the main cell's bounds, but kept hidden.
    EXPECT_EQ (alternate.getBounds(), main.getBounds());
    EXPECT_EQ (section.containers.count (9), 0u);
}

TEST_F (SectionTest, ACellWithoutAContainerStaysEmpty)
{
    Section section ({ { { cell (1), cell (2) }, 1.0f } }, "Gaps", 0xff808080);
    StubContainer second;
    section.addContainer (2, &second);
    section.applyColours();
    section.setSize (100, 200);
    EXPECT_EQ (second.accentColour, juce::Colour (0xff808080));
    // The empty first cell keeps its space, so the second cell starts below the title row.
    EXPECT_GT (second.getY(), section.contentBounds.getY() + (int) section.titleHeight);
}

TEST_F (SectionTest, TitleToggleAndLedSitInTheTitleRowWithoutCaptions)
{
    Parameter toggleParameter (0, "DuckerOn", makeParameterSpec (0.0f, 1.0f, ParameterUnit::toggle), 0.0f);
    OnOffContainer toggle (&toggleParameter, "On", { "ON", "OFF" });
    LEDContainer led (nullptr, "Led");
    StubContainer knob;

    Section section ({ { { cell (2) }, 1.0f } }, "Ducker", 0xffffa600);
    section.titleToggleParameter = 0;
    section.titleLedParameter = 1;
    // The LED index is always listed, the toggle index only while titleToggleEnabled is set; both
    // come before the cell indices.
    EXPECT_EQ (section.getParameterIndices(), (std::vector<int> { 1, 2 }));
    section.titleToggleEnabled = true;
    EXPECT_EQ (section.getParameterIndices(), (std::vector<int> { 0, 1, 2 }));

    section.addContainer (0, &toggle);
    section.addContainer (1, &led);
    section.addContainer (2, &knob);
    section.applyColours();
    section.setSize (100, 200);

    EXPECT_EQ (section.titleToggle, &toggle);
    EXPECT_EQ (section.titleLed, &led);
    // Title controls are taken out of containers, leaving only the knob, and lose their captions.
    EXPECT_EQ (section.containers.size(), 1u);
    EXPECT_FALSE (toggle.captionVisible);
    EXPECT_FALSE (led.captionVisible);
    // The toggle draws a power glyph with no on-text, in the section colour.
    EXPECT_TRUE (toggle.lookAndFeel.powerGlyph);
    EXPECT_TRUE (toggle.lookAndFeel.drawGlyph);
    EXPECT_TRUE (toggle.lookAndFeel.onText.isEmpty());
    EXPECT_EQ (toggle.accentColour, juce::Colour (0xffffa600));

    const auto side = (int) section.titleHeight;
    // Both are squares of side titleHeight in the title row: the toggle at x 0, the LED against
    // the right edge at 100 less titleHeight.
    EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (0, 1, side, side));
    EXPECT_EQ (led.getBounds(), juce::Rectangle<int> ((int) (100.0f - section.titleHeight), 1, side, side));
}

TEST_F (SectionTest, FramePaintsAFadingGradientOfTheSectionColourInsideAOnePixelBorder)
{
    Section section ({ { { cell (0) }, 1.0f } }, "Reverb", 0xff00b8f8);
    section.setSize (100, 200);
    const auto image = render (section);

    // The outer pixel column is left clear; near the top the fill is the section colour at alpha
    // 0x36, and it fades to almost nothing near the bottom.
    EXPECT_EQ (image.getPixelAt (0, 100).getAlpha(), 0);
    EXPECT_TRUE (nearColour (image.getPixelAt (50, 1), juce::Colour (0xff00b8f8).withAlpha ((juce::uint8) 0x36)));
    EXPECT_LT (image.getPixelAt (50, 190).getAlpha(), 0x08);

    section.drawFrame = false;
    section.titleLabel->setVisible (false);
    // With the frame and the title both off, nothing is painted.
    EXPECT_EQ (render (section).getPixelAt (50, 100).getAlpha(), 0);
}
