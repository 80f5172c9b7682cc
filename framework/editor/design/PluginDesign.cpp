/*
 * Supplies the framework defaults a product's design may override: no extra visibility or switch
 * rules, no images, icon or preset categories, no preset-pack info, and a refresh rate of 60.
 */
#include "design/PluginDesign.h"

PluginDesign::PluginDesign (int width, int height, float minimumScaleFactor, float maximumScaleFactor)
    : designWidth (width), designHeight (height), minimumScale (minimumScaleFactor), maximumScale (maximumScaleFactor)
{
}

PluginDesign::~PluginDesign() = default;

std::vector<VisibilityRuleGroup*> PluginDesign::getVisibilityRules() { return {}; }

std::vector<SwitchRule*> PluginDesign::getSwitchRules() { return {}; }

juce::Colour PluginDesign::getThemeColour (const std::string& themeName) const
{
    return themeName == "None" ? juce::Colour (0xff1d1d1d) : juce::Colour (0xffeee2df);
}

// At 60 ticks per second the editor timer fires about every 16.7 ms.
int PluginDesign::getRefreshRate() const { return 60; }

juce::Image PluginDesign::getHeaderImage() const { return {}; }

juce::Image PluginDesign::getAboutImage() const { return {}; }

juce::XmlElement* PluginDesign::getAppIcon() const { return nullptr; }

std::vector<juce::String> PluginDesign::getPresetCategories() const { return {}; }

bool PluginDesign::showsPresetPackInfo() const { return false; }
