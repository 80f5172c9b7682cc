/*
 * Checks how the editor builds and drives a two-page design. The fixture's open() hands the editor
 * a fresh TwoPageDesign and ContainerBuilder, starts listening, and keeps a typed pointer to the
 * design so tests can reach its pages. The tests cover the page selector band and the page layout
 * below the header. They check that the shown page is stored in processor->currentPage and that
 * visibility and switch rules follow parameter changes only at timer ticks and only while
 * listening. A table test then pins down isGroupDimmed's results for any and all modes.
 */
#include "EditorTestFixture.h"

#include "containers/ContainerBuilder.h"
#include "core/Editor.h"
#include "core/RuleEvaluation.h"
#include "design/PluginDesign.h"
#include "header/PluginHeader.h"
#include "layout/Page.h"
#include "layout/PageSelector.h"
#include "layout/Section.h"

namespace
{
// Builds a column with one cell per given parameter index, and the same fixed values in every
// cell's other fields.
SectionColumn column (std::vector<int> indices)
{
    SectionColumn result;
    for (auto index : indices)
        result.cells.push_back ({ index, 1.0f, 0.0f, 1.0f, {} });
    return result;
}

/** Two pages over the reverb's parameters. "Freeze" (index 10) undims "Room Size" (5); the input
    filter type (index 1) shows "Length" (8) for 0 and "HF Damp" (9) for 1. Rules name parameter
    indices, which differ from the host parameters' order in this product. */
class TwoPageDesign : public PluginDesign
{
public:
    // Each section lives alone on its own page. The first section's rule group reads parameter 10
    // with no listed values, acts on index 5, and is in any mode. The switch rule watches
    // parameter 1 and has groups {8} and {9}.
    TwoPageDesign() : PluginDesign (692, 330, 0.8f, 1.5f)
    {
        first = std::make_unique<Section> (std::vector<SectionColumn> { column ({ 0 }), column ({ 5 }) }, "FIRST", 0xff54bd61);
        second = std::make_unique<Section> (std::vector<SectionColumn> { column ({ 8 }), column ({ 9 }) }, "SECOND", 0xffffa600);
        first->ruleGroup = std::make_unique<VisibilityRuleGroup> (std::vector<VisibilityRule> { VisibilityRule (10, {}) }, std::vector<int> { 5 }, true);
        firstPage = std::make_unique<Page> (std::vector<PageEntry> { { first.get(), 1.0f, 0, 1.0f, 0 } }, "ONE");
        secondPage = std::make_unique<Page> (std::vector<PageEntry> { { second.get(), 1.0f, 0, 1.0f, 0 } }, "TWO");
        // A raw pointer, because getSwitchRules hands this same pointer to the editor.
        switchRule = new SwitchRule (1, { { 8 }, { 9 } });
    }

    // Pages are reset before sections because each PageEntry holds a raw pointer taken from
    // first.get() or second.get().
    ~TwoPageDesign() override
    {
        secondPage.reset();
        firstPage.reset();
        second.reset();
        first.reset();
    }

    std::vector<Page*> getPages() override { return { firstPage.get(), secondPage.get() }; }
    std::map<int, ControlDesign> getControlDesigns() override
    {
        // Only "Room Size" has the second flag set, which is why the first test expects container
        // 5's separators to be { false, true }.
        return { { 0, ControlDesign ("Gain", 0, {}, {}, { false, false }, {}) },
                 { 5, ControlDesign ("Room Size", 2, {}, {}, { false, true }, {}) },
                 { 8, ControlDesign ("Length", 0, {}, {}, { false, false }, {}) },
                 { 9, ControlDesign ("HF Damp", 0, {}, {}, { false, false }, {}) } };
    }
    std::vector<SwitchRule*> getSwitchRules() override { return { switchRule }; }

    std::unique_ptr<Section> first, second;
    std::unique_ptr<Page> firstPage, secondPage;
    SwitchRule* switchRule; // the editor deletes it
};

struct EditorPagesAndRulesTest : public EditorFixture
{
    // The editor takes the design and builder allocated here. It does not listen until
    // startListening is called; the third test relies on that.
    std::unique_ptr<Editor> open()
    {
        auto editor = std::make_unique<Editor> (*processor, new TwoPageDesign(), new ContainerBuilder());
        editor->startListening();
        design = dynamic_cast<TwoPageDesign*> (editor->design.get());
        return editor;
    }

    TwoPageDesign* design = nullptr;
};
} // namespace

TEST_F (EditorPagesAndRulesTest, TwoPagesGetTheSelectorBandAndRememberTheShownPage)
{
    // Set before the editor opens, so the editor starts on the second page.
    processor->currentPage = 1;
    auto editor = open();

    const auto& metrics = DesignMetrics::get();
    // The selector band is 25 units at a 360-unit reference height.
    EXPECT_FLOAT_EQ (metrics.pageSelectorHeight, 25.0f * metrics.referenceHeight / 360.0f);
    ASSERT_TRUE (editor->pageSelector->isVisible());
    EXPECT_EQ (editor->pageSelector->buttons.size(), 2u);
    EXPECT_FALSE (design->firstPage->isVisible());
    EXPECT_TRUE (design->secondPage->isVisible());

    editor->setSize (692, 330);
    // Every metric scales by s. For example, selectorH = 330 / ref × 25 × ref / 360 ≈ 22.9, which
    // the int cast makes 22.
    const auto s = 330.0f / metrics.referenceHeight;
    const auto headerH = s * metrics.headerHeight;
    const auto selectorH = s * metrics.pageSelectorHeight;
    // The selector spans the full width directly under the header. The page takes all the height
    // that is left below both.
    EXPECT_EQ (editor->pageSelector->getBounds(), juce::Rectangle<int> (0, (int) headerH, 692, (int) selectorH));
    EXPECT_EQ (design->firstPage->getBounds(), juce::Rectangle<int> (0, (int) (selectorH + headerH), 692, (int) (330.0f - headerH - selectorH)));

    // Selecting a page swaps which page is visible and writes the index back to the processor.
    editor->pageSelected (0);
    EXPECT_TRUE (design->firstPage->isVisible());
    EXPECT_FALSE (design->secondPage->isVisible());
    EXPECT_EQ (processor->currentPage, 0);
    EXPECT_EQ (editor->getContainer (5)->separators, (std::vector<bool> { false, true }));
}

TEST_F (EditorPagesAndRulesTest, VisibilityRulesDimAtTheNextTickByParameterIndex)
{
    // Set before opening, so the editor starts with "Room Size" dimmed.
    setPlain ("Freeze", 0.0f);
    auto editor = open();
    auto& roomSize = *editor->getContainer (5);
    EXPECT_TRUE (roomSize.dimmed) << "any-mode rule without values: 0 dims";

    setPlain ("Freeze", 1.0f);
    EXPECT_TRUE (roomSize.dimmed) << "nothing changes inside the listener";
    editor->timerCallback();
    EXPECT_FALSE (roomSize.dimmed);
    // The caption colour lags the dim state by one more tick.
    editor->timerCallback(); // the caption colour follows at the tick after the rule
    EXPECT_EQ (roomSize.caption->findColour (juce::Label::textColourId), juce::Colour (0xffffffff));

    // The ordered host list's tenth entry is another parameter: it must not drive the rule.
    setPlain ("FreqShifterFrequency", 0.0f);
    editor->timerCallback();
    EXPECT_FALSE (roomSize.dimmed);

    // Going back to 0 dims the control at the next tick, and the caption takes its dimmed colour
    // at the tick after that.
    setPlain ("Freeze", 0.0f);
    editor->timerCallback();
    EXPECT_TRUE (roomSize.dimmed);
    editor->timerCallback();
    EXPECT_EQ (roomSize.caption->findColour (juce::Label::textColourId), juce::Colour (0x66ffffff));
}

TEST_F (EditorPagesAndRulesTest, ListensOnlyBetweenStartAndStopAndReadsTheValueWhenItStarts)
{
    // The tree must never call an editor that is still being built or already being torn down:
    // the most derived editor starts and stops listening itself.
    setPlain ("Freeze", 0.0f);
    // Built directly rather than through open(), so this editor is not listening, although
    // construction already read Freeze = 0.
    Editor editor (*processor, new TwoPageDesign(), new ContainerBuilder());
    auto& roomSize = *editor.getContainer (5);
    ASSERT_TRUE (roomSize.dimmed);

    setPlain ("Freeze", 1.0f);
    editor.timerCallback();
    EXPECT_TRUE (roomSize.dimmed) << "not listening yet";

    // startListening reads the current values right away, without waiting for a tick.
    editor.startListening();
    EXPECT_FALSE (roomSize.dimmed) << "a change made before listening started is read then";

    editor.stopListening();
    setPlain ("Freeze", 0.0f);
    editor.timerCallback();
    EXPECT_FALSE (roomSize.dimmed) << "no longer listening";
}

TEST_F (EditorPagesAndRulesTest, SwitchRulesShowOneGroupAtATime)
{
    setPlain ("InputFilterType", 0.0f);
    auto editor = open();
    EXPECT_TRUE (editor->getContainer (8)->isVisible());
    EXPECT_FALSE (editor->getContainer (9)->isVisible());

    setPlain ("InputFilterType", 1.0f);
    editor->timerCallback();
    EXPECT_FALSE (editor->getContainer (8)->isVisible());
    EXPECT_TRUE (editor->getContainer (9)->isVisible());

    // Called directly with 7, which matches neither group {8} nor {9}.
    editor->parameterChanged ("InputFilterType", 7.0f); // outside the groups: all hidden
    editor->timerCallback();
    EXPECT_FALSE (editor->getContainer (8)->isVisible());
    EXPECT_FALSE (editor->getContainer (9)->isVisible());
}

TEST (RuleEvaluation, MatchesAndDimsAsTheModesSay)
{
    // Each row is one rule's listed values, the rule's current value, the group's mode, and the
    // expected dim result.
    const struct
    {
        std::vector<int> values;
        int current;
        bool anyMode;
        bool dimmed;
    } cases[] = {
        { {}, 0, true, true },
        { {}, 1, true, false },
        { {}, -1, true, true },
        { {}, 0, false, true },
        { {}, -1, false, false },
        { {}, 2, false, false },
        { { 2, 3 }, 3, true, false },
        { { 2, 3 }, 1, true, true },
        { { 2, 3 }, 2, false, false },
    };

    for (const auto& c : cases)
    {
        // Each case is a single rule on parameter 0 acting on index 1, so only the values and the
        // mode decide the result.
        VisibilityRuleGroup group ({ VisibilityRule (0, c.values) }, { 1 }, c.anyMode);
        group.rules[0].currentValue = c.current;
        EXPECT_EQ (isGroupDimmed (group), c.dimmed) << c.current << (c.anyMode ? " any" : " all");
    }

    // With no rules at all, any mode dims and all mode does not.
    EXPECT_TRUE (isGroupDimmed (VisibilityRuleGroup ({}, {}, true)));
    EXPECT_FALSE (isGroupDimmed (VisibilityRuleGroup ({}, {}, false)));

    // Only the first rule matches. All mode therefore stays dimmed, while any mode undims.
    VisibilityRuleGroup twoRules ({ VisibilityRule (0, {}), VisibilityRule (1, {}) }, {}, false);
    twoRules.rules[0].currentValue = 1;
    EXPECT_TRUE (isGroupDimmed (twoRules)) << "all mode needs every rule";
    twoRules.anyMode = true;
    EXPECT_FALSE (isGroupDimmed (twoRules));
}
