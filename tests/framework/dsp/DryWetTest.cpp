/*
 * Checks the dry and wet gains that DryWet applies under the curved and linear mix laws, and
 * checks that it may write over either input.
 */
#include "DryWet.h"

#include <gtest/gtest.h>

#include <vector>

TEST (DryWet, GainsFollowTheMixCurve)
{
    struct Case
    {
        bool curved;
        float mix, dryGain, wetGain;
    };
    // The curved law keeps both gains at 1 at a mix of 50 and gives 0.353553 a quarter from each
    // end; the linear law gives 1 - m and m; mixes outside 0 to 100 act as the nearer end.
    const Case cases[] = {
        { true, 0.0f, 1.0f, 0.0f },
        { true, 25.0f, 1.0f, 0.353553f },
        { true, 50.0f, 1.0f, 1.0f },
        { true, 75.0f, 0.353553f, 1.0f },
        { true, 100.0f, 0.0f, 1.0f },
        { true, 150.0f, 0.0f, 1.0f },
        { true, -20.0f, 1.0f, 0.0f },
        { false, 75.0f, 0.25f, 0.75f },
        { false, 0.0f, 1.0f, 0.0f },
        { false, 100.0f, 0.0f, 1.0f },
        { false, 130.0f, 0.0f, 1.0f },
    };

    TavrixDSP::DryWet mixer;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.mix) + (c.curved ? " curved" : " linear"));
        mixer.curved = c.curved;
        std::vector<float> dry (16, 2.0f), wet (16, -3.0f), mix (16, c.mix), out (16);
        mixer.process (dry.data(), wet.data(), out.data(), 16, mix.data());
        // Constant inputs of 2 and -3 make out[7] their weighted sum; linear at 75 gives -1.75.
        EXPECT_NEAR (out[7], 2.0f * c.dryGain - 3.0f * c.wetGain, 1e-5);

        // In place on either input.
        mixer.process (dry.data(), wet.data(), wet.data(), 16, mix.data());
        EXPECT_NEAR (wet[15], out[7], 1e-6);
    }
}
