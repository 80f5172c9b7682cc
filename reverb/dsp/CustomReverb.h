#pragma once

#include "DryWet.h"
#include "FrequencyShifter.h"
#include "Reverb.h"

namespace TavrixDSP
{
/**
    The product's network: every block written back into a line is frequency
    shifted, blended with the unshifted signal by `shiftMix`, softly saturated
    and flushed of tiny and runaway values. The owner sets `shiftHz` and
    `shiftMix` (per-sample %) before each process call and may use `work` as
    scratch before it. prepare allocates; process allocates nothing.
*/
class CustomReverb : public Reverb
{
public:
    static constexpr float defaultMaxLineDelayMs = 400.0f;

    explicit CustomReverb (float maxLineDelayMs = defaultMaxLineDelayMs);
    ~CustomReverb() override;

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;
    void writeLine (std::uint64_t line, float* input, int n) override;
    /** As writeLine for each line the four shifters' chains side by side. */
    void writeLines (float* const (&blocks)[4], int n) override;

    FrequencyShifter shifter;
    /** Blends the shifted signal in (curved), then the saturated blend (linear):
        two mixers, so that each keeps its own steady gains. */
    DryWet curvedMixer, linearMixer;
    SampleBuffer work;
    float shiftHz = 0.0f;
    SampleBuffer shiftMix;
    /** Each line's shifted copy in writeLines. */
    SampleBuffer shifted[4];

private:
    /** Zeroes runaway and non-finite samples. */
    static void clearRunaway (float* x, int n);
    /** True when no sample of the block mixes in any shifted signal. */
    bool unshifted (int n) const;
    /** Blends the shifted copy into x by shiftMix, through the saturation. */
    void blendShifted (float* x, float* shiftedBlock, int n);
    /** Zeroes samples outside 1e-15 < |x| < 1e15 (NaN included) and writes the block into the line. */
    void flushAndWrite (std::uint64_t line, float* x, int n);
};
} // namespace TavrixDSP
