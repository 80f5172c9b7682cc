#pragma once

#include "lookandfeel/PresetButtonLookAndFeel.h"
#include "overlays/WebPageLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class PresetDirectory;
struct PackInfo;

/**
    The pack panel at the left of the preset browser: the folder's picture,
    name, number of presets and description, and a link button to the
    folder's web page when it has one (http and https addresses only).
    Message thread only.
*/
class PresetPackInfoView : public juce::Component
{
public:
    PresetPackInfoView();
    ~PresetPackInfoView() override;

    /** Shows a folder. Null entries are first removed from its preset list. Ignores null. */
    void setDirectory (PresetDirectory* folder);

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The link button's icon: a dark rounded square with the web-link outline, 40 × 40. */
    static juce::Image createLinkIcon();

    std::unique_ptr<juce::ImageComponent> imageView;
    std::unique_ptr<juce::Label> nameLabel;
    std::unique_ptr<juce::Label> countLabel;
    std::unique_ptr<juce::Label> descriptionLabel;
    std::unique_ptr<juce::ImageButton> linkButton;
    PresetButtonLookAndFeel presetButtonLookAndFeel;
    juce::URL webPage;
    /** The shown folder's pack information; not owned, null until setDirectory. */
    const PackInfo* packInfo = nullptr;
    /** Opens webPage on a click of the link button; empty: the button opens nothing. The
        header hands its own launcher down. */
    WebPageLauncher launchWebPage;

private:
    void openPackPage();
    /** Sizes the labels' fonts from the panel's height; the pack's own texts take a system
        typeface where the app typeface lacks their glyphs, so they follow each folder. */
    void setLabelFonts();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetPackInfoView)
};
