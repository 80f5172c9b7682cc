#pragma once

#include "periphery/wavetable/TableWindow.h"

/**
    A shaping-table display: the current table over a quarter grid, or up to
    five tables stacked. Besides the table flags, its owner may set a redraw
    request that rebuilds both paths at the next `setup`. Message thread only.
*/
class TableWaveshaperWindow : public TableWindow
{
public:
    TableWaveshaperWindow() : TableWindow (5, false) {}

    /** The refresh step the hosting container calls on the editor's timer. */
    void setup() { refreshTables(); }

    void resized() override;

    /** Set by the table owner to force a redraw; cleared by setup. */
    bool* redraw = nullptr;
    /** Built once per size. */
    juce::Path gridPath;
    float centreX = 0.0f, centreY = 0.0f, leftQuarter = 0.0f, rightQuarter = 0.0f, lowerQuarter = 0.0f, upperQuarter = 0.0f;

protected:
    void paintUnstackedBackground (juce::Graphics& g) override;
    bool takeRedrawRequest() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableWaveshaperWindow)
};
