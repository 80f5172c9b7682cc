/*
 * Builds and drives the editor's top bar. The constructor creates the overlays manager first and
 * takes its preset browser, then creates the buttons and wires their clicks to the header's
 * toggles and to the delegate; resized places them all. The editor's timer calls refresh, which
 * reads the preset manager's flags and the help and version fields. Browser requests arrive
 * through the PresetBrowserDelegate overrides and mostly go on to the delegate when it is set, and
 * web pages leave through openPage.
 */
#include "header/PluginHeader.h"

#include "NameFold.h"
#include "Preset.h"
#include "PresetManager.h"
#include "browser/PresetBrowser.h"
#include "header/IconImage.h"
#include "header/VersionNumbers.h"
#include "icons/IconPath.h"
#include "metrics/DesignMetrics.h"

#include <TavrixImages.h>

#include <algorithm>

namespace
{
// Icons are drawn in and rendered at a 100-pixel box once; the image buttons rescale them to the
// bounds that resized gives.
constexpr float iconImageSize = 100.0f;
const juce::Colour panelDark (0xff1d1d1d);
const juce::Colour grey (0xff808080);
const juce::Colour noticeRed (0xffff6759);

std::unique_ptr<juce::Drawable> drawableFromSvgText (const char* data, int size)
{
    // Null when the text is not well-formed XML; createFromSVG can also return null, so callers
    // test the result.
    const auto document = juce::XmlDocument::parse (juce::String::fromUTF8 (data, size));
    return document != nullptr ? juce::Drawable::createFromSVG (*document) : nullptr;
}

/** Full opacity, 0.9 under the mouse, 0.6 pressed; proportions kept; hit test everywhere. */
void setButtonImage (juce::ImageButton& button, const juce::Image& image, bool resizeToImage)
{
    const auto none = juce::Colours::transparentBlack;
    // The trailing 0.0f is the alpha threshold for hit testing.
    button.setImages (resizeToImage, true, true, image, 1.0f, none, image, 0.9f, none, image, 0.6f, none, 0.0f);
}

void setTextButtonColours (juce::TextButton& button, juce::Colour background, juce::Colour textOn, juce::Colour backgroundOn)
{
    button.setColour (juce::TextButton::buttonColourId, background);
    button.setColour (juce::TextButton::textColourOnId, textOn);
    button.setColour (juce::TextButton::buttonOnColourId, backgroundOn);
}
} // namespace

PluginHeader::PluginHeader (const juce::XmlElement* appIcon,
                            juce::Image headerImage,
                            juce::Image aboutImage,
                            std::vector<juce::String> categories,
                            bool showsPresetPackInfo,
                            std::string appName)
{
    // Created first, because the next lines reach into its about overlay and browser.
    overlaysManager = std::make_unique<OverlaysManager> (this, appIcon, std::move (aboutImage), showsPresetPackInfo, std::move (categories));
    // A non-owning alias; the manager keeps the browser alive until the destructor clears both.
    presetBrowser = overlaysManager->presetBrowser.get();

    // Through openPage as it is when clicked, so that tests see these requests too.
    const auto launchThroughHeader = [this] (const juce::URL& page)
    { return openPage != nullptr && openPage (page); };
    overlaysManager->aboutOverlay->launchWebPage = launchThroughHeader;
    presetBrowser->packInfoView->launchWebPage = launchThroughHeader;

    headerImageButton = std::make_unique<juce::ImageButton>();
    appIconButton = std::make_unique<juce::DrawableButton> ("APP", juce::DrawableButton::ImageStretched);
    helpButton = std::make_unique<juce::DrawableButton> ("Help", juce::DrawableButton::ImageStretched);
    logoButton = std::make_unique<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageStretched);
    appNameButton = std::make_unique<juce::TextButton> (juce::String());
    updateButton = std::make_unique<juce::TextButton> (juce::String());
    randomiseButton = std::make_unique<juce::ImageButton>();
    undoButton = std::make_unique<juce::ImageButton>();
    redoButton = std::make_unique<juce::ImageButton>();

    presetBar = std::make_unique<juce::Component>();
    presetNameButton = std::make_unique<juce::TextButton> (juce::String());
    // The direction is a fraction of a full turn: 0.5 points left and 0.0 points right.
    previousButton = std::make_unique<juce::ArrowButton> ("previous", 0.5f, juce::Colours::white);
    nextButton = std::make_unique<juce::ArrowButton> ("next", 0.0f, juce::Colours::white);

    // The buttons copy the drawables they are given.
    if (auto help = drawableFromSvgText (TavrixImages::HelpIcon_svg, TavrixImages::HelpIcon_svgSize))
        helpButton->setImages (help.get());
    if (auto logo = drawableFromSvgText (TavrixImages::Logo_svg, TavrixImages::Logo_svgSize))
        logoButton->setImages (logo.get());

    std::unique_ptr<juce::Drawable> icon;
    if (appIcon != nullptr)
        icon = juce::Drawable::createFromSVG (*appIcon);

    // Only one of the two icon buttons is ever added as a child, so the other neither shows nor
    // receives clicks, though both get handlers and bounds.
    if (icon != nullptr)
    {
        appIconButton->setImages (icon.get());
        addAndMakeVisible (*appIconButton);
    }
    else
    {
        // Also when the icon document is not an SVG: the header image stands in for it.
        setButtonImage (*headerImageButton, headerImage, false);
        addAndMakeVisible (*headerImageButton);
    }

    juce::Path dice = DicePath().createPath (0.0f, 0.0f, iconImageSize, iconImageSize);
    juce::Path undoArrow = UndoPath().createPath (0.0f, 0.0f, iconImageSize, iconImageSize);
    // Redo is undo mirrored: x' = 100 − x, so a point at x 20 lands at 80, inside the same box.
    juce::Path redoArrow (undoArrow);
    redoArrow.applyTransform (juce::AffineTransform (-1.0f, 0.0f, iconImageSize, 0.0f, 1.0f, 0.0f));
    setButtonImage (*randomiseButton, renderIconImage (dice, iconImageSize, 1.0f), true);
    // The arrows use 1.5 times the dice's stroke: 5 pixels against about 3.3 at size 100.
    setButtonImage (*undoButton, renderIconImage (undoArrow, iconImageSize, 1.5f), true);
    setButtonImage (*redoButton, renderIconImage (redoArrow, iconImageSize, 1.5f), true);

    // Help and update are added here and then hidden just below until refresh has a reason to show
    // them.
    for (juce::Component* button : std::initializer_list<juce::Component*> { appNameButton.get(), helpButton.get(), logoButton.get(), updateButton.get(), randomiseButton.get(), undoButton.get(), redoButton.get() })
        addAndMakeVisible (button);

    helpButton->setVisible (false);
    updateButton->setVisible (false);
    undoButton->setEnabled (false);
    redoButton->setEnabled (false);

    // The bar is a plain container; resized places its three children in the bar's own
    // coordinates.
    addAndMakeVisible (*presetBar);
    presetBar->addAndMakeVisible (*previousButton);
    presetBar->addAndMakeVisible (*presetNameButton);
    presetBar->addAndMakeVisible (*nextButton);

    // Each text button points at a look-and-feel member, so the destructor must detach these
    // before the members go.
    appNameButton->setLookAndFeel (&appNameLookAndFeel);
    setTextButtonColours (*appNameButton, juce::Colours::transparentBlack, juce::Colours::transparentBlack, panelDark);

    updateButton->setLookAndFeel (&presetButtonLookAndFeel);
    updateButton->setButtonText ("UPDATE AVAILABLE");
    setTextButtonColours (*updateButton, noticeRed, noticeRed, panelDark);

    presetNameButton->setLookAndFeel (&presetNameLookAndFeel);
    setTextButtonColours (*presetNameButton, panelDark, grey, panelDark);

    previousButton->onClick = [this]
    { showPreviousPreset(); };
    nextButton->onClick = [this]
    { showNextPreset(); };
    presetNameButton->onClick = [this]
    { togglePresetBrowser(); };
    // The header image, the app icon and the app name all toggle the same about box.
    headerImageButton->onClick = [this]
    { toggleAboutOverlay(); };
    appIconButton->onClick = [this]
    { toggleAboutOverlay(); };
    appNameButton->onClick = [this]
    { toggleAboutOverlay(); };
    logoButton->onClick = [this]
    { openMakerSite(); };
    // Dice, undo and redo do nothing until the editor sets delegate.
    randomiseButton->onClick = [this]
    {
        if (delegate != nullptr)
            delegate->randomiseParameters();
    };
    undoButton->onClick = [this]
    {
        if (delegate != nullptr)
            delegate->undo();
    };
    redoButton->onClick = [this]
    {
        if (delegate != nullptr)
            delegate->redo();
    };
    // appName is captured by value because the constructor's parameter is gone by the time of a
    // click.
    updateButton->onClick = [this, appName]
    { openUpdatePage (appName); };
}

PluginHeader::~PluginHeader()
{
    // Detached before anything is destroyed, so no button still refers to a look-and-feel member
    // when either goes.
    appNameButton->setLookAndFeel (nullptr);
    updateButton->setLookAndFeel (nullptr);
    presetNameButton->setLookAndFeel (nullptr);

    // Children of the bar are deleted before the bar, and presetBrowser is cleared before the
    // manager that owns the browser is reset.
    nextButton.reset();
    previousButton.reset();
    presetNameButton.reset();
    presetBar.reset();
    redoButton.reset();
    undoButton.reset();
    randomiseButton.reset();
    updateButton.reset();
    appNameButton.reset();
    headerImageButton.reset();
    logoButton.reset();
    helpButton.reset();
    appIconButton.reset();
    presetBrowser = nullptr;
    overlaysManager.reset();
}

void PluginHeader::setPresetList (const std::vector<Preset*>& presetList)
{
    // Preset* converts to the browser's PresetObject*; the header also keeps its own Preset list,
    // which directorySelected searches.
    presetBrowser->setPresets (std::vector<PresetObject*> (presetList.begin(), presetList.end()));
    presets = presetList;
}

void PluginHeader::setPresetName (const juce::String& name)
{
    // The flag is atomic and read with load; a null manager counts as unmodified, so 'Pad' shows
    // as '*Pad' only while modified.
    const auto modified = presetManager != nullptr && presetManager->modified.load();
    presetNameButton->setButtonText (modified ? "*" + name : name);
}

void PluginHeader::refresh()
{
    // The text is rewritten only when the manager flags a change, and the flag is cleared even
    // when neither name is available.
    if (presetManager != nullptr && presetManager->nameChanged.load())
    {
        if (presetManager->currentPreset != nullptr)
            setPresetName (presetManager->currentPreset->name);
        else if (presetManager->currentPresetName.isNotEmpty())
            setPresetName (presetManager->currentPresetName); // settings of a deleted preset, marked modified

        presetManager->nameChanged = false;
    }

    // Shown and wired once, on the first tick after helpAddress becomes non-empty; clearing the
    // address later does not hide the button.
    if (helpAddress.isNotEmpty() && ! helpButton->isVisible())
    {
        helpButton->setVisible (true);
        helpButton->onClick = [this]
        { openHelpPage(); };
    }

    // The same one-way pattern: the notice is shown at most once and never hidden here. With
    // installed 1.7.0 and latest 1.8, {1, 7, 0} < {1, 8, 0}, so it appears.
    if (latestVersion.isNotEmpty() && ! updateButton->isVisible()
        && isNewerVersion (installedVersion, latestVersion.toStdString()))
        updateButton->setVisible (true);
}

void PluginHeader::showPresetNotice (const juce::String& message)
{
    // The arrows change presets while the browser is closed: the message needs it open.
    if (! presetBrowser->isVisible())
        setOverlayShown (presetBrowser);

    presetBrowser->showNotice (message);
}

void PluginHeader::resized()
{
    // Layout is in whole pixels from a float margin m: y0 = 2m and the square side = height − 4m.
    // For example, a height of 40 and m = 4 give y0 = 8 and side = 24.
    const auto m = getMargin();
    const auto mI = (int) m;
    const auto y0 = (int) (2.0f * m);
    const auto innerW = std::max (0, getWidth() - 2 * mI);
    const auto side = std::max (0, getHeight() - 2 * y0);
    const auto sideF = (float) side;

    // The icon starts 3m from the left, which is 12 when m = 4.
    const auto iconX = (int) (2.0f * m + (float) mI);
    headerImageButton->setBounds (iconX, y0, side, side);
    appIconButton->setBounds (iconX, y0, side, side);

    const auto helpSide = (int) (sideF * 0.5f);
    // Help is half the side, centred vertically on the row, and its x is innerW − 2·side − m. At
    // width 800, m = 4 and side = 24, innerW is 792, so help sits at x 740, y 14 and the logo at x
    // 764.
    helpButton->setBounds ((int) ((float) innerW - 2.0f * sideF - (float) mI),
                           (int) ((sideF - sideF * 0.5f) * 0.5f + (float) y0),
                           helpSide,
                           helpSide);
    logoButton->setBounds ((int) ((float) innerW - sideF - (float) mI), y0, side, side);

    // The bar takes a quarter of innerW and is centred: with innerW 792 it is 198 wide at x 301.
    const auto barW = (int) ((float) innerW * 0.25f);
    const auto barX = (int) ((float) (innerW - barW) * 0.5f + (float) mI);
    presetBar->setBounds (barX, y0, barW, side);

    // The arrows are 60% of the side, so side 24 gives 14-pixel squares at the bar's two ends.
    const auto arrow = (int) (sideF * 0.6f);
    const auto arrowY = (side - arrow) / 2 + y0;
    previousButton->setBounds (0, arrowY, arrow, arrow);
    nextButton->setBounds (barW - arrow, arrowY, arrow, arrow);
    // The rectangle between the two corners, normalised when the bar is too narrow.
    const juce::Point<int> nameStart (previousButton->getRight() + 2, 0);
    const juce::Point<int> nameEnd (nextButton->getX() - 4, side);
    presetNameButton->setBounds (juce::Rectangle<int> (nameStart, nameEnd));

    // The app name starts 4 pixels right of the icon and ends 4 pixels before the bar: with m = 4
    // and side = 24, x is 40 and the width is 257.
    const auto appNameX = (int) (2.0f * m + (float) mI + sideF + 4.0f);
    appNameButton->setBounds (appNameX, y0, barX - appNameX - 4, side);
    // The update notice takes exactly the app name's bounds, so showing it covers the name.
    updateButton->setBounds (appNameButton->getBounds());

    // The dice follows the bar after a gap of one arrow width, undo follows after another, and
    // redo touches undo.
    randomiseButton->setBounds (barX + barW + arrow, y0, side, side);
    undoButton->setBounds (randomiseButton->getRight() + arrow, y0, side, side);
    redoButton->setBounds (undoButton->getRight(), y0, side, side);
}

//==============================================================================
void PluginHeader::directorySelected (PresetDirectory* directory)
{
    if (delegate != nullptr)
        delegate->directorySelected (directory);

    // The list and the selection are read after the delegate has handled the folder.
    if (presets.empty() || presetManager == nullptr || presetManager->selectedPreset == nullptr)
        return;

    // The very preset, not one of the same name from another folder.
    auto* selected = presetManager->selectedPreset;
    const auto listed = std::find (presets.begin(), presets.end(), selected) != presets.end();

    // When the selected preset is not in this list, the browser's selection stays as it was.
    if (listed)
        presetBrowser->selectPreset (selected);
}

void PluginHeader::presetSelected (Preset* preset)
{
    if (delegate != nullptr)
        delegate->presetSelected (preset);
}

void PluginHeader::saveCurrentPreset()
{
    if (delegate == nullptr || presetManager == nullptr)
        return;

    // With a preset loaded it is overwritten; with none loaded, the state is saved again under the
    // last save-as name with the manager's selected categories.
    if (presetManager->currentPreset != nullptr)
        delegate->savePreset (presetManager->currentPreset);
    else if (lastSaveAsName.isNotEmpty())
        delegate->savePresetAs (lastSaveAsName, presetManager->selectedCategories);
    else
        presetBrowser->saveAsDialog->setVisible (true); // nothing to save over and no name yet: ask for one
}

bool PluginHeader::wouldReplaceUserPreset (const juce::String& name)
{
    return presetManager != nullptr && presetManager->wouldReplaceUserPreset (name);
}

void PluginHeader::savePresetAs (juce::String name, std::vector<juce::String> categories)
{
    if (delegate == nullptr)
        return;

    // Stored before forwarding so that a later SAVE without a loaded preset reuses this name.
    lastSaveAsName = name;
    delegate->savePresetAs (std::move (name), std::move (categories));
}

void PluginHeader::deleteCurrentPreset()
{
    if (delegate == nullptr || presetManager == nullptr || presetManager->currentPreset == nullptr)
        return;

    // A later SAVE with no preset loaded must not quietly write the deleted preset again.
    if (NameFold::toUpperCase (lastSaveAsName) == presetManager->currentPreset->name)
        lastSaveAsName = {};

    delegate->deletePreset (presetManager->currentPreset);
}

void PluginHeader::categoriesChanged (std::vector<juce::String> categories)
{
    if (delegate != nullptr)
        delegate->categoriesChanged (std::move (categories));
}

void PluginHeader::searchTextChanged (juce::String text)
{
    if (delegate != nullptr)
        delegate->searchTextChanged (std::move (text));
}

void PluginHeader::favouritesChanged()
{
    if (delegate != nullptr)
        delegate->favouritesChanged();
}

//==============================================================================
void PluginHeader::setOverlayShown (juce::Component* overlayToShow)
{
    // At most one overlay is visible. Asking for a hidden overlay shows it and hides the rest;
    // asking for the visible one, or for null, hides all of them. Overlays outside
    // switchableOverlays are not touched.
    const auto show = overlayToShow != nullptr && ! overlayToShow->isVisible();

    for (auto* overlay : overlaysManager->switchableOverlays)
        overlay->setVisible (show && overlay == overlayToShow);
}

void PluginHeader::toggleAboutOverlay()
{
    setOverlayShown (overlaysManager->aboutOverlay.get());
}

void PluginHeader::togglePresetBrowser()
{
    setOverlayShown (presetBrowser);

    // Read after the toggle, so the delegate hears only of a close, never of an open.
    if (! presetBrowser->isVisible() && delegate != nullptr)
        delegate->presetBrowserClosed();
}

int PluginHeader::getSelectedPresetRow() const
{
    const auto* selected = presetManager != nullptr ? presetManager->selectedPreset : nullptr;
    return presetBrowser->presetModel->indexOf (selected);
}

void PluginHeader::selectPresetRow (int row)
{
    // The list reports the new selection to the browser like a click, which loads the preset.
    presetBrowser->presetList->selectRow (row);
}

void PluginHeader::showNextPreset()
{
    const auto row = getSelectedPresetRow();
    const auto count = presetBrowser->presetModel->getNumRows();
    // Wraps forward: with 5 rows, row 4 goes to 0 and row 2 goes to 3.
    selectPresetRow (row + 1 < count ? row + 1 : 0);
}

void PluginHeader::showPreviousPreset()
{
    const auto row = getSelectedPresetRow();
    const auto count = presetBrowser->presetModel->getNumRows();
    // Wraps backward: with 5 rows, row 0 goes to 4 and row 3 goes to 2.
    selectPresetRow (row - 1 >= 0 && row - 1 < count ? row - 1 : count - 1);
}

void PluginHeader::openHelpPage()
{
    // openPage can be replaced or emptied; an empty launcher is skipped.
    if (openPage)
        openPage (juce::URL (helpAddress));
}

void PluginHeader::openMakerSite()
{
    if (openPage)
        openPage (juce::URL (makerSiteAddress));
}

void PluginHeader::openUpdatePage (const std::string& appName)
{
    if (openPage)
        openPage (juce::URL (juce::String (updatePageBaseAddress) + juce::URL::addEscapeChars (juce::String (appName), false)));
}
