/*
 * Checks that the tail length reported to hosts moves with each parameter it depends on and stays
 * finite while the reverb runs, then becomes infinite once Freeze is on.
 */
#include "ReverbProcessorFixture.h"

#include <cmath>
#include <limits>

TEST_F (ReverbProcessorFixture, TheTailToldToHostsFollowsEachParameterItDependsOn)
{
    ReverbProcessor processor;
    EXPECT_TRUE (std::isfinite (processor.getTailLengthSeconds()));

    // The settings accumulate, so each tail is compared with the one after the settings before it,
    // not with the defaults.
    for (const auto& [id, value] : { std::pair { "PreDelay", 120.0f }, { "ReverbTime", 7.0f }, { "RoomSize", 80.0f }, { "InputFilterType", 1.0f }, { "InputFilterFrequency", 60.0f }, { "InputFilterGain", 12.0f }, { "FreqShifterDryWet", 20.0f } })
    {
        const auto before = processor.getTailLengthSeconds();
        setPlain (processor, id, value);
        EXPECT_NE (processor.getTailLengthSeconds(), before) << id;
        EXPECT_TRUE (std::isfinite (processor.getTailLengthSeconds())) << id;
    }

    setPlain (processor, "Freeze", 1.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), std::numeric_limits<double>::infinity());
}
