#include "containers/ParameterWriter.h"

#include <cmath>

void writePlainValue (juce::RangedAudioParameter* parameter, float plainValue)
{
    if (parameter == nullptr || ! std::isfinite (plainValue))
        return;

    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

float readPlainValue (const juce::RangedAudioParameter* parameter)
{
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : 0.0f;
}

void beginUndoTransaction (juce::AudioProcessorValueTreeState* state)
{
    if (state != nullptr && state->undoManager != nullptr)
        state->undoManager->beginNewTransaction();
}

void writeUserEdit (juce::AudioProcessorValueTreeState* state, juce::RangedAudioParameter* parameter, float plainValue)
{
    beginUndoTransaction (state);

    if (parameter == nullptr)
        return;

    parameter->beginChangeGesture();
    writePlainValue (parameter, plainValue);
    parameter->endChangeGesture();
}
