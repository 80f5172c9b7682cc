/*
 * Checks that Greek preset names, typed and shown upper-cased, are drawn as distinct glyphs. The
 * header button and the browser's list row are snapshotted for two names and compared with each
 * other and with images of characters no font maps. A second test checks that the save-as name
 * field switches to another typeface while Greek is typed and returns to the app typeface, at an
 * unchanged height, for a name it can draw.
 */
#include "EditorTestFixture.h"
#include "lookandfeel/PaintTestSupport.h"

#include "PresetManager.h"
#include "ReverbEditor.h"
#include "browser/BrowserListBoxItem.h"
#include "browser/PresetBrowser.h"
#include "browser/SaveAsDialog.h"
#include "header/PluginHeader.h"
#include "metrics/AppTypeface.h"

namespace
{
juce::String utf8 (const char* text) { return juce::String::fromUTF8 (text); }

/** Five characters no font maps: what the app typeface drew for five Greek letters (boxes). */
juce::String fiveMissingGlyphs() { return juce::String::repeatedString (juce::String::charToString (0x10ffff), 5); }

juce::Image snapshot (juce::Component& component) { return component.createComponentSnapshot (component.getLocalBounds()); }

/** The preset list's row for a preset, as the browser builds it, at the reference row height. */
juce::Image paintPresetRow (PresetBrowser& browser, PresetObject* preset)
{
    // The row comes from the browser's own model, so the painted item matches what the list shows
    // for that preset.
    const auto row = browser.presetModel->indexOf (preset);
    EXPECT_GE (row, 0) << preset->name;

    // With no existing component passed, the model builds a new item, owned here. 300 by 26 gives
    // every row image the same size, so they can be compared.
    std::unique_ptr<juce::Component> item (browser.presetModel->refreshComponentForRow (row, false, nullptr));
    item->setBounds (0, 0, 300, 26);
    return snapshot (*item);
}
} // namespace

using NamesInOtherScriptsTest = EditorFixture;

TEST_F (NamesInOtherScriptsTest, GreekPresetNamesAreDrawnWithGlyphsInTheHeaderAndTheList)
{
    ReverbEditor editor (*processor);
    auto& header = *editor.header;
    auto& browser = *header.presetBrowser;
    auto& manager = processor->getPresetManager();

    std::vector<juce::Image> headerImages, rowImages;

    // Saved as typed, listed and shown folded to upper case.
    for (const auto& [typed, shown] : { std::pair ("σοφός", "ΣΟΦΌΣ"), std::pair ("Ωμέγα", "ΩΜΈΓΑ") })
    {
        // The name is saved as typed; after the timer tick the header shows it folded to upper
        // case, e.g. σοφός as ΣΟΦΌΣ.
        header.savePresetAs (utf8 (typed), {});
        editor.timerCallback();
        ASSERT_NE (manager.currentPreset, nullptr) << typed;
        ASSERT_EQ (header.presetNameButton->getButtonText(), utf8 (shown));

        headerImages.push_back (snapshot (*header.presetNameButton));
        rowImages.push_back (paintPresetRow (browser, manager.currentPreset));
    }

    // Before, both names were five boxes: the two presets looked the same.
    EXPECT_FALSE (PaintTestSupport::sameImage (headerImages[0], headerImages[1])) << "the header shows the two names alike";
    EXPECT_FALSE (PaintTestSupport::sameImage (rowImages[0], rowImages[1])) << "the list shows the two names alike";

    // The boxes reference is the header drawing five characters no font maps; neither Greek name
    // may look like it.
    header.presetNameButton->setButtonText (fiveMissingGlyphs());
    const auto boxes = snapshot (*header.presetNameButton);
    for (const auto& image : headerImages)
        EXPECT_FALSE (PaintTestSupport::sameImage (image, boxes)) << "the header draws boxes";

    // A preset named with those characters is put into a fresh row item with setItem, giving the
    // list's boxes image at the same size.
    Preset unmapped (fiveMissingGlyphs(), manager.userDirectory, {}, {});
    std::unique_ptr<juce::Component> boxesRow (browser.presetModel->refreshComponentForRow (0, false, nullptr));
    dynamic_cast<BrowserListBoxItem&> (*boxesRow).setItem (&unmapped);
    boxesRow->setBounds (0, 0, 300, 26);
    for (const auto& image : rowImages)
        EXPECT_FALSE (PaintTestSupport::sameImage (image, snapshot (*boxesRow))) << "the list draws boxes";
}

TEST_F (NamesInOtherScriptsTest, TheSaveAsNameFieldFollowsTheScriptTyped)
{
    ReverbEditor editor (*processor);
    auto& dialog = *editor.header->presetBrowser->saveAsDialog;
    editor.header->presetBrowser->saveAsButton->onClick();
    auto& field = *dialog.nameField;
    // The height is read before typing, so the checks below can show that it stays the same across
    // the typeface switch.
    const auto height = field.getFont().getHeight();
    ASSERT_EQ (field.getFont().getTypefacePtr().get(), getAppTypeface().getTypefacePtr().get());

    field.setText (utf8 ("σοφός"), false);
    field.onTextChange();
    EXPECT_NE (field.getFont().getTypefacePtr().get(), getAppTypeface().getTypefacePtr().get());
    EXPECT_EQ (field.getFont().getHeight(), height);

    // A name the app typeface draws goes back to it, at the same size.
    field.setText ("PLATE", false);
    field.onTextChange();
    // Font equality covers both typeface and height, so the field must return exactly to the app
    // typeface at its former size.
    EXPECT_TRUE (field.getFont() == getAppTypeface().withHeight (height));
}
