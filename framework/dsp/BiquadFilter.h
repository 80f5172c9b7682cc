#pragma once

#include "BiquadDesign.h"
#include "BiquadState.h"
#include "ProcessBlock.h"

#include <memory>
#include <vector>

/** Frequency (Hz), gain and second gain (dB), each one value or one per sample. */
struct BiquadFilterParameters
{
    float frequency = 1000.0f;
    float* frequencyBuffer = nullptr;
    bool useFrequencyBuffer = false;
    float gain = 0.0f;
    float* gainBuffer = nullptr;
    bool useGainBuffer = false;
    float gain2 = 0.0f;
    float* gain2Buffer = nullptr;
    bool useGain2Buffer = false;
};

/**
    A multi-channel biquad of one of the designBiquad types. With per-sample
    frequency and gain it redesigns at most once per `blockStep` samples.

    prepare allocates the section states (never on the audio thread); process
    and reset allocate nothing.
*/
class BiquadFilter : public MultiChannelProcessBlock<BiquadFilterParameters>
{
public:
    explicit BiquadFilter (int filterType = biquadLowPass);

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;
    void process (float* buffer, std::uint64_t numSamples, std::uint64_t channel, const BiquadFilterParameters* params) override;

    /** One coefficient step of one section over four lanes, designed and ready to
        run: each lane a section state and a buffer filtered in place (lanes may
        repeat a state together with its buffer, which then gets the same result). */
    struct FourLaneStep
    {
        IPPBiquadState* states[4] = {};
        float* buffers[4] = {};
        BiquadCoefficients coefficients[4];
        int length = 0;
    };

    /** Runs a step, carrying its lanes' memory in and out of their states. */
    static void run (const FourLaneStep& step);

    /** Runs two steps of the same length in one loop, each sample as run gives it:
        their eight recursions in flight together instead of four at a time. */
    static void runTogether (const FourLaneStep& first, const FourLaneStep& second);

    /** True when a stereo block of numSamples with these settings takes one
        section and one coefficient step (what stereoStep needs). */
    bool takesOneStereoStep (std::uint64_t numSamples, const BiquadFilterParameters* params) const;

    /** Designs for a stereo block and gives it as one step: lanes 0 and 1 are
        channels 0 and 1, lanes 2 and 3 repeat them (as processStereo runs it).
        Only for a block that takesOneStereoStep. */
    FourLaneStep stereoStep (float* left, float* right, std::uint64_t numSamples, const BiquadFilterParameters* params);

    /** Channel 0 of four filters over their own buffers, giving what four
        process calls give, with the four recursions run together. */
    static void processFour (BiquadFilter* const (&filters)[4],
                             float* const (&buffers)[4],
                             std::uint64_t numSamples,
                             const BiquadFilterParameters* const (&params)[4]);

    /** Designs channel 0 of four filters for a block that takes one section and
        one coefficient step each, and gives them as one step over their buffers. */
    static FourLaneStep fourStep (BiquadFilter* const (&filters)[4],
                                  float* const (&buffers)[4],
                                  std::uint64_t numSamples,
                                  const BiquadFilterParameters* const (&params)[4]);

    /** Channels 0 and 1 over their own buffers with the same parameters, giving
        what two process calls give, with the two recursions run together. */
    void processStereo (float* left, float* right, std::uint64_t numSamples, const BiquadFilterParameters* params);

    /** Index channel + section × numChannels. */
    std::vector<std::unique_ptr<IPPBiquadState>> states;
    int type = biquadLowPass;
    int sectionsRun = 1;
    int sectionsPerChannel = 1;
    float lastFrequency = 0.0f;
    float lastGain = 0.0f;
    float lastGain2 = 0.0f;
    bool dirty = true;
    int lastType = 0;
    BiquadCoefficients coefficients;

private:
    /** Redesigns when the chunk starting at h asks for other values. */
    void updateCoefficients (const BiquadFilterParameters& p, std::uint64_t h);
    /** Calls run (start, length) for each step of the block, with the step's coefficients designed. */
    template <typename Run>
    void forEachStep (const BiquadFilterParameters& p, std::uint64_t numSamples, Run run);
    /** True when the block takes one section and one coefficient step. */
    bool takesOneStep (std::uint64_t numSamples, const BiquadFilterParameters& p) const;
};
