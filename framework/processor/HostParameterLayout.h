#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class Parameter;
class ParameterList;

/** Turns a kernel's parameter list into the host parameters of the parameter tree: one host
    parameter per entry of the ordered list, named and identified by the entry's ID.

    The conversion functions below are called by JUCE on whatever thread reads or writes a host
    parameter (the audio thread included); they do not allocate. Building the layout allocates and
    runs on the message thread.
*/
namespace HostParameterLayout
{
/** Every normalised value the host sees or sets lies on this grid. */
constexpr float normalisedGrid = 0.001f;

float snapToGrid (float normalised) noexcept;

/** The mappings of a float parameter without callbacks: linear, with a value that is not finite
    taken as the range's start. */
float linearFrom0to1 (float start, float end, float normalised) noexcept;
float linearTo0to1 (float start, float end, float value) noexcept;

/** The legal value of every float parameter: clamped into the range, the start when not finite. */
float snapIntoRange (float start, float end, float value) noexcept;

/** The parameter's normalised-to-plain callback applied to the grid-snapped normalised value. */
float convertFrom0to1 (const Parameter& parameter, float start, float end, float normalised) noexcept;

/** The parameter's plain-to-normalised callback, snapped to the grid. */
float convertTo0to1 (const Parameter& parameter, float start, float end, float value) noexcept;

/** Integer units become AudioParameterInt, On/Off units AudioParameterBool, all others
    AudioParameterFloat. The parameter must outlive the host parameter. */
std::unique_ptr<juce::RangedAudioParameter> createHostParameter (const Parameter& parameter);

juce::AudioProcessorValueTreeState::ParameterLayout create (const ParameterList& list);
} // namespace HostParameterLayout
