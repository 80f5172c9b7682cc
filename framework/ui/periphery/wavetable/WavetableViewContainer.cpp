/*
 * Builds the wavetable variant of the table container, with a stacked WavetableWindow and slider
 * strips of 0.11 and 0.09 of the inner width, and passes dimming to every part.
 */
#include "periphery/wavetable/WavetableViewContainer.h"

WavetableViewContainer::WavetableViewContainer (Parameter* shape, Parameter* amount, std::string name)
    : TableViewContainer (shape, amount, std::move (name), std::make_unique<WavetableWindow>(), 0.11f, 0.09f, true)
{
}

void WavetableViewContainer::setDimmed (bool shouldBeDimmed)
{
    UIContainer::setDimmed (shouldBeDimmed);
    toggleLook.dimmed = shouldBeDimmed;
    window->dimmed = shouldBeDimmed;
    shapeSlider->setDimmed (shouldBeDimmed);
    amountSlider->setDimmed (shouldBeDimmed);
}
