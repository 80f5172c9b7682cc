/*
 * Lays out a page's sections in rows by relative units. The constructor sums the units once.
 * resized then turns the units into pixels in entry order and starts each new row from an anchor
 * entry's left edge and bottom. placeContainer routes a parameter's container to the section that
 * hosts that index.
 */
#include "layout/Page.h"

#include "layout/Section.h"

#include <algorithm>
#include <map>

Page::Page (std::vector<PageEntry> pageEntries, std::string pageName)
    : entries (std::move (pageEntries)), name (std::move (pageName))
{
    // Row sums in first-seen order; a row's height is its smallest entry's.
    std::map<int, float> rowWidths;
    std::map<int, float> rowHeights;

    for (const auto& entry : entries)
    {
        if (entry.section != nullptr)
            addAndMakeVisible (entry.section);

        // For example, row 0 with entries of 2 and 1 units and row 1 with 3 units gives
        // totalWidthUnits 3.
        rowWidths[entry.row] += entry.widthUnits;

        auto height = rowHeights.find (entry.row);
        if (height == rowHeights.end())
            rowHeights[entry.row] = entry.heightUnits;
        else if (entry.heightUnits < height->second)
            height->second = entry.heightUnits;
    }

    for (const auto& [row, width] : rowWidths)
        totalWidthUnits = std::max (totalWidthUnits, width);

    for (const auto& [row, height] : rowHeights)
        totalHeightUnits += height;
}

Page::~Page() = default;

void Page::resized()
{
    // Guards the divisions below when there are no entries or only zero units.
    if (totalWidthUnits <= 0.0f || totalHeightUnits <= 0.0f)
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    std::vector<float> entryX;
    std::vector<float> entryBottom;
    entryX.reserve (entries.size());
    entryBottom.reserve (entries.size());

    float x = 0.0f;
    float y = 0.0f;
    // Starts at row 0, so a first entry in another row looks for an anchor before any exists and
    // starts at the left edge.
    int currentRow = 0;

    for (const auto& entry : entries)
    {
        if (entry.row != currentRow)
        {
            // Anchors must name an earlier entry; a bad one starts the row at the page's left edge.
            const auto anchor = (size_t) entry.anchorEntry;
            const bool validAnchor = entry.anchorEntry >= 0 && anchor < entryX.size();
            x = validAnchor ? entryX[anchor] : 0.0f;
            y += validAnchor ? entryBottom[anchor] : 0.0f;
            currentRow = entry.row;
        }

        // A 600-pixel-high page with totalHeightUnits 3 gives a 1-unit entry 200 pixels.
        const auto h = height * entry.heightUnits / totalHeightUnits;
        const auto w = width * entry.widthUnits / totalWidthUnits;

        if (entry.section != nullptr)
            entry.section->setBounds ((int) x, (int) y, (int) w, (int) h);

        // Recorded for every entry so that later rows can anchor to its left edge and bottom.
        entryX.push_back (x);
        entryBottom.push_back (y + h);
        x += w;
    }
}

std::vector<Section*> Page::getSections() const
{
    std::vector<Section*> sections;

    for (const auto& entry : entries)
        if (auto* section = dynamic_cast<Section*> (entry.section))
            sections.push_back (section);

    return sections;
}

Section* Page::placeContainer (int parameterIndex, juce::Component* container)
{
    for (auto* section : getSections())
    {
        const auto indices = section->getParameterIndices();

        // The first matching section wins; a later section hosting the same index gets nothing.
        if (std::find (indices.begin(), indices.end(), parameterIndex) != indices.end())
        {
            section->addContainer (parameterIndex, container);
            return section;
        }
    }

    return nullptr;
}
