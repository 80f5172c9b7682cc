// GoogleTest entry point for tests that need JUCE's message manager (components,
// images, fonts, timers). Tests run on the message thread.
#include "MessageThreadCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // A function that runs on the message thread only, called from elsewhere, fails the test.
    MessageThreadCheck::setFailureHandler ([] (const char* file, int line)
                                           { ADD_FAILURE_AT (file, line) << "called off the message thread, without the message manager lock"; });

    return RUN_ALL_TESTS();
}
