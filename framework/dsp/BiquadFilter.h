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

    /** A stereo block of one section and one coefficient step, waiting to run in
        the loop of another filter's recursions (see processFour). */
    struct StereoStep
    {
        IPPBiquadState* states[4] = {};
        float* buffers[4] = {};
        BiquadCoefficients coefficients[4];
        int length = 0;

        /** Runs it on its own, if it has not run yet. */
        void run();
    };

    /** Designs for a stereo block and fills `step` when the block takes one
        section and one step (what processStereo would run); false otherwise. */
    bool prepareStereoStep (float* left, float* right, std::uint64_t numSamples, const BiquadFilterParameters* params, StereoStep& step);

    /** Channel 0 of four filters over their own buffers, giving what four
        process calls give, with the four recursions run together. A `companion`
        of the same length runs in the same loop (otherwise on its own). */
    static void processFour (BiquadFilter* const (&filters)[4],
                             float* const (&buffers)[4],
                             std::uint64_t numSamples,
                             const BiquadFilterParameters* const (&params)[4],
                             StereoStep* companion = nullptr);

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
    /** One section of four recursions (states may repeat with equal buffers) in one loop. */
    static void runSectionsTogether (IPPBiquadState* const (&states)[4], float* const (&buffers)[4], int n, const BiquadCoefficients (&coefficients)[4], StereoStep* companion = nullptr);
};
