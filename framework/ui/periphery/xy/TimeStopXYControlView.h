#pragma once

#include "views/XYControlView.h"

#include <memory>

class Parameter;

/**
    An XY pad with a gate: the gate parameter is 1 while the left button is
    down and 0 after release. It shows a ring icon, a centre square that
    grows while the gate is on, the time taken from Y (50 to 2000 ms) and a
    decay glyph shaped by X. On release the pad's drawn position returns to
    0 while the X and Y parameters keep their values.

    Threads as XYControlView: painting, mouse handling and parameter writes
    on the message thread.
*/
class TimeStopXYControlView : public XYControlView
{
public:
    TimeStopXYControlView (Parameter* xParameter, Parameter* yParameter);
    ~TimeStopXYControlView() override;

    /** Binds the gate to the state's parameter of the gate description's ID. */
    void attachGate (juce::AudioProcessorValueTreeState& state);

    /** The readout for a normalised Y: the integer part of Y × 1950 + 50, then "ms". */
    static juce::String timeText (float normalisedY);
    /** The decay glyph's exponent for a normalised X: q = (2X − 1) × 4, 1 / (0.3q + 1) for q > 0, else 1 − q. */
    static float glyphExponent (float normalisedX) noexcept;
    /** The ring icon in a 100 × 100 design box. */
    static juce::Path makeIconPath();

    void refresh() override;
    void resized() override;
    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    std::unique_ptr<ParameterBounds> gateBounds;
    juce::RangedAudioParameter* gateParameter = nullptr;
    Parameter* gateDescription = nullptr;
    float iconPhase = -1.0f;
    bool active = false;
    int frameCount = 0;
    std::unique_ptr<juce::Label> readoutLabel, spareLabel;
    juce::Path iconPath;
    float labelHeight = 0.0f;
    float glyphWidth = 0.0f;
    float margin = 0.0f;

private:
    void writeGate (float value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStopXYControlView)
};
