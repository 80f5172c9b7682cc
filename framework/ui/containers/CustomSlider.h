#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider that ignores the right button, so a right click reaches the
    hosting container (control editor) without moving the value. */
class CustomSlider : public juce::Slider
{
public:
    void mouseDown (const juce::MouseEvent& event) override
    {
        if (event.mods.isRightButtonDown())
            return;

        juce::Slider::mouseDown (event);
    }
};
