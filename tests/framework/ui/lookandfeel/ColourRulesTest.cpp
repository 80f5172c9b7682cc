/*
 * Checks the colour arithmetic of ColourRules against exact ARGB results, so each expected value
 * pins down the rounding: channels are truncated, not rounded, and alpha passes through untouched.
 * The last test fixes how juce::Colour::darker behaves, because the controls depend on it.
 */
#include "lookandfeel/ColourRules.h"

#include <gtest/gtest.h>

TEST (ColourRules, HighlightMovesEachChannelTowardsWhiteAndKeepsAlpha)
{
    struct Case
    {
        juce::uint32 colour;
        float factor;
        juce::uint32 expected;
    };

    // Each channel becomes c + (255 − c) × (1 − factor), truncated. For example, 0x00 with factor
    // 0.71428573 gives 72.86 → 0x48, and 0x00 with 0.5 gives 127.5 → 0x7f. A factor of 1 leaves
    // the colour unchanged.
    for (const auto& c : { Case { 0xff00b8f8, 0.71428573f, 0xff48ccfa },
                           Case { 0xff1d1d1d, 0.9259259f, 0xff2d2d2d },
                           Case { 0x80000000, 0.5f, 0x807f7f7f },
                           Case { 0xff123456, 1.0f, 0xff123456 } })
        EXPECT_EQ (ColourRules::towardsWhite (juce::Colour (c.colour), c.factor).getARGB(), c.expected) << std::hex << c.colour;
}

TEST (ColourRules, ScalingHalvingAndDimmingTruncateAndKeepTheOtherChannels)
{
    EXPECT_EQ (ColourRules::scaleChannels (juce::Colour (0xffffffff), 0.71428573f).getARGB(), 0xffb6b6b6u);
    EXPECT_EQ (ColourRules::scaleChannels (juce::Colour (0x33ff8001), 0.4f).getARGB(), 0x33663300u);
    EXPECT_EQ (ColourRules::halveChannels (juce::Colour (0xff00b8f9)).getARGB(), 0xff005c7cu);
    EXPECT_EQ (ColourRules::dimmedIf (juce::Colour (0xff00b8f8), true).getARGB(), 0x6600b8f8u);
    EXPECT_EQ (ColourRules::dimmedIf (juce::Colour (0xff00b8f8), false).getARGB(), 0xff00b8f8u);
}

TEST (ColourRules, JuceDarkerScalesEachChannelByOneOverOnePlusAmount)
{
    // The controls rely on this definition of darker().
    EXPECT_EQ (juce::Colour (0xff808080).darker (1.0f).getARGB(), 0xff404040u);
    EXPECT_EQ (juce::Colour (0xffc0c0c0).darker (0.5f).getARGB(), 0xff808080u);
}
