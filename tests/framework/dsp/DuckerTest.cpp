#include "Ducker.h"
#include "SignalMeasurement.h"

#include <gtest/gtest.h>

#include <limits>

using namespace signal_measurement;

namespace
{
/** Ducks a block of ones by a constant detector level and returns the last wet sample. */
float duckOnce (Ducker& ducker, float detectorLevel, float thresholdDb, float attackMs, float releaseMs, int channel = 0)
{
    std::vector<float> detector (64, detectorLevel), wet (64, 1.0f);
    ducker.duck (channel, detector.data(), wet.data(), 64, thresholdDb, attackMs, releaseMs, 30.0f);
    return wet[63];
}
} // namespace

TEST (Ducker, SettlesAtTheRatioTargetAndMetersTheGain)
{
    Ducker ducker;
    ducker.prepare (2, 48000.0);

    // RMS 0.5 against -10 dB: target about 0.645, applied squared.
    for (int i = 0; i < 200; ++i)
        duckOnce (ducker, 0.5f, -10.0f, 0.0f, 0.0f);
    EXPECT_NEAR (ducker.currentGain[0], 0.6448f, 1e-3);
    EXPECT_NEAR (duckOnce (ducker, 0.5f, -10.0f, 0.0f, 0.0f), 0.4158f, 1e-3);
    EXPECT_NEAR (ducker.meter->level[0], 100.0 + toDecibels (0.4158), 0.05);
}

TEST (Ducker, LowersTheWetSignalUnderALoudInputAndRecovers)
{
    Ducker ducker;
    ducker.prepare (1, 48000.0);

    // From the prepared gain of 0 the wet signal fades in at the release rate.
    const float first = duckOnce (ducker, 0.0f, -20.0f, 5.0f, 100.0f);
    EXPECT_GT (first, 0.0f);
    EXPECT_LT (first, 0.01f);
    for (int i = 0; i < 750; ++i) // one second, ten release times
        duckOnce (ducker, 0.0f, -20.0f, 5.0f, 100.0f);
    EXPECT_NEAR (ducker.currentGain[0], 1.0f, 1e-3);

    // A loud input pulls the gain down within the attack time ...
    float level = 1.0f;
    for (int i = 0; i < 10; ++i) // 640 samples, about 2.7 attack times
        level = duckOnce (ducker, 0.9f, -20.0f, 5.0f, 100.0f);
    EXPECT_LT (toDecibels (level), -15.0);

    // ... and the release brings it back once the input falls silent.
    float recovered = level;
    for (int i = 0; i < 750; ++i)
        recovered = duckOnce (ducker, 0.0f, -20.0f, 5.0f, 100.0f);
    EXPECT_NEAR (recovered, 1.0f, 2e-3);
}

TEST (Ducker, InvalidInputNeitherSticksNorReadsOutsideItsChannels)
{
    Ducker ducker;
    ducker.prepare (1, 48000.0);
    duckOnce (ducker, std::numeric_limits<float>::quiet_NaN(), -20.0f, 5.0f, 100.0f);
    EXPECT_TRUE (std::isfinite (ducker.currentGain[0]));
    for (int i = 0; i < 750; ++i)
        duckOnce (ducker, 0.0f, -20.0f, 5.0f, 100.0f);
    EXPECT_NEAR (ducker.currentGain[0], 1.0f, 1e-3);

    EXPECT_EQ (duckOnce (ducker, 0.0f, -20.0f, 5.0f, 100.0f, 3), 1.0f); // untouched

    Ducker unprepared;
    EXPECT_EQ (duckOnce (unprepared, 1.0f, -20.0f, 5.0f, 100.0f), 1.0f);
}
