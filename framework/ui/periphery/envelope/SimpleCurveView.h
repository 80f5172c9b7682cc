#pragma once

#include "ParameterEdit.h"
#include "views/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cmath>

/**
    A bending curve set by one amount parameter (−1 to 1): straight at 0,
    below the diagonal for positive amounts, above for negative ones. A faint
    second curve shows the kernel's live (modulated) amount, dots mark listed
    levels on the curve. A diagonal drag changes the amount (one undo step and
    one host gesture from the press to the release), a double-click restores
    its default. Unipolar curves run from 0 to 1, bipolar ones from
    −1 to 1.

    Threads: bipolar and dirty may be written from a parameter listener on
    any thread; everything else runs on the message thread.
*/
class SimpleCurveView : public UIView
{
public:
    SimpleCurveView();

    /** f(h) = h (1 − a) / (1 + a − 2a |h|); h where the denominator vanishes, so f(±1) = ±1 for every amount. */
    static float curve (float h, float amount) noexcept;
    /** The inverse g(v) = v (1 + a) / (1 − a + 2a |v|); v where the denominator vanishes. */
    static float inverseCurve (float v, float amount) noexcept;

    /** The amount parameter's current plain value; 0 without a parameter. */
    float getAmount() const;

    /** Strokes the curve for an amount into the rectangle. */
    void drawCurve (juce::Graphics& g, juce::Rectangle<float> area, float amount, float alpha, bool isMain) const;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    juce::RangedAudioParameter* amountParameter = nullptr;
    float defaultAmount = 0.0f;
    float* liveAmount = nullptr;
    float* liveDots = nullptr;
    int dotCount = 1;
    std::atomic<bool> dirty { true };
    std::atomic<bool> bipolar { false };
    float liveAmountCache = std::nanf ("");
    float referenceAmount = std::nanf ("");
    std::array<float, 16> dotLevels {};
    juce::Point<int> downPosition;
    float startAmount = 0.0f;
    bool hovered = false;

private:
    ParameterEdit gestures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleCurveView)
};
