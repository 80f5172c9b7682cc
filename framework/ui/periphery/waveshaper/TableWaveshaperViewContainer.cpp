/*
 * Extends the table view with an asymmetry switch over the window's top-left corner. The switch
 * gets its own delegate, attach, refresh and accent colour. Presses on it are kept from the base
 * class's right-click handling. After the base toggle handler runs, the window's stacked flag is
 * set from the mode flag when one is connected.
 */
#include "periphery/waveshaper/TableWaveshaperViewContainer.h"

TableWaveshaperViewContainer::TableWaveshaperViewContainer (Parameter* shape, Parameter* amount, Parameter* asymmetry, std::string name)
    : TableViewContainer (shape, amount, std::move (name), std::make_unique<TableWaveshaperWindow>(), 0.06f, 0.05f, false),
      asymmetrySwitch (std::make_unique<OnOffContainer> (asymmetry, "jouj", std::vector<std::string> { "Asym", "Sym" }))
{
    asymmetrySwitch->setCaptionVisible (false);
    addAndMakeVisible (*asymmetrySwitch);
}

TableWaveshaperViewContainer::~TableWaveshaperViewContainer()
{
    // The switch is released first, ahead of the base class's children.
    asymmetrySwitch.reset();
}

void TableWaveshaperViewContainer::attach (juce::AudioProcessorValueTreeState& state)
{
    TableViewContainer::attach (state);
    // The switch answers right clicks on itself with its own entry.
    asymmetrySwitch->delegate = delegate;
    asymmetrySwitch->attach (state);
}

void TableWaveshaperViewContainer::setAccentColour (juce::Colour c)
{
    // The base call also updates toggleLook's accent colour, which the toggle redraw below then
    // uses.
    asymmetrySwitch->setAccentColour (c);
    TableViewContainer::setAccentColour (c);

    // Setting the look-and-feel again makes the toggle redraw in the new colour.
    if (&toggle->getLookAndFeel() != &toggleLook)
        toggle->setLookAndFeel (&toggleLook);

    toggle->repaint();
}

void TableWaveshaperViewContainer::refresh()
{
    // The window's part is its setup step, including the owner's redraw request.
    TableViewContainer::refresh();
    asymmetrySwitch->refresh();
}

void TableWaveshaperViewContainer::resized()
{
    TableViewContainer::resized();

    const auto w = (float) getWidth() - (getLeftMargin() + getRightMargin());
    const auto h = (float) getHeight() - (getTopMargin() + getBottomMargin());
    // Positions are not offset by the margins. With w = 300 and h = 200, the switch sits at (8,
    // 10) and is 24 × 24.
    asymmetrySwitch->setBounds ((int) (0.04f * h), (int) (0.05f * h), (int) (0.08f * w), (int) (0.12f * h));
}

void TableWaveshaperViewContainer::mouseDown (const juce::MouseEvent& event)
{
    const auto* origin = event.originalComponent;

    // Presses on the switch or anything inside it stop here, so the base never sends the table's
    // editor entries for them.
    if (origin == asymmetrySwitch.get() || asymmetrySwitch->isParentOf (origin))
        return;

    TableViewContainer::mouseDown (event);
}

void TableWaveshaperViewContainer::toggleClicked()
{
    TableViewContainer::toggleClicked();

    // The base has just written modeFlag from the toggle state; without a mode flag, the base's
    // value stands.
    if (modeFlag != nullptr)
        window->stacked = *modeFlag;
}
