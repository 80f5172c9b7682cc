#pragma once

#include "design/DesignRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class LEDContainer;
class OnOffContainer;

/** One cell of a section column: the parameter whose container fills it. */
struct SectionCell
{
    int parameterIndex = -1;
    float heightUnits = 1.0f;
    /** Empty space above the cell. */
    float gapUnits = 0.0f;
    /** Width in multiples of the column's width; a cell may reach into the columns to its right. */
    float widthSpan = 1.0f;
    /** Containers given the cell's bounds that start hidden (a switch rule may show one). */
    std::vector<int> alternateParameters;
};

struct SectionColumn
{
    std::vector<SectionCell> cells;
    float widthWeight = 1.0f;
};

/**
    A titled, coloured panel that lays out parameter containers in weighted
    columns of cells. The editor hands it the containers it hosts
    (`addContainer`) and colours them (`applyColours`); the section shows them
    as children but never owns or deletes them. Lengths come from the design
    metrics, so the layout scales with the editor. Message thread only.

    The options (`hideTitle`, `drawFrame`, the title parameters,
    `titleToggleEnabled`, `ruleGroup`) are set by a design before the editor
    hands over containers; the title is set up by the constructor.
*/
class Section : public juce::Component
{
public:
    Section (std::vector<SectionColumn> sectionColumns, std::string sectionTitle, juce::uint32 sectionColour);
    /** Deletes the rule group and the title label, never a container. */
    ~Section() override;

    /** The title toggle (when enabled), the title LED, then every cell's index
      followed by its alternates, column by column. */
    std::vector<int> getParameterIndices() const;
    /** Shows the container as a child and files it under the index (or as the
      title toggle or LED). A null container is ignored. */
    void addContainer (int parameterIndex, juce::Component* component);
    /** Gives every hosted container the section colour and hides the alternates. */
    void applyColours();

    void resized() override;
    void paint (juce::Graphics& g) override;

    juce::uint32 colour;
    std::unique_ptr<VisibilityRuleGroup> ruleGroup;
    std::string title;
    std::vector<SectionColumn> columns;
    std::unique_ptr<juce::Label> titleLabel;
    /** The panel inside the frame margin, from the last layout. */
    juce::Rectangle<int> contentBounds;
    float titleHeight = 0.0f;
    /** Hosted containers by parameter index (not owned). */
    std::map<int, juce::Component*> containers;
    bool hideTitle = false;
    bool drawFrame = true;
    int titleToggleParameter = -1;
    int titleLedParameter = -1;
    OnOffContainer* titleToggle = nullptr;
    /** The title toggle parameter counts only when set. */
    bool titleToggleEnabled = false;
    LEDContainer* titleLed = nullptr;

private:
    void setupTitle();
    void layoutTitle();
    void layoutCells();
    void placeCell (const SectionCell& cell, juce::Rectangle<int> bounds);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Section)
};
