/*
 * Stacks the floor grid and the non-opaque grains on the same content area, grains on top, so the
 * grid shows through between them.
 */
#include "periphery/animated/GranulizerViewContainer.h"

#include "ParameterUI.h"

GranulizerViewContainer::GranulizerViewContainer (ParameterUI* p, std::string name)
    : UIContainer (p, std::move (name)),
      background (std::make_unique<GranulizerViewBackground>()),
      grains (std::make_unique<GrainsComponent>())
{
    grains->setOpaque (false);
    grains->setFramesPerSecond (30);
    // Added before the grains, so it is drawn beneath them.
    addAndMakeVisible (*background);
    addAndMakeVisible (*grains);
}

GranulizerViewContainer::~GranulizerViewContainer()
{
    // Releases the grains before the background, the reverse of creation.
    grains.reset();
    background.reset();
}

void GranulizerViewContainer::resized()
{
    UIContainer::resized();

    const auto area = getContentBounds();
    background->setBounds (area);
    grains->setBounds (area);
}
