/*
 * Builds the about box and the preset browser, hands the browser its delegate and lists both as
 * switchable overlays.
 */
#include "OverlaysManager.h"

OverlaysManager::OverlaysManager (PresetBrowserDelegate* browserDelegate,
                                  const juce::XmlElement* appIcon,
                                  juce::Image aboutImage,
                                  bool showsPresetPackInfo,
                                  std::vector<juce::String> categories)
{
    aboutOverlay = std::make_unique<AboutOverlay> (appIcon, std::move (aboutImage));
    presetBrowser = std::make_unique<PresetBrowser> (std::move (categories), showsPresetPackInfo);
    presetBrowser->delegate = browserDelegate;
    switchableOverlays = { aboutOverlay.get(), presetBrowser.get() };
}

OverlaysManager::~OverlaysManager()
{
    // The pointer list is emptied first so it never holds deleted overlays while the owners are
    // reset.
    switchableOverlays.clear();
    aboutOverlay.reset();
    presetBrowser.reset();
}
