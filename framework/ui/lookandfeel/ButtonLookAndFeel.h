#pragma once

#include "CommonLookAndFeel.h"

#include <array>

/**
    Draws the text and toggle buttons of the switch containers and the page
    selector: a pill-shaped text button, and a toggle that is a filled or
    outlined box showing a text, a power or record symbol, or a small glyph
    named by the button's text (oscillator, filter and envelope shapes, routing
    diagrams). The owner sets the flags once after construction and keeps
    accentColour and dimmed in step with its container. Message thread only.
*/
class ButtonLookAndFeel : public CommonLookAndFeel
{
public:
    ButtonLookAndFeel() = default;
    ~ButtonLookAndFeel() override;

    /** Toggle text when the button's own text is empty and it is on / off. */
    juce::String onText { "ON" };
    juce::String offText { "OFF" };
    /** Use customColours instead of the accent colour and black. */
    bool useCustomColours = false;
    /** [0] text of an on toggle, [1] text of an off toggle, [2] fill of an on
        toggle, [3] fill of an off toggle and colour of its gradient. */
    std::array<juce::Colour, 4> customColours { juce::Colour (0xff000000), juce::Colour (0xff000000), juce::Colour (0xff000000), juce::Colour (0xff000000) };
    /** The toggle's box is the largest centred square instead of the whole button. */
    bool fitSquare = false;
    /** Glyph mode draws a power symbol in a square of 0.6 × the shorter side. */
    bool powerGlyph = false;
    /** Glyph mode draws a record/stop symbol in a square of 0.5 × the shorter side. */
    bool recordGlyph = false;
    /** The toggle shows a glyph instead of text. */
    bool drawGlyph = false;
    /** An off toggle gets an outline. */
    bool drawOutline = true;
    /** An off toggle gets a gradient fill. */
    bool drawGradient = false;
    /** Larger fonts: 0.9 × the height for text buttons, 0.6 × for toggle texts. */
    bool largeFont = false;
    /** Toggle texts longer than this many characters are cut to it (only when > 0). */
    int maxTextLength = -1;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

private:
    void drawGlyphContent (juce::Graphics&, juce::ToggleButton&, juce::Rectangle<float> box);
    void drawTextContent (juce::Graphics&, juce::ToggleButton&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLookAndFeel)
};
