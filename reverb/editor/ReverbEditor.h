#pragma once

#include "core/Editor.h"

class ReverbProcessor;

/**
    The reverb's editor window: the framework editor built from the reverb's
    design, with the adjustments the design records cannot express (glyph
    filter-type buttons, a caption-less freeze button, a slider without a
    bottom margin above it) and the filter pad drawing the response of the
    selected input filter type.

    Created by the processor's createEditor on the message thread.
    parameterChanged runs on whichever thread changed a parameter; it only
    writes the filter view's atomic type and redraw flag. It listens from the
    end of its constructor to the start of its destructor, so it is final:
    a further subclass would be called while half built.
*/
class ReverbEditor final : public Editor
{
public:
    /** Parameter indices the adjustments address. */
    static constexpr int filterTypeIndex = 1;
    static constexpr int filterPadIndex = 3;
    static constexpr int hfDampIndex = 9;
    static constexpr int freezeIndex = 10;
    static constexpr const char* filterTypeParameterID = "InputFilterType";

    explicit ReverbEditor (ReverbProcessor& processorToEdit);
    ~ReverbEditor() override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The pad's biquad type for a plain "InputFilterType" value: high-pass (1) when it
      rounds (halves away from zero) to 1, else low shelf (5). */
    static int filterViewTypeFor (float filterTypeValue) noexcept;

private:
    void showFilterType (float filterTypeValue);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ReverbEditor)
};
