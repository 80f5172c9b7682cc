#pragma once

#include <atomic>
#include <cstdint>

/** Turns each new target into a linear ramp of per-sample values.

    setTarget may be called from any thread (the host's parameter callbacks)
    while the audio thread renders: new targets are handed over through atomics
    and taken up by the audio thread at the start of its next render, so the
    ramp state itself is only ever touched by the audio thread. The ramp runs
    from the value reached so far to the latest target.

    The constructor allocates the 4096-float block buffer; nothing else allocates. */
class ParameterSmoother
{
public:
    static constexpr std::uint64_t bufferCapacity = 4096;

    ParameterSmoother();
    ~ParameterSmoother();

    ParameterSmoother (const ParameterSmoother&) = delete;
    ParameterSmoother& operator= (const ParameterSmoother&) = delete;

    /** Any thread. A ramp of 0 jumps; otherwise the ramp starts from the current value.
        With roundToInt the target is taken to the nearest integer. */
    void setTarget (float value, std::uint64_t rampSamples, bool roundToInt);

    /** Any thread: settles on the last value given to setTarget, without a ramp. */
    void snapToRawValue();

    /** Audio thread: renders numSamples (at most 4096) values into the block buffer.
        Returns true when the buffer content changed. */
    bool render (std::uint64_t numSamples);

    /** Audio thread: takes up targets handed over since the last render. */
    void applyPendingTargets();

    /** The block buffer the last render wrote (audio thread). */
    float* getBuffer() const noexcept { return buffer; }

    /** The last value given to setTarget (rounded when it jumped). */
    float getRawValue() const noexcept { return rawValue.load (std::memory_order_relaxed); }

    // Ramp state: audio thread only (or any thread while no audio runs).
    float getTarget() const noexcept { return target; }
    float getIncrement() const noexcept { return increment; }
    std::uint64_t getRemaining() const noexcept { return remaining; }
    bool isFilled() const noexcept { return filled; }
    /** The value the ramp has reached: target + remaining × increment. */
    float getCurrentValue() const noexcept { return (float) remaining * increment + target; }

private:
    void jumpTo (float value);
    void startRamp (float value, std::uint64_t rampSamples);

    std::atomic<float> rawValue { 0.0f };
    float target = 0.0f;
    float increment = 0.0f;
    std::uint64_t remaining = 0;
    bool filled = false;
    std::uint64_t lastBlockLength = 0;
    float* buffer = nullptr;

    std::uint32_t nextSequence() noexcept;

    // Hand-over slots: each holds the value bits and the request's sequence number
    // (0 = empty). The audio thread applies a jump and a ramp in the order they were
    // requested and drops requests older than the last one it applied, so the latest
    // request always wins. A concurrent writer's ramp length may pair with another
    // writer's value; both are valid ramps.
    std::atomic<std::uint32_t> sequence { 0 };
    std::atomic<std::uint64_t> pendingJump { 0 };
    std::atomic<std::uint64_t> pendingRamp { 0 };
    std::atomic<std::uint64_t> pendingRampLength { 0 };
    std::uint32_t lastAppliedSequence = 0;
};
