#pragma once

#include "lookandfeel/PresetButtonLookAndFeel.h"

/**
    The look of the header's preset name: the panel button's, with the name on one line
    at the button's font size, shortened with an ellipsis when it is too long (as the
    browser's list shows it) instead of shrunk to fit. Stateless; message thread only.
*/
class PresetNameLookAndFeel : public PresetButtonLookAndFeel
{
public:
    PresetNameLookAndFeel() = default;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameLookAndFeel)
};
