#include "Gain.h"

#include "IppStandIn.h"
#include "VectorOperations.h"

#include <algorithm>

Gain::Gain() : work (createSampleBuffer()) {}

Gain::~Gain() { freeSampleBuffer (work); }

void Gain::process (float* buffer, std::uint64_t numSamples, const GainParameters* params)
{
    if (! params->useBuffer || params->gainDbBuffer == nullptr)
    {
        ippsMulC_32f (buffer, offsetDecibelsToGain (params->gainDb + 100.0f), buffer, (int) numSamples);
        return;
    }

    // The work buffer holds 4096 samples: longer blocks run in pieces.
    for (std::uint64_t start = 0; start < numSamples; start += work.size)
        applyGainBuffer (buffer + start, params->gainDbBuffer + start, (int) std::min (work.size, numSamples - start));
}

namespace
{
bool allEqualToFirst (const float* x, int n)
{
    // Counted rather than stopped at the first miss, so the compiler vectorises it.
    int matches = 0;
    for (int i = 0; i < n; ++i)
        matches += x[i] == x[0];
    return matches == n;
}
} // namespace

void Gain::applyGainBuffer (float* buffer, const float* gainDb, int n)
{
    // A steady gain (the usual case) is converted once: the same arithmetic on
    // one sample gives the same factor for every sample.
    if (n > 0 && allEqualToFirst (gainDb, n))
    {
        const float factor = steadyFactor.get (gainDb[0], [this] (float db)
                                               {
                                                   convertToFactors (&db, 1);
                                                   return work.data[0]; });
        ippsMulC_32f (buffer, factor, buffer, n);
        return;
    }

    convertToFactors (gainDb, n);
    ippsMul_32f (buffer, work.data, buffer, n);
}

void Gain::convertToFactors (const float* gainDb, int n)
{
    // The offset form mirrors the scalar conversion, so both paths agree to float rounding.
    ippsAddC_32f (gainDb, 100.0f, work.data, n);
    ippsAddC_32f_I (-100.0f, work.data, n);
    ippsMulC_32f (work.data, 0.115129254758358f, work.data, n);
    vectorExp (work.data, work.data, n);
}
