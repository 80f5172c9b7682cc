/*
 * Brackets one user edit in host change gestures: write begins a parameter's gesture only on its
 * first write, end closes them all, and begin and the destructor call end first.
 */
#include "containers/EditGestures.h"

#include "containers/ParameterWriter.h"

#include <algorithm>

EditGestures::~EditGestures() { end(); }

void EditGestures::begin (juce::AudioProcessorValueTreeState* state)
{
    end();
    beginUndoTransaction (state);
}

void EditGestures::write (juce::RangedAudioParameter* parameter, float plainValue)
{
    if (parameter == nullptr)
        return;

    // The search stops a repeated write from beginning a second gesture.
    if (std::find (open.begin(), open.end(), parameter) == open.end())
    {
        parameter->beginChangeGesture();
        open.push_back (parameter);
    }

    writePlainValue (parameter, plainValue);
}

void EditGestures::end()
{
    for (auto* parameter : open)
        parameter->endChangeGesture();

    open.clear();
}
