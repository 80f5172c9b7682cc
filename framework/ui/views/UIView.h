#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Base of the custom-drawn views that containers host. The hosting
    container keeps viewColour in step with its accent colour and, where it
    forwards dimming, the dimmed flag. Views ignore the right mouse button so
    that a right click reaches the container. Message thread only. */
class UIView : public juce::Component
{
public:
    UIView() = default;

    bool dimmed = false;
    juce::Colour viewColour { 0xff00b8f8 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIView)
};
