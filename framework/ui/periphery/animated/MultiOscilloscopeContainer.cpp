/*
 * Places the travelling curves inside the container's margins and marks the container polled, so
 * refresh runs on each tick but repaints only when repaintRequest was set.
 */
#include "periphery/animated/MultiOscilloscopeContainer.h"

#include "ParameterUI.h"

MultiOscilloscopeContainer::MultiOscilloscopeContainer (ParameterUI* p, std::string name)
    : UIContainer (p, std::move (name)),
      view (std::make_unique<MultiCurvesComponent>())
{
    addAndMakeVisible (*view);
    polled = true;
}

MultiOscilloscopeContainer::~MultiOscilloscopeContainer() { view.reset(); }

void MultiOscilloscopeContainer::refresh()
{
    if (! repaintRequest)
        return;

    // Clearing the flag after the repaint means one request gives one repaint, however many ticks
    // pass.
    repaint();
    repaintRequest = false;
}

void MultiOscilloscopeContainer::resized()
{
    // The caption row is not laid out: the curves fill the area inside the margins.
    const auto left = getLeftMargin();
    const auto top = getTopMargin();
    // The width and height are the full size minus both opposing margins.
    view->setBounds ((int) left,
                     (int) top,
                     (int) ((float) getWidth() - (left + getRightMargin())),
                     (int) ((float) getHeight() - (top + getBottomMargin())));
}
