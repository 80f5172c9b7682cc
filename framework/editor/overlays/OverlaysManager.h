#pragma once

#include "browser/PresetBrowser.h"
#include "overlays/AboutOverlay.h"

#include <memory>
#include <vector>

/**
    Creates and owns the about box and the preset browser, and lists the
    overlays the header switches between (at most one shown at a time). The
    header creates it; the editor places the overlays over its page area.
    Message thread only.
*/
class OverlaysManager
{
public:
    /** @param browserDelegate     receives the browser's requests (the header); may be null
      @param appIcon             the design's app-icon SVG document, or null; not kept
      @param aboutImage          the about box's picture when there is no app icon
      @param showsPresetPackInfo whether the browser shows its pack panel
      @param categories          the preset categories the browser offers */
    OverlaysManager (PresetBrowserDelegate* browserDelegate,
                     const juce::XmlElement* appIcon,
                     juce::Image aboutImage,
                     bool showsPresetPackInfo,
                     std::vector<juce::String> categories);
    /** Deletes the about box, then the browser. */
    virtual ~OverlaysManager();

    /** The about box, then the browser. */
    std::vector<Overlay*> switchableOverlays;
    std::unique_ptr<AboutOverlay> aboutOverlay;
    std::unique_ptr<PresetBrowser> presetBrowser;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OverlaysManager)
};
