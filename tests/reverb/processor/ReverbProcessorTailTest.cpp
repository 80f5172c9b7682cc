#include "ReverbProcessorFixture.h"
#include "ReverbTail.h"
#include "TavrixReverbParameterList.h"

#include <cmath>
#include <limits>

namespace
{
/** ReverbTail's answer for the processor's current parameter values. */
double tailOfValues (ReverbProcessor& processor)
{
    using Index = TavrixReverbParameterList::Index;
    const auto value = [&] (int index)
    { return (double) processor.getParameterValue (index); };

    ReverbTail::Settings settings;
    settings.preDelayMs = value (Index::preDelay);
    settings.reverbTimeSeconds = value (Index::reverbTime);
    settings.roomSize = value (Index::roomSize);
    settings.highPassInput = std::lround (value (Index::inputFilterType)) == 1;
    settings.inputFilterHz = value (Index::inputFilterFrequency);
    settings.inputFilterGainDb = value (Index::inputFilterGain);
    settings.shifterMixPercent = value (Index::freqShifterDryWet);
    settings.frozen = value (Index::freeze) != 0.0;
    return ReverbTail::seconds (settings);
}
} // namespace

TEST_F (ReverbProcessorFixture, TheTailToldToHostsFollowsTheParameters)
{
    ReverbProcessor processor;
    const auto finite = processor.getTailLengthSeconds();
    EXPECT_TRUE (std::isfinite (finite));
    EXPECT_EQ (finite, tailOfValues (processor));

    for (const auto& [id, value] : { std::pair { "PreDelay", 120.0f }, { "ReverbTime", 7.0f }, { "RoomSize", 80.0f }, { "InputFilterType", 1.0f }, { "InputFilterFrequency", 60.0f }, { "InputFilterGain", 12.0f }, { "FreqShifterDryWet", 20.0f } })
    {
        const auto before = processor.getTailLengthSeconds();
        setPlain (processor, id, value);
        EXPECT_NE (processor.getTailLengthSeconds(), before) << id;
        EXPECT_EQ (processor.getTailLengthSeconds(), tailOfValues (processor)) << id;
    }

    setPlain (processor, "Freeze", 1.0f);
    EXPECT_EQ (processor.getTailLengthSeconds(), std::numeric_limits<double>::infinity());
}
