#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    A panel over the editor's page area (about box, control editor, preset
    browser). A press outside contentBounds hides it, and so does Escape: while
    shown it takes the keyboard focus (keys it does not use go on to the host).
    The base paints a rounded backdrop in the panel colour at the given opacity;
    panels that draw their own override paint. Starts hidden; the header shows
    and hides it. Message thread only.
*/
class Overlay : public juce::Component
{
public:
    Overlay() = default;
    ~Overlay() override = default;

    /** Hides the overlay when the press lies outside contentBounds (right and bottom edges exclusive). */
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    /** contentBounds becomes the local bounds. */
    void resized() override;
    /** Shown, the overlay wants and takes the keyboard focus; hidden, it wants none. */
    void visibilityChanged() override;
    /** Escape hides the overlay. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** The backdrop's alpha for an opacity: 0 at or below 0, 255 at or above 1, else rounded. */
    static juce::uint8 backdropAlpha (float opacity) noexcept;

    juce::Rectangle<int> contentBounds;
    float opacity = 1.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Overlay)
};
