#include "ReverbProcessor.h"

// Called by JUCE's plug-in wrappers (VST3, Standalone) on the message thread; the wrapper owns the result.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new ReverbProcessor();
}
