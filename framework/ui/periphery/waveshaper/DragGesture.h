#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/**
    The host gesture of one mouse drag over up to two parameters: opened on
    the press, closed on the release or when the owner goes away, so that a
    host records the drag as one automation pass. Message thread only.
*/
class DragGesture
{
public:
    DragGesture() = default;
    ~DragGesture() { end(); }

    /** Closes any open gesture, then opens one on each parameter given (null ones are skipped). */
    void begin (juce::RangedAudioParameter* first, juce::RangedAudioParameter* second)
    {
        end();
        parameters = { first, second };

        for (auto* p : parameters)
            if (p != nullptr)
                p->beginChangeGesture();
    }

    void end()
    {
        for (auto*& p : parameters)
        {
            if (p != nullptr)
                p->endChangeGesture();

            p = nullptr;
        }
    }

private:
    std::array<juce::RangedAudioParameter*, 2> parameters {};

    JUCE_DECLARE_NON_COPYABLE (DragGesture)
};
