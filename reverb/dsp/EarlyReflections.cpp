/*
 * Builds a dense early-reflection signal on one channel. runStages passes the signal through each
 * line but the last: the line is read at its per-sample delays and then given the current
 * difference, and the delayed signal is added to the sum and subtracted from the difference.
 * process mode 0 starts the difference as a copy of the input. Mode 1 reads the last line and then
 * stores the final difference in it, so it belongs after a stage run in the same block.
 */
#include "EarlyReflections.h"

#include "IppStandIn.h"

#include <cstring>

namespace TavrixDSP
{
EarlyReflections::EarlyReflections() : DelayGroup<DelayLine> (1000.0f, earlyReflectionDelaysMs) {}

EarlyReflections::~EarlyReflections()
{
    freeSampleData (difference);
}

void EarlyReflections::prepare (int, double newSampleRate)
{
    DelayGroup<DelayLine>::prepare (1, newSampleRate);

    freeSampleData (difference);
    difference = createSampleData();
}

void EarlyReflections::runStages (float* x, int n)
{
    // Until prepare there is no difference buffer, so the stages leave x as it is.
    if (difference == nullptr)
        return;

    for (size_t k = 0; k + 1 < lines.size(); ++k)
    {
        auto& entry = lines[k];
        float* __restrict delayed = entry.line->out.data;
        entry.line->readAtMs (entry.delays.data, delayed, n, 0);
        // The line takes its copy of the difference before the difference moves on.
        entry.line->write (difference, n, 0);

        float* __restrict d = difference;
        float* __restrict sum = x;
        for (int i = 0; i < n; ++i)
        {
            // The difference must use the sum from before it is updated, e.g. sum 1 and delayed
            // 0.5 give a difference of 0.5 and a new sum of 1.5.
            d[i] = sum[i] - delayed[i];
            sum[i] += delayed[i];
        }
    }
}

void EarlyReflections::process (float* buffer, int n, int mode)
{
    if (difference == nullptr || n <= 0)
        return;

    if (mode == sumAndDifference)
    {
        std::memcpy (difference, buffer, (size_t) n * sizeof (float));
        runStages (buffer, n);
    }
    else if (mode == delayDifference)
    {
        auto& entry = lines.back();
        entry.line->readAtMs (entry.delays.data, buffer, n, 0);
        entry.line->write (difference, n, 0);
    }
}
} // namespace TavrixDSP
