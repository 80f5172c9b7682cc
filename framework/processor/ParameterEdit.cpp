/*
 * A scoped user edit: begin flushes the tree's pending values and opens an undo transaction, each
 * first write of a parameter opens its host gesture, and end flushes again and closes every
 * gesture it opened. The destructor calls end, so an edit left open still closes its gestures and
 * records its values, and end may run any number of times.
 */
#include "ParameterEdit.h"

#include "MessageThreadCheck.h"

#include <algorithm>
#include <cmath>

ParameterEdit::~ParameterEdit() { end(); }

void ParameterEdit::recordPendingValues (juce::AudioProcessorValueTreeState* treeState)
{
    // The tree's only public way to take the pending values in now; the copy is small.
    if (treeState != nullptr)
        treeState->copyState();
}

void ParameterEdit::begin (juce::AudioProcessorValueTreeState* treeState)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    // Ending first closes what a previous begin left open, so its values land in its own
    // transaction before the new one starts.
    end();
    state = treeState;
    recordPendingValues (state);

    if (state != nullptr && state->undoManager != nullptr)
        state->undoManager->beginNewTransaction();

    open = true;
}

void ParameterEdit::write (juce::RangedAudioParameter* parameter, float plainValue)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    if (parameter == nullptr || ! std::isfinite (plainValue))
        return;

    // The linear search keeps one gesture per parameter however often it is written: a drag
    // writing 50 values sends a single beginChangeGesture.
    if (std::find (gestures.begin(), gestures.end(), parameter) == gestures.end())
    {
        parameter->beginChangeGesture();
        gestures.push_back (parameter);
    }

    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

void ParameterEdit::end()
{
    if (open)
        recordPendingValues (state);

    for (auto* parameter : gestures)
        parameter->endChangeGesture();

    gestures.clear();
    state = nullptr;
    open = false;
}

void ParameterEdit::writeOnce (juce::AudioProcessorValueTreeState* treeState, juce::RangedAudioParameter* parameter, float plainValue)
{
    ParameterEdit edit;
    edit.begin (treeState);
    edit.write (parameter, plainValue);
    edit.end();
}
