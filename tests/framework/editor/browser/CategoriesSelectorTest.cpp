/*
 * Checks CategoriesSelector: computeLayout places one toggle per category into rows with an x, a
 * width and a row index for a given width, setBounds turns those rows into button bounds, and
 * clicking a toggle reports the selection to a delegate. In wrapping mode the expected widths fit
 * (characters + 1) / 8.5 × W / 3 per toggle, and each row is centred. RecordingSelectorDelegate
 * keeps every reported selection in call order, so tests can check each change.
 */
#include "browser/CategoriesSelector.h"
#include "BrowserTestSupport.h"

namespace
{
struct RecordingSelectorDelegate : public CategoriesSelectorDelegate
{
    // Each report is kept as its own entry, so reports[i] is the selection after change i + 1.
    void selectionChanged (std::vector<juce::String> selected) override { reports.push_back (std::move (selected)); }
    std::vector<std::vector<juce::String>> reports;
};

using CategoriesSelectorTest = EditorTest;
} // namespace

TEST_F (CategoriesSelectorTest, WrappingRowsShareARowWhileTheyFitAndAreCentred)
{
    CategoriesSelector selector;
    selector.setCategories ({ "abcde", "fghij", "klmnopqrstu" });

    // With W 300 one character unit is 100 / 8.5 = 11.76. "abcde" takes 6 × 11.76 = 70.59 and
    // "klmnopqrstu" takes 12 × 11.76 = 141.18. All three together take 282.35, which fits in 300
    // and leaves 17.65, split as 8.82 on the left.
    EXPECT_EQ (selector.computeLayout (300.0f), 1u);
    ASSERT_EQ (selector.rows[0].size(), 3u);
    EXPECT_NEAR (selector.rows[0][0].width, 70.59f, 0.01f);
    EXPECT_NEAR (selector.rows[0][2].width, 141.18f, 0.01f);
    EXPECT_NEAR (selector.rows[0][0].x, 8.82f, 0.01f);
    EXPECT_NEAR (selector.rows[0][1].x, 8.82f + 70.59f, 0.02f);
}

TEST_F (CategoriesSelectorTest, AToggleWiderThanTheWidthStartsANewRowLeavingRowZeroEmpty)
{
    CategoriesSelector selector;
    selector.setCategories ({ juce::String::repeatedString ("x", 30) });

    // Thirty characters need 31 / 8.5 × 33.33 = 121.6, more than 100, so the toggle moves to row 1
    // and the count includes the empty row 0.
    EXPECT_EQ (selector.computeLayout (100.0f), 2u);
    EXPECT_TRUE (selector.rows[0].empty());
    ASSERT_EQ (selector.rows[1].size(), 1u);
    EXPECT_EQ (selector.rows[1][0].row, 1.0f);
    // Centred although it overflows: (100 − 31 / 8.5 × 100 / 3) / 2.
    EXPECT_NEAR (selector.rows[1][0].x, (100.0f - 31.0f / 8.5f * 100.0f / 3.0f) * 0.5f, 0.01f);

    // A height of 40 over two rows gives rows of 20, so the button on row 1 starts at y 20.
    selector.setBounds (0, 0, 100, 40);
    EXPECT_EQ (selector.buttons[0]->getY(), 20);
    EXPECT_EQ (selector.buttons[0]->getHeight(), 20);
}

TEST_F (CategoriesSelectorTest, OneRowSplitsTheWidthByTextLength)
{
    CategoriesSelector selector;
    selector.singleRow = true;
    selector.setCategories ({ "pad", "ambient" });

    // In single-row mode widths are in proportion to characters + 1: 4 and 8 of 12 parts of 300
    // give 100 and 200.
    EXPECT_EQ (selector.computeLayout (300.0f), 1u);
    EXPECT_FLOAT_EQ (selector.rows[0][0].width, 100.0f);
    EXPECT_FLOAT_EQ (selector.rows[0][1].x, 100.0f);
    EXPECT_FLOAT_EQ (selector.rows[0][1].width, 200.0f);

    selector.setBounds (0, 0, 300, 20);
    EXPECT_EQ (selector.buttons[1]->getBounds(), juce::Rectangle<int> (100, 0, 200, 20));
}

TEST_F (CategoriesSelectorTest, WithoutTogglesThereAreNoRowsAndLayingOutIsHarmless)
{
    CategoriesSelector selector;
    // With no categories nothing is laid out, and setBounds must cope with an empty rows list.
    EXPECT_EQ (selector.computeLayout (300.0f), 0u);
    selector.setBounds (0, 0, 300, 20);
    EXPECT_TRUE (selector.rows.empty());
}

TEST_F (CategoriesSelectorTest, TogglingOnAndOffReportsEachChangeInLowerCase)
{
    CategoriesSelector selector;
    RecordingSelectorDelegate delegate;
    selector.delegate = &delegate;
    selector.setCategories ({ "Ambient", "drums" });
    // Button text is upper case, while the names reported to the delegate are lower case.
    EXPECT_EQ (selector.buttons[0]->getButtonText(), "AMBIENT");

    selector.buttons[1]->triggerClick();
    pumpMessages();
    selector.buttons[0]->triggerClick();
    pumpMessages();
    selector.buttons[0]->triggerClick();
    pumpMessages();

    ASSERT_EQ (delegate.reports.size(), 3u);
    // Toggled-on categories are appended in click order, not category order; toggling one off
    // removes just that entry.
    EXPECT_EQ (delegate.reports[1], (std::vector<juce::String> { "drums", "ambient" }));
    EXPECT_EQ (delegate.reports[2], (std::vector<juce::String> { "drums" }));
    EXPECT_EQ (selector.selected, (std::vector<juce::String> { "drums" }));
}

TEST_F (CategoriesSelectorTest, SettingTheSelectionKeepsUnknownEntriesAndReportsNothing)
{
    CategoriesSelector selector;
    RecordingSelectorDelegate delegate;
    selector.delegate = &delegate;
    selector.setCategories ({ "ambient", "drums" });

    // A selection set in code is stored whole, including names with no toggle, and is not reported
    // back to the delegate.
    selector.setSelectedCategories ({ "drums", "vocals" });

    EXPECT_FALSE (selector.buttons[0]->getToggleState());
    EXPECT_TRUE (selector.buttons[1]->getToggleState());
    EXPECT_EQ (selector.selected, (std::vector<juce::String> { "drums", "vocals" }));
    EXPECT_TRUE (delegate.reports.empty());
}
