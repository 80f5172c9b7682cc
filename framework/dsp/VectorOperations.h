#pragma once

#include <cstdint>

// Small vector and scalar operations built on the vector layer. All work on
// caller-owned buffers of at most 4096 samples, allocate nothing and are safe
// on the audio thread.

/** dst[i] = a[i] * b[i] + c[i]. */
void vectorMultiplyAdd (const float* a, const float* b, const float* c, float* dst, int n);
/** dst[i] = src[i] * k + addend[i]. */
void vectorScaleAdd (const float* src, float k, const float* addend, float* dst, int n);
/** Linear table lookup at fractional positions, clamped to the table's ends. */
void interpolateTable (const float* positions, const float* table, std::uint64_t tableSize, float* out, int n);
/** -magnitude below threshold, +magnitude above threshold + FLT_MIN, others unchanged. */
void vectorSign (const float* src, float threshold, float magnitude, float* dst, int n);
/** p = 17.31234 * ln(0.1223122 * p), no special case for p <= 0. */
void frequencyToNoteInPlace (float* p, int n);
/** p = 8.175799 * exp(0.0577622652 * p). */
void noteToFrequencyInPlace (float* p, int n);

/** 17.31234 * ln(0.1223122 * f) for f > 0, else -1500. */
float frequencyToNote (float f);
/** Inverse of frequencyToNote: 8.175799 * exp(0.0577622652 * note). */
float noteToFrequency (float note);
/** Gain of (x - 100) decibels; callers pass a decibel value plus 100. */
float offsetDecibelsToGain (float x);
/** x when 1e-15 < |x| < 1e15, else 0. */
float flushTiny (float x);
float clampValue (float x, float lo, float hi);
/** RandomGenerator::next() / 32767: [0, 1]. Lock-free, audio-thread safe. */
float randomUnit();
float randomInRange (float lo, float hi);
