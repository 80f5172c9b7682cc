#include "SystemFontCandidates.h"

#if ! (JUCE_LINUX || JUCE_BSD || JUCE_WINDOWS)

// No system font look-up here: the app's own typeface draws everything.
std::vector<SystemFontCandidate> findSystemFontsFor (const juce::String&)
{
    return {};
}

#endif
