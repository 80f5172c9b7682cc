#pragma once

#include <juce_gui_extra/juce_gui_extra.h>

#include <cstdint>
#include <vector>

/**
    Eight travelling sine curves in four hues (two rows of four columns),
    animated at 60 frames per second. Any click pauses or resumes the clock;
    paused frames add no time, so resuming continues where it stopped.
    Message thread only.
*/
class MultiCurvesComponent : public juce::AnimatedAppComponent
{
public:
    MultiCurvesComponent();
    ~MultiCurvesComponent() override;

    /** Adds the time since the previous frame unless paused. */
    void update() override;
    /** Advances the clock by a number of milliseconds unless paused (update's step). */
    void advance (std::int64_t milliseconds);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override { paused = ! paused; }

    float brightness = 1.0f;
    bool paused = false;
    /** Segments per curve. */
    float points = 70.0f;
    std::int32_t rows = 2;
    std::int32_t columns = 4;
    float columnSpread = 0.4f;
    float rowSpread = 0.6f;
    /** Amplitude of row 1, and of every row while allFull is set. */
    float fullAmplitude = 1.0f;
    float partAmplitude = 0.4f;
    bool allFull = false;
    /** Stroke width factor − 1. */
    float strokeExtra = 0.5f;
    float speed = 5.0f;
    /** Per column: the colour of row 0 and, darker, of row 1. */
    std::vector<std::vector<juce::Colour>> colours;
    /** Milliseconds of animation time. */
    std::int64_t elapsed = 0;
    std::int32_t middle = 0;
    float step = 0.0f;
    float phaseStep = 0.0f;
    float pi = 3.1415927f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiCurvesComponent)
};
