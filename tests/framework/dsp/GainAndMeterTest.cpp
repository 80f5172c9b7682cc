#include "Gain.h"
#include "PeakMeter.h"

#include <gtest/gtest.h>

#include <vector>

TEST (Gain, ScalesByDecibelsPerBlockOrPerSample)
{
  Gain gain;
  std::vector<float> block (8, 1.0f);
  GainParameters params;
  params.gainDb = -6.0f;
  gain.process (block.data(), block.size(), &params);
  EXPECT_NEAR (block[3], 0.501187f, 1e-5);

  std::vector<float> gains = { 0.0f, -6.0f, 6.0f, -20.0f, 12.0f, -120.0f, 0.0f, 0.0f };
  std::vector<float> ones (8, 1.0f);
  params.gainDbBuffer = gains.data();
  params.useBuffer = true;
  gain.process (ones.data(), ones.size(), &params);
  const float expected[] = { 1.0f, 0.501187f, 1.995262f, 0.1f, 3.981072f, 1.0e-6f };
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR (ones[(size_t) i], expected[i], expected[i] * 1e-4f) << i;
}

TEST (PeakMeter, ReadsTheWindowPeakWithOffsetAndFloor)
{
  PeakMeter meter;
  meter.prepare (2, 48000.0);
  EXPECT_EQ (meter.level[0], -120.0f);

  std::vector<float> block (256, 0.0f);
  block[100] = -1.0f;
  meter.process (block.data(), block.size(), 0, nullptr);
  EXPECT_NEAR (meter.level[0], 100.0f, 1e-4);

  std::vector<float> half (256, 0.5f);
  meter.process (half.data(), half.size(), 1, nullptr);
  EXPECT_NEAR (meter.level[1], 100.0f - 6.0206f, 1e-3);

  // The peak stays inside the 1024-sample window, then falls off its end.
  std::vector<float> silence (700, 0.0f);
  meter.process (silence.data(), silence.size(), 0, nullptr);
  EXPECT_NEAR (meter.level[0], 100.0f, 1e-4);
  meter.process (silence.data(), silence.size(), 0, nullptr);
  EXPECT_EQ (meter.level[0], 0.0f);

  meter.addOffset = false;
  meter.process (silence.data(), silence.size(), 0, nullptr);
  EXPECT_NEAR (meter.level[0], -120.0f, 1e-4);

  // A block longer than the window reports its last window-length step.
  std::vector<float> longBlock (3000, 0.0f);
  longBlock[10] = 1.0f;
  meter.addOffset = true;
  meter.process (longBlock.data(), longBlock.size(), 0, nullptr);
  EXPECT_EQ (meter.level[0], 0.0f);

  // Only two channels exist.
  meter.process (block.data(), block.size(), 2, nullptr);
}
