#pragma once

#include "views/UIView.h"

/**
    A level bar for a kernel live value: a faint track and a bar that hangs
    from the top edge and grows downwards as the level rises. On the decibel
    scale a value of 20 or less fills the bar and 100 or more empties it.
    Paint reads the live value atomically on the message thread.
*/
class PeakMeterView : public UIView
{
public:
    /** The bar's share of the height for a live value (0..1). */
    float levelForValue (float value) const;

    void paint (juce::Graphics&) override;

    /** The bar takes 0.6 of the view's width. */
    bool narrow = true;
    bool decibelScale = true;
    /** The parameter's live value in the kernel, or null. */
    float* source = nullptr;
    /** Value at the last repaint. */
    float shownValue = -1.0f;
};
