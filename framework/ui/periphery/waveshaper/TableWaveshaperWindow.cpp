/*
 * Draws the unstacked background as a quarter grid cached in gridPath, and passes the owner's
 * redraw request to the base table window.
 */
#include "periphery/waveshaper/TableWaveshaperWindow.h"

#include "periphery/waveshaper/GridLines.h"

void TableWaveshaperWindow::resized()
{
    TableWindow::resized();
    // Clearing the grid makes the next background paint rebuild it at the new size.
    gridPath.clear();
}

void TableWaveshaperWindow::paintUnstackedBackground (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    centreX = w / 2.0f;
    centreY = h / 2.0f;
    leftQuarter = w / 4.0f;
    rightQuarter = 3.0f * w / 4.0f;
    lowerQuarter = 3.0f * h / 4.0f;
    // Example: a 200 × 100 window gets lines at x = 50, 100, 150 and y = 25, 50, 75.
    upperQuarter = h / 4.0f;

    if (gridPath.isEmpty())
        gridPath = makeGridLines ({ centreX, leftQuarter, rightQuarter }, { centreY, lowerQuarter, upperQuarter }, w, h);

    strokeGridLines (g, gridPath);
}

bool TableWaveshaperWindow::takeRedrawRequest()
{
    if (redraw == nullptr || ! *redraw)
        return false;

    *redraw = false;
    return true;
}
