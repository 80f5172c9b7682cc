#pragma once

#include "DelayGroup.h"
#include "DelayLineDamped.h"
#include "EarlyReflections.h"

#include <memory>

namespace TavrixDSP
{
/**
    Four damped, modulated delay lines fed back through a 4×4 sum-and-difference
    matrix whose gain follows the reverb time, fed by the early-reflection stage.

    Before each process call the owner writes the per-sample delays (ms) of
    every damped and early line and each damped entry's `delayMs`, and sets
    `frozen`. prepare allocates; process and reset allocate nothing and are
    audio-thread safe.
*/
class Reverb : public DelayGroup<DelayLineDamped>
{
public:
    explicit Reverb (float maxLineDelayMs);
    ~Reverb() override;

    void prepare (int newNumChannels, double newSampleRate) override;
    void reset() override;
    void setMinimumDelay (float samples) override;
    /** Writes a block into line `line` (channel 0). */
    virtual void writeLine (std::uint64_t line, float* input, int n);
    /** Writes one block into each of the four lines (writeLine for each here). */
    virtual void writeLines (float* const (&blocks)[4], int n);

    /** Processes left and right in place (left only when prepared mono). The
        time, damping (Hz) and damping mix (%) buffers hold n samples. */
    void process (float* left,
                  float* right,
                  int n,
                  const float* reverbTimeSeconds,
                  const float* dampingHz,
                  const float* dampingMixPercent);

    /** One pass of process (n at most maxPassLength, after prepare) in the steps
        around its four loop filters, for an owner that runs recursions of its own
        beside theirs: beginPass takes the input and runs the network up to the
        loop filters, which it designs; the owner runs loopFilterStep() (on its own
        with BiquadFilter::run, or beside another step with runTogether); endPass
        blends the filtered signal, mixes the matrix, writes the lines and gives
        the output. process runs the same steps. The three are called in this
        order, once each per pass (a contract). */
    void beginPass (const float* left, const float* right, int n, float reverbTimeSeconds, const float* dampingHz);
    const BiquadFilter::FourLaneStep& loopFilterStep() const;
    void endPass (float* left, float* right, int n, const float* dampingMixPercent);

    void updateFeedbackGain (float reverbTimeSeconds, int n);

    /** The most samples one network pass handles: no read may reach samples not yet written. */
    static constexpr int maxPassLength = 64;

    bool earlyReflectionsEnabled = true;
    std::unique_ptr<EarlyReflections> earlyReflections;
    SampleBuffer earlyLeft, earlyRight;
    SampleBuffer feedbackRamp;
    float lastFeedbackGain = 0.0f;
    SampleBuffer networkIn[2];
    SampleBuffer lineOut[4];
    SampleBuffer matrixOut[4];
    bool frozen = false;
    bool mono = false;

private:
    /** Feedback gain, network input and the 4×4 matrix: lineOut becomes the scaled
        outputs, matrixOut the blocks fed back into the lines. */
    void mixMatrix (int n);
    /** The early stage (or the plain input) into networkIn. */
    void feedInput (const float* left, const float* right, int n);
    bool isStereo (const float* right) const { return ! mono && right != nullptr; }

    /** The loop filters of the pass under way. */
    BiquadFilter::FourLaneStep loopFilters;

    /** How far the pass under way has come, kept where the contracts are checked. */
    enum class PassStage : unsigned char
    {
        ended,
        begun,
        filtering
    };
    mutable PassStage passStage = PassStage::ended;
};
} // namespace TavrixDSP
