#pragma once

#include "views/FilterResponse.h"
#include "views/XYControlView.h"

#include <atomic>
#include <memory>

/**
    A filter pad: X sets the frequency on the note scale, Y the gain. Draws
    the magnitude response of its filter type for the parameters' values,
    the kernel's live response beneath it, and a readout line. It keeps the
    position on mouse-up (hold). The response paths are caches rebuilt in
    paint after a size change, a live-value change, a parameter change or a
    new filter type. setFilterType may run on any thread; everything else on
    the message thread.
*/
class FilterView : public XYControlView
{
public:
    FilterView (Parameter* xParameter, Parameter* yParameter);
    ~FilterView() override;

    void refresh() override;
    void setParameterValue (float normalised, juce::RangedAudioParameter* target, const ParameterBounds& bounds) override;

    /** Any thread: selects the biquad type and marks the view for redrawing. */
    void setFilterType (int type);

    /** The readout line for a frequency and gain, as drawn. */
    static juce::String makeReadoutText (float frequency, float gain);

    void resized() override;
    void paint (juce::Graphics&) override;

    /** Biquad type (0 low-pass ... 7 all-pass). */
    std::atomic<int> filterType { 0 };
    int order = 1;
    float minFrequency = 12.0f;
    int octaves = 11;
    float gainRange = 24.0f;
    juce::Path responsePath;
    std::unique_ptr<juce::Label> readout;
    juce::Path liveResponsePath;

private:
    FilterResponseSettings currentSettings() const;
    void clearPaths();

    /** The filter type the cached paths were built for. */
    int pathFilterType = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterView)
};
