#pragma once

#include "views/UIView.h"

#include <array>
#include <cstddef>

/**
    One channel of a sample drawn as a min/max envelope over a fixed budget of
    800 points, or as a line through interpolated samples when fewer than 2
    samples fall on a point. The part between the first and second marker is
    drawn again in a gradient. The outline path is rebuilt only when it is
    marked dirty (data, range or size changed). Message thread only; the
    sample data is borrowed and must outlive its use here.
*/
class SampleWaveform : public UIView
{
public:
    static constexpr size_t maxPoints = 800;

    SampleWaveform();

    /** Borrows one channel of samples (null or empty shows nothing); call computePeaks after. */
    void setSamples (const float* samples, size_t count) noexcept;

    /** Summarises the visible range into the point arrays; does nothing without samples. */
    void computePeaks();

    void resized() override;
    void paint (juce::Graphics& g) override;

    const float* channelSamples = nullptr;
    size_t sampleCount = 0;
    float gain = 1.0f;
    bool reversed = false;
    size_t pointCount = maxPoints;
    std::array<float, maxPoints> positions {};
    std::array<float, maxPoints> maxima {};
    std::array<float, maxPoints> minima {};
    /** Set when the visible range has fewer than 2 samples per point. */
    bool direct = false;
    /** Fractions of the whole sample. */
    float visibleStart = 0.0f;
    float visibleEnd = 1.0f;
    /** Fractions of the content width. */
    float firstMarker = 0.0f;
    float secondMarker = 1.0f;
    juce::Path outline;
    bool needsRepaint = false;
    bool pathDirty = true;

private:
    void rebuildOutline();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleWaveform)
};
