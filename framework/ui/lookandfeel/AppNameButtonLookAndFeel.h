#pragma once

#include "PresetButtonLookAndFeel.h"

/**
    Draws the header's product-name button: the product name and, under it, the
    version in the accent colour. The button's own text is not drawn. Stateless;
    message thread only.
*/
class AppNameButtonLookAndFeel : public PresetButtonLookAndFeel
{
public:
    static constexpr const char* productName = "TAVRIX Reverb";
    static constexpr const char* productVersion = "1.7.0";

    AppNameButtonLookAndFeel() = default;
    ~AppNameButtonLookAndFeel() override;

    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppNameButtonLookAndFeel)
};
