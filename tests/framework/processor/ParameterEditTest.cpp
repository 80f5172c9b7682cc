/*
 * Checks that ParameterEdit reports calls made from outside the message thread. countFailedChecks
 * runs the lambda on another thread and counts the thread checks that fail.
 */
#include "ParameterEdit.h"
#include "OffMessageThread.h"
#include "StubAudioProcessor.h"

#include <gtest/gtest.h>

// An edit writes through the parameter tree and its undo history, which belong to the message thread.
TEST (ParameterEdit, BeginAndWriteReportACallFromAnotherThread)
{
    StubAudioProcessor processor;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID ("Mix", 1), "Mix", 0.0f, 100.0f, 50.0f));
    juce::AudioProcessorValueTreeState state (processor, &undoManager, "Parameters", std::move (layout));
    auto* mix = state.getParameter ("Mix");
    ParameterEdit edit;

    // With true passed, a single writeOnce is expected to raise no failed check.
    EXPECT_EQ (OffMessageThread::countFailedChecks ([&]
                                                    { ParameterEdit::writeOnce (&state, mix, 20.0f); },
                                                    true),
               0)
        << "holding the lock";
    // The write made off the message thread still takes effect: 20 within the 0–100 range.
    EXPECT_FLOAT_EQ (mix->convertFrom0to1 (mix->getValue()), 20.0f);

    EXPECT_EQ (OffMessageThread::countFailedChecks ([&]
                                                    { edit.begin (&state); }),
               1)
        << "begin";
    EXPECT_EQ (OffMessageThread::countFailedChecks ([&]
                                                    { edit.write (mix, 30.0f); }),
               1)
        << "write";
    // Called on the test thread, this closes the edit begun on the other thread.
    edit.end();
}
