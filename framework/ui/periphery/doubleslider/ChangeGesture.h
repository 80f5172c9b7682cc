#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Tells the host that a drag of the parameter begins or ends (skipped for a
    null parameter). Message thread. */
inline void setChangeGesture (juce::RangedAudioParameter* parameter, bool begin)
{
    if (parameter == nullptr)
        return;

    if (begin)
        parameter->beginChangeGesture();
    else
        parameter->endChangeGesture();
}
