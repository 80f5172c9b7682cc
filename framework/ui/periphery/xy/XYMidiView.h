#pragma once

#include "views/XYControlView.h"

/** An XY pad for note-style control: always drawn, with a crosshair, and by
    default holding its position on release; with hold off it springs back
    to its centre (0.5, 0.5). Threads as XYControlView. */
class XYMidiView : public XYControlView
{
public:
    XYMidiView (Parameter* xDescription, Parameter* yDescription)
        : XYControlView (xDescription, yDescription)
    {
        drawOnlyWhileDragging = false;
        tintMode = false;
        hold = true;
        restX = 0.5f;
        restY = 0.5f;
    }
};
