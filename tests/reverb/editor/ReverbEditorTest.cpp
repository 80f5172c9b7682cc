/*
 * Checks a ReverbEditor built on the fixture's processor without a window. It covers the opening
 * size and limits, the shared DesignMetrics the first opening sets, which parameters get
 * containers and in which sections, per-control adjustments, and how the filter pad tracks the
 * filter type. It also checks overlay geometry at several sizes, painting and the right-click
 * control editor. Each test builds its own editor. DesignMetrics is process-wide, so the reopening
 * test checks when an opening rewrites it.
 */
#include "EditorTestFixture.h"

#include "ReverbEditor.h"
#include "browser/PresetBrowser.h"
#include "containers/RadioContainer.h"
#include "containers/XYControlContainer.h"
#include "controleditor/ControlEditorOverlay.h"
#include "design/PluginDesign.h"
#include "header/PluginHeader.h"
#include "layout/Page.h"
#include "layout/PageSelector.h"
#include "layout/Section.h"

#include <set>

namespace
{
// Copies the keys of editor.containers into an ordered set, so a test can compare every index at
// once regardless of the map's order.
std::set<int> containerIndices (const Editor& editor)
{
    std::set<int> indices;
    for (const auto& entry : editor.containers)
        indices.insert (entry.first);
    return indices;
}

/** Whether a label draws its whole text: laid out as JUCE's label lays it out, which puts "..."
    in place of what does not fit even squeezed. */
bool drawsWholeText (juce::Label& label)
{
    // Rebuilds the label's text area and font the way its look-and-feel does: the look-and-feel's
    // border subtracted from the local bounds, so the layout below matches what painting would
    // produce.
    const auto area = label.getLookAndFeel().getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    const auto font = label.getLookAndFeel().getLabelFont (label);
    juce::GlyphArrangement glyphs;
    // The line count is how many font heights fit in the area, at least 1; for example, a 30-pixel
    // area with a 14-pixel font allows 2 lines. Text that still does not fit at the label's
    // minimum horizontal scale is cut and ends in an ellipsis.
    glyphs.addFittedText (font, label.getText(), (float) area.getX(), (float) area.getY(), (float) area.getWidth(), (float) area.getHeight(), label.getJustificationType(), juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())), label.getMinimumHorizontalScale());

    juce::String drawn;
    // Collects the laid-out string glyph by glyph, so an ellipsis shows up as characters the
    // label's own text lacks.
    for (const auto& glyph : glyphs)
        drawn << juce::String::charToString (glyph.getCharacter());

    // The label's text is trimmed before comparing, so spaces at its ends are not counted as lost.
    return drawn == label.getText().trim();
}

FilterView& filterView (Editor& editor)
{
    // The dynamic_cast on a reference throws std::bad_cast when the container at the filter pad
    // index is not a FilterContainer, failing the test instead of reading through a wrong type.
    return *dynamic_cast<FilterContainer&> (*editor.getContainer (ReverbEditor::filterPadIndex)).view;
}
} // namespace

using ReverbEditorTest = EditorFixture;

TEST_F (ReverbEditorTest, OpensWithTheDesignsLimitsAspectAndFirstOpeningMetrics)
{
    ReverbEditor editor (*processor);

    const auto width = expectedInitialWidth();
    EXPECT_EQ (editor.getWidth(), width);
    // The height follows the 692 by 330 aspect and is truncated to an int; at a width of 692 it
    // comes to exactly 330.
    EXPECT_EQ (editor.getHeight(), (int) ((float) width * 330.0f / 692.0f));

    auto* constrainer = editor.getConstrainer();
    EXPECT_EQ (constrainer->getMinimumWidth(), 553);
    EXPECT_EQ (constrainer->getMinimumHeight(), 264);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1038);
    EXPECT_EQ (constrainer->getMaximumHeight(), 495);
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 692.0 / 330.0, 1e-4);

    // The first opening sets the reference height to the untruncated float height and derives the
    // header from it: at h = 330 the header is 35 × 330 / 360 ≈ 32.08.
    const auto h = (float) width * 330.0f / 692.0f;
    const auto& metrics = DesignMetrics::get();
    EXPECT_FLOAT_EQ (metrics.referenceHeight, h);
    EXPECT_FLOAT_EQ (metrics.headerHeight, 35.0f * h / 360.0f);
    // This design has no page selector or bottom bar, so both heights are zero and the selector
    // stays hidden.
    EXPECT_EQ (metrics.pageSelectorHeight, 0.0f);
    EXPECT_EQ (metrics.bottomBarHeight, 0.0f);
    // Opening marks the size as stored in the processor, which is what later openings read back.
    EXPECT_TRUE (processor->editorSizeStored);
    EXPECT_FALSE (editor.pageSelector->isVisible());
}

TEST_F (ReverbEditorTest, ReopeningKeepsTheUsersSizeAndLeavesTheMetricsAlone)
{
    {
        ReverbEditor editor (*processor);
        // The size set here is what the processor holds once this editor is gone, as the next two
        // checks show.
        editor.setSize (830, 396);
    }
    // Kept so it can be compared with what a never-opened processor's first opening produces
    // below.
    const auto reference = DesignMetrics::get().referenceHeight;
    EXPECT_FLOAT_EQ (processor->editorWidth, 830.0f);
    EXPECT_FLOAT_EQ (processor->editorHeight, 396.0f);

    // Overwriting the shared reference height makes any recomputation visible: reopening with a
    // stored size must leave 123 in place.
    DesignMetrics::get().referenceHeight = 123.0f;
    {
        ReverbEditor editor (*processor);
        EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 830, 396));
        EXPECT_EQ (DesignMetrics::get().referenceHeight, 123.0f);
    }

    // A second instance opened for the first time sets the metrics again.
    ReverbProcessor second;
    ReverbEditor editor (second);
    EXPECT_FLOAT_EQ (DesignMetrics::get().referenceHeight, reference);
}

TEST_F (ReverbEditorTest, EveryParameterWithAControlGetsAContainerInItsSection)
{
    ReverbEditor editor (*processor);

    // Indices 2 and 12 have no container of their own; they are the second axes of pads, edited
    // through the pad's container.
    EXPECT_EQ (containerIndices (editor), (std::set<int> { 0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17 }));

    // Index and section-title pairs spot-check where containers are placed; each checked
    // container's delegate must also be the editor itself.
    const std::pair<int, const char*> placements[] = { { 3, "INPUT" }, { 1, "INPUT" }, { 11, "REVERB" }, { 16, "DUCKER" }, { 17, "MIX" } };
    for (const auto& [index, title] : placements)
    {
        auto* section = dynamic_cast<Section*> (editor.getContainer (index)->getParentComponent());
        ASSERT_NE (section, nullptr) << index;
        EXPECT_EQ (section->title, title) << index;
        EXPECT_EQ (editor.getContainer (index)->delegate, &editor);
    }

    // The second axes of the pads take the colour of the pad's section.
    EXPECT_EQ (editor.design->controlDesigns[2].colour, 0xff54bd61u);
    EXPECT_EQ (editor.design->controlDesigns[12].colour, 0xff00b8f8u);
}

TEST_F (ReverbEditorTest, AdjustsTheControlsTheDesignCannotDescribe)
{
    ReverbEditor editor (*processor);

    // The radio container at index 1 must draw its glyph, a setting the editor applies on top of
    // the design.
    EXPECT_TRUE (dynamic_cast<RadioContainer&> (*editor.getContainer (1)).lookAndFeel.drawGlyph);

    // Index 10 is Freeze: its caption is flagged off, hidden, and takes no height.
    auto& freeze = *editor.getContainer (10);
    EXPECT_FALSE (freeze.captionVisible);
    EXPECT_FALSE (freeze.caption->isVisible());
    EXPECT_EQ (freeze.getCaptionHeight(), 0.0f);

    // Index 9 drops only its bottom margin; the other three margins stay.
    auto& hfDamp = *editor.getContainer (9);
    EXPECT_FALSE (hfDamp.bottomMargin);
    EXPECT_TRUE (hfDamp.leftMargin && hfDamp.rightMargin && hfDamp.topMargin);

    for (const auto& [index, container] : editor.containers)
    {
        if (index == 10)
            continue;

        EXPECT_TRUE (container->captionVisible) << index;
        // Every other container keeps its caption; the bottom margin is expected off at index 9
        // only and on everywhere else.
        EXPECT_EQ (container->bottomMargin, index != 9) << index;
    }
}

TEST_F (ReverbEditorTest, TheFilterPadFollowsTheFilterType)
{
    // The plain value is set before any editor exists, so the check below sees what the editor
    // reads when it is constructed.
    setPlain ("InputFilterType", 1.0f);
    processor->parameters.copyState(); // the tree's value follows the parameter
    {
        ReverbEditor editor (*processor);
        EXPECT_EQ (filterView (editor).filterType.load(), 1);
    }

    setPlain ("InputFilterType", 0.0f);
    processor->parameters.copyState();
    ReverbEditor editor (*processor);
    auto& view = filterView (editor);
    // A plain 1 shows as view type 1, and a plain 0 shows as view type 5.
    EXPECT_EQ (view.filterType.load(), 5);

    // These values go straight to parameterChanged: 0.5 and up map to type 1 and anything below to
    // type 5, so 0.49 already gives 5.
    const std::pair<float, int> cases[] = { { 0.5f, 1 }, { 0.49f, 5 }, { 1.0f, 1 }, { 0.0f, 5 } };
    for (const auto& [value, type] : cases)
    {
        editor.parameterChanged ("InputFilterType", value);
        EXPECT_EQ (view.filterType.load(), type) << value;
    }

    // A host change reaches the view through the tree's listener.
    setPlain ("InputFilterType", 1.0f);
    // No direct call here: the tree's listener must have forwarded the change to the editor.
    EXPECT_EQ (view.filterType.load(), 1);
    // A different parameter ID must leave the view's type unchanged.
    editor.parameterChanged ("InputFilterTypeX", 0.0f);
    EXPECT_EQ (view.filterType.load(), 1);
}

TEST_F (ReverbEditorTest, OverlaysStartBelowTheRoundedHeaderAndReachTheBottom)
{
    ReverbEditor editor (*processor);

    for (const auto& size : { juce::Point<int> (692, 330), juce::Point<int> (900, 429), juce::Point<int> (553, 264) })
    {
        editor.setSize (size.x, size.y);
        // Since opening set headerHeight to 35/360 of the reference, headerH comes to size.y × 35
        // / 360: 429 gives 41.71 and 264 gives 25.67.
        const auto headerH = (float) size.y / DesignMetrics::get().referenceHeight * DesignMetrics::get().headerHeight;

        // The header's height is truncated (41 at 900 × 429), so the header ends at or before
        // headerH.
        EXPECT_EQ (editor.header->getBounds(), juce::Rectangle<int> (0, 0, size.x, (int) headerH));
        // Overlays round instead. At 900 × 429 they start at y 42 and are 387 high; at 553 × 264
        // they start at 26 and are 238 high, so 42 + 387 and 26 + 238 both reach the bottom edge.
        const juce::Rectangle<int> overlay (0, juce::roundToInt (headerH), size.x, juce::roundToInt ((float) size.y - headerH));
        EXPECT_EQ (editor.controlEditor->getBounds(), overlay);
        EXPECT_EQ (editor.header->presetBrowser->getBounds(), overlay);
        EXPECT_EQ (editor.header->overlaysManager->aboutOverlay->getBounds(), overlay);
        // The page truncates both values, so at 553 × 264 it starts at 25 and is 238 high.
        EXPECT_EQ (editor.design->pages[0]->getBounds(), juce::Rectangle<int> (0, (int) headerH, size.x, (int) ((float) size.y - headerH)));
        // The metrics' current height tracks each resize.
        EXPECT_EQ (DesignMetrics::get().currentHeight, (float) size.y);
    }
    // Resizing alone must not reveal either overlay.
    EXPECT_FALSE (editor.controlEditor->isVisible());
    EXPECT_FALSE (editor.header->presetBrowser->isVisible());
}

TEST_F (ReverbEditorTest, PaintsTheBackgroundAndShowsTheDefaultPresetName)
{
    ReverbEditor editor (*processor);
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    {
        juce::Graphics g (image);
        editor.paint (g);
    }
    // A pixel two rows above the bottom edge, near the left, must carry the background colour the
    // editor paints.
    EXPECT_EQ (image.getPixelAt (5, editor.getHeight() - 2), juce::Colour (0xff1d1d1d));
    EXPECT_EQ (editor.header->presetNameButton->getButtonText(), "DEFAULT");
}

TEST_F (ReverbEditorTest, ARightClickOpensTheControlEditorForHostParametersOnly)
{
    ReverbEditor editor (*processor);
    auto& list = *processor->getKernel()->parameterList;

    // An entry with no parameter, like a meter's, must not open the control editor.
    editor.showControlEditor ({ ControlEditorEntry ("METER", nullptr) });
    EXPECT_FALSE (editor.controlEditor->isVisible());

    auto& pad = *editor.getContainer (ReverbEditor::filterPadIndex);
    const auto centre = pad.getLocalBounds().getCentre().toFloat();
    // A synthetic right-button press at the pad's centre is handed straight to the pad without a
    // window. The pressure, orientation, rotation and tilt arguments are zero and the click count
    // is 1.
    pad.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), centre, juce::ModifierKeys::rightButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &pad, &pad, juce::Time::getCurrentTime(), centre, juce::Time::getCurrentTime(), 1, false));
    EXPECT_TRUE (editor.controlEditor->isVisible());
    // The filter pad edits two host parameters, listed with 3 first and then 2.
    ASSERT_EQ (editor.controlEditor->entries.size(), 2u);
    EXPECT_EQ (editor.controlEditor->entries[0].entry.parameter, list.getParameter (3));
    EXPECT_EQ (editor.controlEditor->entries[1].entry.parameter, list.getParameter (2));
}

// A knob's control editor row is the narrowest (a sixth of it for the unit): down to the smallest
// window every unit shows whole, and from the reference size up with JUCE's own insets, as always.
TEST_F (ReverbEditorTest, TheControlEditorShowsEveryUnitWholeAtEverySize)
{
    ReverbEditor editor (*processor);
    const auto& list = *processor->getKernel()->parameterList;
    // Read from the constrainer and pinned to 553 × 264, so the loop's first size is the real
    // minimum.
    const juce::Point<int> smallest (editor.getConstrainer()->getMinimumWidth(), editor.getConstrainer()->getMinimumHeight());
    ASSERT_EQ (smallest, juce::Point<int> (553, 264));

    for (const auto& size : { smallest, juce::Point<int> (692, 330), juce::Point<int> (900, 429) })
    {
        editor.setSize (size.x, size.y);

        for (auto* parameter : list.ordered)
        {
            editor.showControlEditor ({ ControlEditorEntry ("UNIT", parameter) });
            auto& unit = editor.controlEditor->rows[0]->unitLabel;

            // Parameters whose editor does not open, or that have no unit, have nothing to check.
            if (! editor.controlEditor->isVisible() || unit.getText().isEmpty())
                continue;

            EXPECT_TRUE (drawsWholeText (unit)) << parameter->parameterID << " (" << unit.getText() << ") at " << size.x << " x " << size.y;

            if (size.x >= 692)
            {
                // From the reference width up, the unit label must keep a default juce::Label's
                // border; only smaller windows may shrink it.
                EXPECT_EQ (unit.getBorderSize(), juce::Label().getBorderSize()) << parameter->parameterID;
            }
        }
    }
}
