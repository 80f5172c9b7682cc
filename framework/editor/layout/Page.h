#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

class Section;

/** One section's place on a page: relative width and height units, its row,
    and the earlier entry below which a new row starts. */
struct PageEntry
{
    juce::Component* section = nullptr;
    float widthUnits = 1.0f;
    int row = 0;
    float heightUnits = 1.0f;
    /** Index of an earlier entry of the page. */
    int anchorEntry = 0;
};

/**
    Arranges sections in rows by relative units, so the layout scales with
    the editor. The page shows its sections as children but does not own
    them (the design does). The first entry must be in row 0 and every anchor
    must name an earlier entry. Message thread only.
*/
class Page : public juce::Component
{
public:
    Page (std::vector<PageEntry> pageEntries, std::string pageName);
    ~Page() override;

    void resized() override;

    /** The entries' sections that are Sections, in entry order. */
    std::vector<Section*> getSections() const;

    /** Hands the container to the first section of the page that hosts the
      index and returns that section, or null when none does. */
    Section* placeContainer (int parameterIndex, juce::Component* container);

    std::vector<PageEntry> entries;
    /** Label of the page's button in the page selector. */
    std::string name;
    /** The largest sum of width units over the rows. */
    float totalWidthUnits = 0.0f;
    /** The sum over the rows of each row's smallest height units. */
    float totalHeightUnits = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
};
