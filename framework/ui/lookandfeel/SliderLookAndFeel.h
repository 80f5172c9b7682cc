#pragma once

#include "CommonLookAndFeel.h"

#include <string>
#include <vector>

/**
    Draws the sliders of the slider and knob containers: a vertical (or
    horizontal) bar with a gradient fill, or a ring knob whose gap and dot point
    at the value, each with its value text, plus a thin marker for the live
    value the DSP kernel reports while the parameter is modulated. A knob can
    show a small named curve instead of its value text.

    Each shape lives in a cached path that is rebuilt only when the value or the
    bounds change, so a look-and-feel serves exactly one slider (it is a member
    of its container). Message thread only; the container copies the live value
    in from its refresh.
*/
class SliderLookAndFeel : public CommonLookAndFeel
{
public:
    SliderLookAndFeel() = default;
    ~SliderLookAndFeel() override;

    /** When not empty, the value text. */
    juce::String textOverride;
    /** When not empty, the value text is the entry at the integer part of the value. */
    std::vector<std::string> choiceTexts;
    /** A rotary slider draws the curve named by curveName instead of its value text. */
    bool showCurve = false;
    /** A horizontal slider fills from its centre, draws a thumb and no value text. */
    bool centredThumb = false;
    /** "doublefilter", "shape", "warmth", or a text starting with "waveform". */
    std::string curveName;
    /** Slider value of the last drawing. */
    float cachedValue = 0.0f;
    /** The kernel reports the parameter as modulated; written by the container's refresh. */
    bool showLiveValue = false;
    /** The kernel's live value, normalised 0..1; written together with showLiveValue. */
    float liveValue = 0.0f;
    /** Bounds of the last drawing. */
    int cachedX = 0, cachedY = 0, cachedWidth = 0, cachedHeight = 0;
    /** The value bar (linear) or the ring with its dot (rotary). */
    juce::Path valuePath;
    /** The mini curve. */
    juce::Path curvePath;
    /** The live-value marker. */
    juce::Path livePath;

    /** Empties the three cached paths; the container calls this when the live value changes. */
    void clearCachedPaths();

    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** The text drawn for the slider's value: textOverride, else the choice text
        at (int) value, else the bound parameter's text (empty without one).
        An index outside choiceTexts gives an empty text. */
    virtual std::string getValueText (juce::Slider&);

    /** Builds curvePath when it is empty and strokes it in the current colour. */
    void drawMiniCurve (juce::Graphics&, int x, int y, int width, int height, juce::Slider&);

    /** Fills curvePath (only while it is empty) with a waveform morphing between
        the given shapes (0 cos, 1 sin, 2 tri, 3 saw, 4 sqr); in duty mode the top
        of the value range narrows the square's duty cycle. */
    void drawWaveformShape (int width, int height, juce::Slider&, std::vector<int> shapes, bool dutyMode);

private:
    /** Empties the caches when the value or the bounds differ from the last drawing. */
    void checkCache (float value, int x, int y, int width, int height);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLookAndFeel)
};
