#pragma once

#include "browser/PresetBrowserDelegate.h"
#include "header/PluginHeaderDelegate.h"
#include "header/PresetNameLookAndFeel.h"
#include "lookandfeel/AppNameButtonLookAndFeel.h"
#include "lookandfeel/PresetButtonLookAndFeel.h"
#include "overlays/OverlaysManager.h"
#include "overlays/WebPageLauncher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

class Preset;
class PresetBrowser;
class PresetManager;

/**
    The bar across the top of the editor: the app icon (or header image) and
    the app-name button, both opening the about box; the update notice over
    the app name once a newer version is known; the preset bar (previous,
    preset name, next); the dice, undo and redo buttons; the help button and
    the maker's logo.

    It owns the overlays manager (about box and preset browser) and turns
    each browser request into a call of its delegate, the editor. The editor
    sets `presetManager` and `delegate` once after construction and writes
    `helpAddress` and `latestVersion` from its timer. Paints nothing itself.
    Message thread only.
*/
class PluginHeader : public juce::Component,
                     public PresetBrowserDelegate
{
public:
    /** The base of the update page's address; the product name follows it. */
    static constexpr const char* updatePageBaseAddress = "https://www.tavrix.com/update/";
    /** The version this build is. */
    static constexpr const char* installedVersion = AppNameButtonLookAndFeel::productVersion;

    /** @param appIcon              the design's app-icon SVG document, or null (not kept)
      @param headerImage          shown instead of the icon when there is none
      @param aboutImage           the about box's picture when there is no icon
      @param categories           the preset categories the browser offers
      @param showsPresetPackInfo  whether the browser shows its pack panel
      @param appName              the product name, the last part of the update page's address */
    PluginHeader (const juce::XmlElement* appIcon,
                  juce::Image headerImage,
                  juce::Image aboutImage,
                  std::vector<juce::String> categories,
                  bool showsPresetPackInfo,
                  std::string appName);
    /** Detaches the look-and-feels, deletes the buttons, the bar and last the overlays. */
    ~PluginHeader() override;

    /** Hands the list to the browser and keeps it. */
    void setPresetList (const std::vector<Preset*>& presetList);
    /** The preset name button's text: "*" + name while the current preset is modified. */
    void setPresetName (const juce::String& name);
    /** Editor timer tick: preset name, help button and update notice. */
    void refresh();
    /** Opens the preset browser (when it is closed) with a message: about the presets, or a web
        page no browser could open. */
    void showPresetNotice (const juce::String& message);

    void resized() override;

    // PresetBrowserDelegate
    void directorySelected (PresetDirectory* directory) override;
    void presetSelected (Preset* preset) override;
    void saveCurrentPreset() override;
    bool wouldReplaceUserPreset (const juce::String& name) override;
    void savePresetAs (juce::String name, std::vector<juce::String> categories) override;
    void deleteCurrentPreset() override;
    void categoriesChanged (std::vector<juce::String> categories) override;
    void searchTextChanged (juce::String text) override;
    void favouritesChanged() override;

    /** Opens the about box and closes the other overlays, or closes all when it is open. */
    void toggleAboutOverlay();
    /** The same for the preset browser; closing it tells the delegate. */
    void togglePresetBrowser();
    /** Moves the browser's selection to the next row, wrapping to the first. */
    void showNextPreset();
    /** Moves the browser's selection to the previous row, wrapping to the last. */
    void showPreviousPreset();
    void openHelpPage();
    void openMakerSite();
    /** The update page: updatePageBaseAddress followed by the (escaped) product name. */
    void openUpdatePage (const std::string& appName);

    std::unique_ptr<OverlaysManager> overlaysManager;
    /** The overlays manager's browser. */
    PresetBrowser* presetBrowser = nullptr;
    juce::String helpAddress;
    juce::String latestVersion;
    PresetManager* presetManager = nullptr;
    PluginHeaderDelegate* delegate = nullptr;
    std::unique_ptr<juce::ImageButton> headerImageButton;
    std::unique_ptr<juce::DrawableButton> appIconButton;
    std::unique_ptr<juce::DrawableButton> helpButton;
    std::unique_ptr<juce::DrawableButton> logoButton;
    std::unique_ptr<juce::TextButton> appNameButton;
    std::unique_ptr<juce::TextButton> updateButton;
    std::unique_ptr<juce::ImageButton> randomiseButton;
    std::unique_ptr<juce::ImageButton> undoButton;
    std::unique_ptr<juce::ImageButton> redoButton;
    AppNameButtonLookAndFeel appNameLookAndFeel;
    std::unique_ptr<juce::Component> presetBar;
    std::unique_ptr<juce::TextButton> presetNameButton;
    PresetButtonLookAndFeel presetButtonLookAndFeel;
    /** The preset name's: one line, shortened with an ellipsis. */
    PresetNameLookAndFeel presetNameLookAndFeel;
    std::unique_ptr<juce::ArrowButton> previousButton;
    std::unique_ptr<juce::ArrowButton> nextButton;
    std::vector<Preset*> presets;
    juce::String lastSaveAsName;

    /** Told when no web browser could open a page. */
    static constexpr const char* noBrowserNotice = "No web browser could open the page.";

    /** Opens the pages of the header's buttons, the about box and the pack panel, and tells of a
        page no browser could open with noBrowserNotice. */
    WebPageOpener pageOpener { [this]
                               { showPresetNotice (noBrowserNotice); } };
    /** How web pages are opened: http(s) only, through pageOpener. Tests replace it to record
        the requests. */
    WebPageLauncher openPage = [this] (const juce::URL& page)
    { return pageOpener.open (page); };

private:
    void setOverlayShown (juce::Component* overlayToShow);
    void selectPresetRow (int row);
    int getSelectedPresetRow() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginHeader)
};
