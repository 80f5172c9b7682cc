#include "AppNameButtonLookAndFeel.h"

#include "metrics/AppTypeface.h"

#include <algorithm>

AppNameButtonLookAndFeel::~AppNameButtonLookAndFeel() = default;

void AppNameButtonLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Insets 2 pixels per side, clamped at zero for tiny buttons. For example, a 40-pixel-tall
    // button gives a 36-pixel area, a 25.9 name font and a 15.1 version font.
    const juce::Rectangle<int> area (2, 2, std::max (0, button.getWidth() - 4), std::max (0, button.getHeight() - 4));
    const auto height = (float) area.getHeight();
    auto font = getAppTypeface();

    font.setHeight (0.72f * height);
    g.setFont (font);
    g.setColour (juce::Colour (0xffffffff));
    g.drawFittedText (productName, area, juce::Justification::topLeft, 2, 0.0f);

    // The version shares the same area, anchored at its bottom left, under the name.
    font.setHeight (0.42000002f * height);
    g.setFont (font);
    g.setColour (juce::Colour (0xff00b8f8));
    g.drawFittedText (juce::String ("v") + productVersion, area, juce::Justification::bottomLeft, 2, 0.0f);
}
