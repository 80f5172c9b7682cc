/*
 * Builds one toggle per category name and places them either in one full-width row or in wrapping,
 * centred rows. The selection is kept in lower case while the captions are upper case, so matching
 * compares lowered captions. computeLayout fills rows with cells, and resized turns those cells
 * into bounds. resized places nothing until computeLayout has filled the rows.
 */
#include "CategoriesSelector.h"

#include "overlays/PanelColours.h"

#include <algorithm>

namespace
{
/** Gives a finished row its cells' x positions so that the row is centred in the width. */
void centreRow (std::vector<CategoryCell>& row, float width, float usedWidth)
{
    // Worked case: a width of 300 and a used width of 200 put the first cell at x = 50.
    auto offset = (width - usedWidth) * 0.5f;
    for (auto& cell : row)
    {
        cell.x = offset;
        offset += cell.width;
    }
}
} // namespace

CategoriesSelector::CategoriesSelector() = default;

CategoriesSelector::~CategoriesSelector()
{
    // The toggles stop using the member look-and-feel before it is destroyed.
    for (auto& button : buttons)
        button->setLookAndFeel (nullptr);
}

void CategoriesSelector::setCategories (const std::vector<juce::String>& names)
{
    for (const auto& name : names)
    {
        auto button = std::make_unique<juce::ToggleButton> (name.toUpperCase());
        button->setColour (juce::TextButton::buttonColourId, PanelColours::lightenedBase());
        button->setColour (juce::TextButton::buttonOnColourId, PanelColours::accent);
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0x00000000));
        button->setLookAndFeel (&lookAndFeel);

        auto* toggle = button.get();
        // The name is captured as given, and categoryToggled lowers it.
        button->onClick = [this, name, toggle]
        { categoryToggled (name, *toggle); };
        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }
}

void CategoriesSelector::categoryToggled (const juce::String& name, juce::ToggleButton& button)
{
    const auto lowerCaseName = name.toLowerCase();
    if (button.getToggleState())
        selected.push_back (lowerCaseName);
    else
        selected.erase (std::remove (selected.begin(), selected.end(), lowerCaseName), selected.end());

    if (delegate != nullptr)
        delegate->selectionChanged (selected);
}

void CategoriesSelector::setSelectedCategories (const std::vector<juce::String>& list)
{
    for (auto& button : buttons)
    {
        const auto text = button->getButtonText().toLowerCase();
        // Captions are upper case, so only lower-case list entries match a toggle.
        const auto isSelected = std::find (list.begin(), list.end(), text) != list.end();
        button->setToggleState (isSelected, juce::dontSendNotification);
    }
    selected = list;
}

unsigned CategoriesSelector::computeLayout (float width)
{
    if (buttons.empty())
        return 0;

    rows.assign (1, {});
    const auto weightOf = [] (const juce::ToggleButton& button)
    { return (float) (button.getButtonText().length() + 1); };

    if (singleRow)
    {
        auto total = 0.0f;
        for (const auto& button : buttons)
            total += weightOf (*button);

        auto x = 0.0f;
        for (const auto& button : buttons)
        {
            // Width follows caption length plus one: BASS (weight 5) and PAD (weight 4) at width
            // 90 get 50 and 40 pixels.
            const auto cellWidth = weightOf (*button) / total * width;
            rows[0].push_back ({ button.get(), x, 0.0f, cellWidth });
            x += cellWidth;
        }
        return 1;
    }

    auto rowSum = 0.0f;
    size_t r = 0;
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        // At width 300, BASS weighs 5 and takes 5 / 8.5 · 100 ≈ 58.8 pixels. A caption of 25 or
        // more characters is at least the full width, so it always starts a new row; as the first
        // toggle, it leaves row 0 empty.
        const auto w = weightOf (*buttons[i]) / 8.5f * width / 3.0f;
        if (w + rowSum >= width)
        {
            centreRow (rows[r], width, rowSum);
            rowSum = 0.0f;
            ++r;
            rows.emplace_back();
        }

        // x holds the offset within the row until centreRow overwrites it.
        rows[r].push_back ({ buttons[i].get(), rowSum, (float) r, w });
        if (i + 1 == buttons.size())
            centreRow (rows[r], width, rowSum + w);
        rowSum += w;
    }

    return (unsigned) rows.size();
}

void CategoriesSelector::resized()
{
    area = getLocalBounds();
    const auto n = (float) rows.size();
    if (rows.empty())
        return;

    // Rows share the height evenly: two rows in 40 pixels start at 0 and 20, each 20 pixels high.
    for (const auto& row : rows)
        for (const auto& cell : row)
            cell.button->setBounds ((int) ((float) area.getX() + cell.x),
                                    (int) (cell.row / n * (float) area.getHeight() + (float) area.getY()),
                                    (int) cell.width,
                                    (int) ((float) area.getHeight() * (1.0f / n)));
}
