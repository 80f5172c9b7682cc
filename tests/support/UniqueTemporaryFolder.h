#pragma once

#include <juce_core/juce_core.h>

/** Makes a new, empty folder under the system's temporary folder, named the prefix and a random
    suffix. The folder is claimed in the same step that makes it (creation fails when the name is
    taken, and another name is tried), so test processes started together never share one.
    Throws std::runtime_error when no folder can be made. */
juce::File createUniqueTemporaryFolder (const juce::String& prefix);
