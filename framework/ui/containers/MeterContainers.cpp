/*
 * Meter refreshes poll the kernel's live value and repaint only when what the view shows has
 * changed.
 */
#include "containers/MeterContainers.h"

#include "ParameterBase.h"
#include "containers/LiveValueSource.h"

void PeakMeterContainer::refresh()
{
    if (view->source == nullptr)
        return;

    const auto value = loadLiveValue (view->source);

    if (value == view->shownValue) // a NaN always differs
        return;

    view->shownValue = value;
    view->repaint();
}

void LEDContainer::refresh()
{
    if (view->updateLevels())
        view->repaint();
}
