#pragma once

#include "design/ControlDesign.h"
#include "design/DesignRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class Page;
class PluginHeader;

/**
    The data a product's editor window is built from: the design size and
    scale limits, the pages with their sections, one ControlDesign per
    parameter and the header's images and options. Products derive from it
    and define the pages and control designs; every other operation has a
    framework default.

    The editor owns the design and calls `build` once, before any container
    exists. Message thread only.
*/
class PluginDesign
{
public:
    PluginDesign (int width, int height, float minimumScaleFactor, float maximumScaleFactor);
    /** Deletes the header; products delete their own pages and sections. */
    virtual ~PluginDesign();

    /** Extra visibility groups besides the sections' own; the caller owns the result. */
    virtual std::vector<VisibilityRuleGroup*> getVisibilityRules();
    /** Switch rules; must return the same objects on every call (the editor deletes them at the end). */
    virtual std::vector<SwitchRule*> getSwitchRules();
    /** 0xff1d1d1d for exactly "None", 0xffeee2df for any other name. */
    virtual juce::Colour getThemeColour (const std::string& themeName) const;
    /** Editor timer ticks per second. */
    virtual int getRefreshRate() const;
    virtual std::vector<Page*> getPages() = 0;
    virtual std::map<int, ControlDesign> getControlDesigns() = 0;
    virtual juce::Image getHeaderImage() const;
    virtual juce::Image getAboutImage() const;
    /** The parsed app-icon SVG, or null; the design keeps ownership. */
    virtual juce::XmlElement* getAppIcon() const;
    virtual std::vector<juce::String> getPresetCategories() const;
    virtual bool showsPresetPackInfo() const;

    /** Collects the pages and control designs and creates the header (a header
      from an earlier call is deleted). Allocates; message thread. */
    void build (const std::string& applicationName);

    /** The page list of the last `build`; the pages are owned by the product's design. */
    std::vector<Page*> pages;
    /** Control designs by parameter index, from the last `build`. */
    std::map<int, ControlDesign> controlDesigns;
    /** The header made by `build`, owned (null before it). */
    std::unique_ptr<PluginHeader, void (*) (PluginHeader*)> header { nullptr, nullptr };
    int designWidth;
    int designHeight;
    float minimumScale;
    float maximumScale;

private:
    JUCE_DECLARE_NON_COPYABLE (PluginDesign)
};
