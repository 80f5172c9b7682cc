#pragma once

// Normalised (0..1) <-> plain conversion callbacks for parameters. Each converts
// `count` values (at most 4096) in place and works only in the caller's buffer
// and its own stack, so calls may overlap on any number of threads. No allocation.

void logFrequencyFromNormalised (float min, float max, float* values, int count);
void logFrequencyToNormalised (float min, float max, float* values, int count);

void cubicFromNormalised (float min, float max, float* values, int count);
void cubicToNormalised (float min, float max, float* values, int count);

/** v = max × (2v − 1)^3, unclamped; min plays no part. */
void bipolarCubicFromNormalised (float min, float max, float* values, int count);
/** The inverse of bipolarCubicFromNormalised, unclamped. */
void bipolarCubicToNormalised (float min, float max, float* values, int count);
