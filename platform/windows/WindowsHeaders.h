#pragma once

/** <windows.h> as the project's own code includes it: without the min and max
    macros (they break std::min, juce::jmin...) and without the rarely used
    parts (faster to compile, fewer names that clash). Include it only inside
    a Windows-only branch. */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
