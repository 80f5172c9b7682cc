/*
 * Converts the parameter's normalised value back into its plain range.
 */
#include "containers/ParameterWriter.h"

float readPlainValue (const juce::RangedAudioParameter* parameter)
{
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : 0.0f;
}
