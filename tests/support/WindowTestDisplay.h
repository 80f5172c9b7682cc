#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

/** Header-only, so that the host tests, which link their own copy of JUCE, use it too. */
namespace WindowTestDisplay
{
/** Whether JUCE found a display to put windows on. Message thread. */
inline bool isAvailable()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}

/** Under CI (CI=true) every window test must run. */
inline bool isRequired()
{
    const auto* ci = std::getenv ("CI");
    return ci != nullptr && std::strcmp (ci, "true") == 0;
}
} // namespace WindowTestDisplay

/** The first statement of a window test, or of its fixture's SetUp: without a display the test
    is skipped, or fails under CI, where a run that put no window on a display must not pass. */
#define TAVRIX_REQUIRE_DISPLAY()                                                      \
    do                                                                                \
    {                                                                                 \
        if (! WindowTestDisplay::isAvailable())                                       \
        {                                                                             \
            if (WindowTestDisplay::isRequired())                                      \
                GTEST_FAIL() << "no display, and CI=true needs every window test run"; \
                                                                                      \
            GTEST_SKIP() << "no display";                                             \
        }                                                                             \
    } while (false)
