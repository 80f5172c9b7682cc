/*
 * Lays out a coloured, titled panel of parameter containers in weighted columns. The caller adds
 * containers by parameter index (possibly one each for a title toggle and a title LED), then calls
 * applyColours. resized computes contentBounds, then places the title row and every cell below it.
 * The containers map links adding, colouring and placing: a cell whose index has no entry stays
 * empty.
 */
#include "layout/Section.h"

#include "containers/CaptionText.h"
#include "containers/MeterContainers.h"
#include "containers/OnOffContainer.h"
#include "metrics/DesignMetrics.h"

#include <algorithm>

Section::Section (std::vector<SectionColumn> sectionColumns, std::string sectionTitle, juce::uint32 sectionColour)
    : colour (sectionColour),
      title (std::move (sectionTitle)),
      columns (std::move (sectionColumns)),
      titleLabel (std::make_unique<juce::Label>())
{
    setupTitle();
}

Section::~Section() = default;

void Section::setupTitle()
{
    if (hideTitle)
        return;

    // The title is stored upper-cased, so title holds the shown text from construction on.
    title = upperCaseCaption (title);
    titleLabel->setText (title, juce::dontSendNotification);
    titleLabel->setJustificationType (juce::Justification::centred);
    titleLabel->setColour (juce::Label::textColourId, juce::Colour (colour));
    addAndMakeVisible (*titleLabel);
}

std::vector<int> Section::getParameterIndices() const
{
    std::vector<int> indices;

    // The title toggle's index counts only while enabled; the LED's whenever it is set. Duplicate
    // indices are not removed.
    if (titleToggleParameter >= 0 && titleToggleEnabled)
        indices.push_back (titleToggleParameter);

    if (titleLedParameter >= 0)
        indices.push_back (titleLedParameter);

    for (const auto& column : columns)
        for (const auto& cell : column.cells)
        {
            indices.push_back (cell.parameterIndex);
            indices.insert (indices.end(), cell.alternateParameters.begin(), cell.alternateParameters.end());
        }

    return indices;
}

void Section::addContainer (int parameterIndex, juce::Component* component)
{
    if (component == nullptr)
        return;

    addAndMakeVisible (component);

    // An index equal to titleToggleParameter while the toggle is disabled falls through to the LED
    // check or the map. A second container under an index already in the map replaces the first
    // entry.
    if (parameterIndex == titleToggleParameter && titleToggleEnabled)
    {
        titleToggle = dynamic_cast<OnOffContainer*> (component);

        // A design that names another control here gets it as a plain cell-less child.
        if (titleToggle != nullptr)
        {
            titleToggle->setCaptionVisible (false);
            titleToggle->lookAndFeel.powerGlyph = true;
            titleToggle->lookAndFeel.drawGlyph = true;
            titleToggle->lookAndFeel.onText = {};
            titleToggle->lookAndFeel.offText = {};
        }
    }
    else if (parameterIndex == titleLedParameter)
    {
        titleLed = dynamic_cast<LEDContainer*> (component);

        if (titleLed != nullptr)
            titleLed->setCaptionVisible (false);
    }
    else
    {
        containers[parameterIndex] = component;
    }
}

void Section::applyColours()
{
    const auto sectionColour = juce::Colour (colour);

    // Only containers that are UIContainers take the colour; other components in the map are
    // skipped and give null, so such an alternate is not hidden either.
    const auto colourContainer = [this, sectionColour] (int index) -> UIContainer*
    {
        const auto found = containers.find (index);
        auto* container = found != containers.end() ? dynamic_cast<UIContainer*> (found->second) : nullptr;

        if (container != nullptr)
            container->setAccentColour (sectionColour);

        return container;
    };

    for (const auto& column : columns)
        for (const auto& cell : column.cells)
        {
            if (titleToggle != nullptr)
                titleToggle->setAccentColour (sectionColour);

            if (titleLed != nullptr)
                titleLed->setAccentColour (sectionColour);

            // A cell without a container is a design error: it stays empty.
            colourContainer (cell.parameterIndex);

            for (const auto alternate : cell.alternateParameters)
                if (auto* container = colourContainer (alternate))
                    container->setVisible (false);
        }
}

void Section::resized()
{
    const auto margin = getMargin();
    const auto left = (int) margin;
    const auto doubleMargin = (int) (2.0f * margin);

    // Horizontal margins are twice the vertical ones: with margin 4 on a 200×100 section,
    // contentBounds is x 8, y 4, 184 wide and 92 high.
    contentBounds = { doubleMargin, left, std::max (0, getWidth() - 2 * doubleMargin), std::max (0, getHeight() - 2 * left) };

    layoutTitle();
    layoutCells();
}

void Section::layoutTitle()
{
    if (hideTitle)
    {
        titleHeight = 0.0f;
    }
    else
    {
        auto font = getAppFont();
        // The title font is one and a half times the app font, and the title row 1.1 times that
        // height; the toggle and LED are squares of that side at the section's left and right
        // edges.
        font.setHeight (juce::jlimit (0.1f, 10000.0f, font.getHeight() * 1.5f));
        titleLabel->setFont (font);
        titleHeight = font.getHeight() * 1.1f;
        titleLabel->setBounds (contentBounds.getX(), contentBounds.getY(), contentBounds.getWidth(), (int) titleHeight);
    }

    const auto side = (int) titleHeight;

    if (titleToggle != nullptr)
        titleToggle->setBounds (0, contentBounds.getY(), side, side);

    if (titleLed != nullptr)
        titleLed->setBounds ((int) ((float) getWidth() - titleHeight), contentBounds.getY(), side, side);
}

void Section::layoutCells()
{
    // Widths are shared out by column weight, heights by the tallest column's units (heights plus
    // gaps). Example: weights 1 and 2 over a width of 300 give 100 pixels per weight, so the
    // second column starts 100 in; columns of 3 and 2 units give 3 units, and 330 pixels minus a
    // 30-pixel title make each unit 100 pixels.
    float weights = 0.0f;
    float units = 0.0f;

    for (const auto& column : columns)
    {
        weights += column.widthWeight;

        float columnUnits = 0.0f;
        for (const auto& cell : column.cells)
            columnUnits += cell.heightUnits + cell.gapUnits;

        units = std::max (units, columnUnits);
    }

    // Without a positive weight or height there is nothing to divide the panel into.
    if (weights <= 0.0f || units <= 0.0f)
        return;

    const auto content = contentBounds.toFloat();
    const auto unitHeight = (content.getHeight() - titleHeight) / units;
    const auto unitWidth = content.getWidth() / weights;

    float precedingWeights = 0.0f;

    for (const auto& column : columns)
    {
        float u = 0.0f;

        for (const auto& cell : column.cells)
        {
            // The gap is added before the cell is placed, so it opens space above the cell; the
            // cell's height is added after.
            u += cell.gapUnits;

            // The "+ 1" lets neighbouring cells meet without a gap (they may overlap by a pixel).
            const juce::Rectangle<int> bounds ((int) (content.getX() + unitWidth * precedingWeights),
                                               (int) (u * unitHeight + content.getY() + titleHeight),
                                               (int) (cell.widthSpan * column.widthWeight * unitWidth + 1.0f),
                                               (int) (cell.heightUnits * unitHeight + 1.0f));
            placeCell (cell, bounds);
            u += cell.heightUnits;
        }

        precedingWeights += column.widthWeight;
    }
}

void Section::placeCell (const SectionCell& cell, juce::Rectangle<int> bounds)
{
    const auto place = [this, bounds] (int index)
    {
        const auto found = containers.find (index);
        if (found != containers.end() && found->second != nullptr)
            found->second->setBounds (bounds);
    };

    // Alternates take the same bounds as the main container, so whichever one is visible fills the
    // cell.
    place (cell.parameterIndex);

    for (const auto alternate : cell.alternateParameters)
        place (alternate);
}

void Section::paint (juce::Graphics& g)
{
    if (! drawFrame)
        return;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto base = juce::Colour (colour);
    const auto bottom = std::max (0.0f, height - 2.0f);

    // Fills the panel one pixel in from each edge with the section colour, fading from alpha 0x36
    // at the top to 0x03 at the bottom.
    g.setGradientFill (juce::ColourGradient (base.withAlpha ((juce::uint8) 0x36), 0.0f, 1.0f, base.withAlpha ((juce::uint8) 0x03), 0.0f, bottom, false));
    g.fillRect (juce::Rectangle<float> (1.0f, 1.0f, std::max (0.0f, width - 2.0f), bottom));
}
