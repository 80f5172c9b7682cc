#pragma once

#include "periphery/wavetable/TableWindow.h"

/** A wavetable display: up to six tables stacked by default, and the
    current table; no grid. Message thread only. */
class WavetableWindow : public TableWindow
{
public:
    WavetableWindow() : TableWindow (6, true) {}
};
