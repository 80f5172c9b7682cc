#pragma once

#include "design/PluginDesign.h"

#include <memory>

class Page;
class Section;

/**
    The reverb's editor design: one page of four sections, "INPUT",
    "REVERB", "DUCKER" and "MIX", on a 692 × 330 panel that scales from 0.8
    to 1.5, and the controls of its parameters. Owns its page, sections and
    app icon. Message thread only.
*/
class ReverbDesign : public PluginDesign
{
public:
    static constexpr int defaultWidth = 692;
    static constexpr int defaultHeight = 330;

    ReverbDesign (int width = defaultWidth, int height = defaultHeight);
    /** Deletes the page, then the sections from last to first, then the icon. */
    ~ReverbDesign() override;

    std::vector<Page*> getPages() override;
    std::map<int, ControlDesign> getControlDesigns() override;
    juce::XmlElement* getAppIcon() const override;

    /** Null when the embedded icon text does not parse. */
    std::unique_ptr<juce::XmlElement> appIconSvg;
    std::unique_ptr<Section> inputSection;
    std::unique_ptr<Section> reverbSection;
    std::unique_ptr<Section> duckerSection;
    std::unique_ptr<Section> mixSection;
    std::unique_ptr<Page> page;
};
