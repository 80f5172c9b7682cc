#pragma once

#include "views/UIView.h"

#include <vector>

/**
    A column of round lamps whose brightness follows kernel live values:
    alpha 0.4 at a value of 0 or below, full from 1 up. Message thread only;
    the container copies the live values into `levels` on refresh.
*/
class LEDView : public UIView
{
public:
    explicit LEDView (int numberOfLamps = 1);

    /** Copies the live values into levels; true when any changed. Message thread. */
    bool updateLevels();

    void paint (juce::Graphics&) override;

    /** The parameter's live values in the kernel (count of them), or null. */
    float* source = nullptr;
    std::vector<float> levels;
    int count = 1;
};
