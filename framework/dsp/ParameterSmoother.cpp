/*
 * Smooths one parameter. setTarget and snapToRawValue, on any thread, pack a sequence number and
 * the value's bits into one 64-bit word and store it in a jump slot or a ramp slot. At the start
 * of each render the audio thread empties both slots and applies whatever is newer than the last
 * request it applied. It then writes either a clamped linear ramp or a constant block into its
 * buffer. The ramp state (target, increment, remaining) is changed only on that path.
 */
#include "ParameterSmoother.h"

#include "../../platform/ipp/IppStandIn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
// The sequence fills the high 32 bits and is never 0, so a packed request is never 0, even for a
// value of 0.0f; 0 can therefore mark an empty slot.
std::uint64_t packRequest (std::uint32_t sequence, float value)
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &value, sizeof (bits));
    return ((std::uint64_t) sequence << 32) | bits;
}

std::uint32_t sequenceOf (std::uint64_t request) { return (std::uint32_t) (request >> 32); }

float valueOf (std::uint64_t request)
{
    const auto bits = (std::uint32_t) request;
    float value = 0.0f;
    std::memcpy (&value, &bits, sizeof (value));
    return value;
}

// Compares across wrap-around: for sequence 2 and than 0xFFFFFFFE the difference is 4 as a signed
// 32-bit value, so 2 counts as newer.
bool isNewer (std::uint32_t sequence, std::uint32_t than) { return (std::int32_t) (sequence - than) > 0; }
} // namespace

ParameterSmoother::ParameterSmoother()
    : buffer (static_cast<float*> (std::calloc (bufferCapacity, sizeof (float))))
{
}

ParameterSmoother::~ParameterSmoother() { std::free (buffer); }

std::uint32_t ParameterSmoother::nextSequence() noexcept
{
    auto next = sequence.fetch_add (1, std::memory_order_relaxed) + 1;

    // 0 is skipped because it marks an empty slot and would never count as newer than the starting
    // lastAppliedSequence of 0.
    while (next == 0)
        next = sequence.fetch_add (1, std::memory_order_relaxed) + 1;

    return next;
}

void ParameterSmoother::setTarget (float value, std::uint64_t rampSamples, bool roundToInt)
{
    rawValue.store (value, std::memory_order_relaxed);

    if (roundToInt)
        value = std::round (value);

    if (rampSamples == 0)
    {
        rawValue.store (value, std::memory_order_relaxed);
        pendingJump.store (packRequest (nextSequence(), value), std::memory_order_release);
        return;
    }

    // The length is stored before the releasing store of the request, so the audio thread's
    // acquiring load of pendingRamp also sees it.
    pendingRampLength.store (rampSamples, std::memory_order_relaxed);
    pendingRamp.store (packRequest (nextSequence(), value), std::memory_order_release);
}

void ParameterSmoother::snapToRawValue()
{
    pendingJump.store (packRequest (nextSequence(), getRawValue()), std::memory_order_release);
}

void ParameterSmoother::applyPendingTargets()
{
    // The ramp slot is read first: a ramp found here was requested after any jump
    // a writer stored before it, so that jump is visible below.
    // A plain load first: the locked exchange only when something is pending,
    // which on most blocks of most parameters nothing is.
    const auto take = [] (auto& slot)
    { return slot.load (std::memory_order_acquire) != 0 ? slot.exchange (0, std::memory_order_acquire) : 0; };
    const auto ramp = take (pendingRamp);
    const auto rampLength = pendingRampLength.load (std::memory_order_relaxed);
    const auto jump = take (pendingJump);

    const bool hasRamp = ramp != 0 && isNewer (sequenceOf (ramp), lastAppliedSequence);
    const bool hasJump = jump != 0 && isNewer (sequenceOf (jump), lastAppliedSequence);

    if (hasJump)
    {
        jumpTo (valueOf (jump));
        lastAppliedSequence = sequenceOf (jump);
    }

    // Checked again after a jump. With jump 5 and ramp 4, the jump raises lastAppliedSequence to 5
    // and the older ramp is dropped. With jump 5 and ramp 6, the jump lands first and the ramp
    // then starts from it.
    if (hasRamp && isNewer (sequenceOf (ramp), lastAppliedSequence))
    {
        startRamp (valueOf (ramp), rampLength);
        lastAppliedSequence = sequenceOf (ramp);
    }
}

void ParameterSmoother::jumpTo (float value)
{
    filled = false;
    increment = 0.0f;
    target = value;
    remaining = 0;
}

void ParameterSmoother::startRamp (float value, std::uint64_t rampSamples)
{
    // Keeps the current value continuous: the ramp starts where the last one is.
    increment = ((float) remaining * increment + target - value) / (float) rampSamples;
    target = value;
    remaining = rampSamples;
}

bool ParameterSmoother::render (std::uint64_t numSamples)
{
    applyPendingTargets();
    // n limits the writes to the 4096-float buffer.
    const int n = (int) std::min (numSamples, bufferCapacity);

    if (remaining > 0)
    {
        // start is the current value; the ramp writes start − i · increment, and the two
        // thresholds keep every sample between start and target so float rounding cannot
        // overshoot.
        const float start = (float) remaining * increment + target;
        ippsVectorRamp_32f (buffer, n, start, -increment);
        ippsThreshold_32f_I (buffer, n, std::min (start, target), ippCmpLess);
        ippsThreshold_32f_I (buffer, n, std::max (start, target), ippCmpGreater);
        remaining = numSamples >= remaining ? 0 : remaining - numSamples;
        // Cleared so that the first render after the ramp ends rewrites the buffer with the
        // constant target.
        filled = false;
        return true;
    }

    // A constant block is rewritten only when it is not yet filled or the block length changed;
    // otherwise the buffer already holds it, and false tells the caller there is nothing new to
    // publish.
    if (! filled || numSamples != lastBlockLength)
    {
        ippsSet_32f (target, buffer, n);
        filled = true;
        lastBlockLength = numSamples;
        return true;
    }

    return false;
}
