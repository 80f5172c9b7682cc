/*
 * Tests how the reverb editor's preset browser and header save presets. A save or save-as makes
 * the preset current without reloading it, so parameter bits and the pre-delay contents stay the
 * same. Save-as onto an existing name in any letter case asks first. The saved preset stays listed
 * and highlighted even after starting from the factory folder or under a search. SAVE writes a
 * listed preset's own file whatever its name, and keeps categories that another process wrote into
 * that file. The helpers take bitwise parameter snapshots, read the pre-delay rings, play audio
 * through the processor, and rewrite files in two ways.
 */
#include "EditorTestFixture.h"

#include "DelayBuffer.h"
#include "PresetFolders.h"
#include "PresetManager.h"
#include "ReverbEditor.h"
#include "TavrixReverbDSPKernel.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
/** Every host parameter's normalised value and the tree's plain value, bit for bit. */
std::vector<std::uint32_t> parameterBits (ReverbProcessor& processor)
{
    // Each float is stored as its raw 32-bit pattern, so the snapshots compare bit for bit rather
    // than by float ==, which treats 0.0 and -0.0 as equal and NaN as unequal to itself.
    std::vector<std::uint32_t> bits;
    auto add = [&bits] (float value)
    {
        std::uint32_t word;
        std::memcpy (&word, &value, sizeof (word));
        bits.push_back (word);
    };

    // Host normalised values come first, then the tree's plain values, in a fixed order so that
    // two snapshots compare element by element.
    for (auto* parameter : processor.getParameters())
        add (parameter->getValue());
    for (auto value : ReverbProcessorFixture::valuesOf (processor))
        add (value);

    return bits;
}

std::vector<float> preDelayContent (ReverbProcessor& processor)
{
    // A cast to a reference throws std::bad_cast if the kernel is of another type.
    auto& kernel = dynamic_cast<TavrixReverbDSPKernel&> (*processor.getKernel());
    std::vector<float> content;
    // Every ring is copied over its whole capacity, concatenated in ring order.
    for (auto& ring : kernel.preDelay->buffers)
        content.insert (content.end(), ring->data, ring->data + ring->capacity);
    return content;
}

/** How many samples of the pre-delay rings differ. */
size_t countChanged (const std::vector<float>& before, const std::vector<float>& after)
{
    // Counts positions that differ within the shared length, then adds the length difference. For
    // example, sizes 10 and 12 with one differing sample give 1 + 2 = 3.
    size_t changed = 0;
    for (size_t i = 0; i < std::min (before.size(), after.size()); ++i)
        changed += before[i] != after[i] ? 1u : 0u;
    return changed + (std::max (before.size(), after.size()) - std::min (before.size(), after.size()));
}

/** One sample of silence: the kernel writes that sample into the pre-delay, after any reset it was asked for. */
void playOneSilentSample (ReverbProcessor& processor)
{
    // Two channels of a single cleared sample.
    juce::AudioBuffer<float> buffer (2, 1);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

/** Plays noise through the processor, so the pre-delay holds signal. */
void playNoise (ReverbProcessor& processor)
{
    // The fixed seed makes the noise repeatable. Eight blocks of 512 give 4096 samples per
    // channel, each in [-0.5, 0.5).
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 8; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);
        processor.processBlock (buffer, midi);
    }
}

/** How another process rewrites a preset file that this instance lists. */
enum class Rewrite
{
    renamedOver, ///< a whole new file renamed over it, as an atomic writer (another instance's SAVE AS) does
    inPlace ///< the same file (same inode) emptied and written again, as a sync tool may
};

void rewrite (const juce::File& file, const juce::String& text, Rewrite how)
{
    if (how == Rewrite::renamedOver)
    {
        // The text goes into a dot-prefixed sibling, which replaceFileIn then moves over the
        // target. The result is a new file identity, which the categories test checks.
        const auto written = file.getSiblingFile ("." + file.getFileName() + ".new");
        ASSERT_TRUE (written.replaceWithText (text));
        ASSERT_TRUE (written.replaceFileIn (file));
        return;
    }

    // The stream is moved to position 0 and truncated before writing, so the same file ends up
    // holding exactly the new text.
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    ASSERT_TRUE (stream.setPosition (0));
    ASSERT_TRUE (stream.truncate().wasOk());
    // Written as UTF-8 with no byte-order mark. The nullptr leaves the text's own line endings as
    // they are.
    ASSERT_TRUE (stream.writeText (text, false, false, nullptr));
    stream.flush();
    ASSERT_TRUE (stream.getStatus().wasOk());
}
} // namespace

struct EditorSaveTest : public EditorFixture
{
    // A file in the sandbox's user Presets folder.
    juce::File presetFile (const juce::String& fileName) const { return getUserDataFolder ("Presets").getChildFile (fileName); }
};

TEST_F (EditorSaveTest, SavingMakesThePresetCurrentWithoutLoadingItSoNeitherSoundNorValuesChange)
{
    // Prepared so that processBlock runs and the pre-delay rings exist.
    processor->prepareToPlay (48000.0, 512);
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    auto* kernel = processor->getKernel();

    setPlain ("ReverbTime", 6.997354f);
    setPlain ("PreDelay", 150.0f);
    playNoise (*processor);
    // Cleared after the noise, so any reset a save requests shows up at the later check.
    kernel->resetRequested = false;

    const auto valuesBefore = parameterBits (*processor);
    const auto preDelayBefore = preDelayContent (*processor);
    // The pre-delay must hold signal; otherwise an unchanged comparison would prove nothing.
    ASSERT_TRUE (std::any_of (preDelayBefore.begin(), preDelayBefore.end(), [] (float sample)
                              { return sample != 0.0f; }));

    // SAVE AS a new name, then SAVE over it: neither reloads.
    browser.saveAs ("Kept", {});
    ASSERT_TRUE (presetFile ("Kept.rbprs").existsAsFile());
    ASSERT_NE (manager.currentPreset, nullptr);
    EXPECT_EQ (juce::File (manager.currentPreset->path), presetFile ("Kept.rbprs"));
    EXPECT_EQ (manager.selectedPreset, manager.currentPreset);

    // Confirming overwrite mode is the SAVE path, which here writes over "Kept".
    browser.confirmed (ConfirmDialog::overwriteMode);

    EXPECT_FALSE (kernel->resetRequested.load());
    EXPECT_EQ (parameterBits (*processor), valuesBefore);
    EXPECT_EQ (preDelayContent (*processor), preDelayBefore);

    // The next audio block carries on: it adds its sample (and the ring's guard copies) and clears nothing.
    playOneSilentSample (*processor);
    // The bound allows only the writes of the one new sample, so a cleared or reloaded ring would
    // fail it.
    EXPECT_LE (countChanged (preDelayBefore, preDelayContent (*processor)), 2u * 5u);
    EXPECT_FALSE (manager.modified.load());
    // The header's name text is updated at a tick, in upper case.
    editor.timerCallback();
    EXPECT_EQ (editor.header->presetNameButton->getButtonText(), "KEPT");
    EXPECT_EQ (browser.presetList->getSelectedRow(), browser.presetModel->indexOf (manager.currentPreset));
}

TEST_F (EditorSaveTest, SaveAsOverAStoredPresetAsksFirstAndCancelKeepsTheFile)
{
    ReverbEditor editor (*processor);
    auto& browser = *editor.header->presetBrowser;
    auto& dialog = *browser.saveAsDialog;
    auto& confirm = *browser.confirmDialog;

    // Stored with 78.75 so that a later save with 12.08 writes different text, which the checks
    // would see.
    setPlain ("EffectDryWet", 78.75f);
    editor.header->savePresetAs ("Plate", {});
    const auto stored = presetFile ("Plate.rbprs").loadFileAsString();
    ASSERT_TRUE (stored.isNotEmpty());

    editor.header->presetSelected (processor->getPresetManager().presets.front()); // DEFAULT
    setPlain ("EffectDryWet", 12.08f);

    // Any spelling of the stored name is the same preset to the manager.
    for (const auto* name : { "plate", "Plate" })
    {
        // The callbacks are driven directly, in the order a user's clicks and typing would fire
        // them.
        browser.saveAsButton->onClick();
        dialog.nameField->setText (name, false);
        dialog.nameField->onTextChange();
        dialog.saveButton->onClick();

        EXPECT_FALSE (dialog.isVisible()) << name;
        ASSERT_TRUE (confirm.isVisible()) << name;
        EXPECT_EQ (confirm.mode, ConfirmDialog::overwriteMode);
        // Nothing is written while the question is open.
        EXPECT_EQ (presetFile ("Plate.rbprs").loadFileAsString(), stored) << name;

        confirm.cancelButton->onClick();
        EXPECT_FALSE (confirm.isVisible());
        EXPECT_EQ (presetFile ("Plate.rbprs").loadFileAsString(), stored) << name;
        // A cancel creates no second file with the typed spelling.
        EXPECT_FALSE (presetFile ("plate.rbprs").existsAsFile()) << name;
    }

    // Confirmed, the save-as goes ahead under the stored preset's own file.
    browser.saveAsButton->onClick();
    dialog.nameField->setText ("plate", false);
    dialog.nameField->onTextChange();
    dialog.saveButton->onClick();
    // After confirmation, the lower-case name writes into the existing Plate.rbprs.
    confirm.confirmButton->onClick();
    EXPECT_NE (presetFile ("Plate.rbprs").loadFileAsString(), stored);
    EXPECT_FALSE (presetFile ("plate.rbprs").existsAsFile());

    // A new name is saved without a question.
    browser.saveAsButton->onClick();
    dialog.nameField->setText ("Fresh", false);
    dialog.nameField->onTextChange();
    dialog.saveButton->onClick();
    EXPECT_FALSE (confirm.isVisible());
    EXPECT_TRUE (presetFile ("Fresh.rbprs").existsAsFile());
}

TEST_F (EditorSaveTest, TheSavedPresetIsShownHighlightedAlsoAfterSaveAsFromTheFactoryFolder)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    auto* factory = *std::find_if (manager.directories.begin(), manager.directories.end(), [] (const PresetDirectory* directory)
                                   { return directory->name == "FACTORY"; });
    // Selecting the factory folder first means the save-as has to move the browser's selection to
    // the user directory.
    browser.directoryList->selectRow (browser.directoryModel->indexOf (factory));
    ASSERT_EQ (manager.selectedDirectory, factory);

    // Checks that the selected preset is the current one, has the upper-cased name, is listed and
    // highlighted, and leaves SAVE and DELETE enabled. An ASSERT failure here returns only from
    // the lambda.
    auto expectShownAndHighlighted = [&browser, &manager] (const char* name)
    {
        auto* saved = manager.selectedPreset;
        ASSERT_NE (saved, nullptr) << name;
        EXPECT_EQ (saved->name, juce::String (name).toUpperCase());
        EXPECT_EQ (manager.currentPreset, saved) << name;
        EXPECT_GE (browser.presetModel->indexOf (saved), 0) << name;
        EXPECT_EQ (browser.presetList->getSelectedRow(), browser.presetModel->indexOf (saved)) << name;
        EXPECT_TRUE (browser.saveButton->isEnabled()) << name;
        EXPECT_TRUE (browser.deleteButton->isEnabled()) << name;
    };

    browser.saveAs ("Mine", {});
    expectShownAndHighlighted ("Mine");
    EXPECT_EQ (manager.selectedDirectory, manager.userDirectory);
    EXPECT_EQ (browser.directoryList->getSelectedRow(), browser.directoryModel->indexOf (manager.userDirectory));

    // A search that hides the current preset leaves nothing highlighted, and nothing to save over or delete.
    browser.searchField->setText ("no such preset", false);
    browser.searchField->onTextChange();
    EXPECT_EQ (browser.presetList->getSelectedRow(), -1);
    EXPECT_FALSE (browser.saveButton->isEnabled());
    EXPECT_FALSE (browser.deleteButton->isEnabled());

    // A preset saved while the search hides it is shown all the same.
    browser.saveAs ("Another", {});
    expectShownAndHighlighted ("Another");
    EXPECT_TRUE (browser.searchField->getText().isEmpty());
}

TEST_F (EditorSaveTest, SaveWritesAListedPresetsOwnFileWhateverItsNameTheRulesAreForNewNames)
{
    // Made by hand or on another system: names the save-as dialog would refuse.
    const std::pair<const char*, const char*> files[] = {
        { "Q?.rbprs", "Q?" },
        { "Colon:x.rbprs", "COLON:X" },
        { "dot..rbprs", "DOT." },
        { "CON.rbprs", "CON" },
    };

    // Each file holds a minimal plist that sets dry/wet to 10.
    for (const auto& [fileName, listedName] : files)
        ASSERT_TRUE (presetFile (fileName).replaceWithText ("<plist><dict><key>EffectDryWet</key><real>10</real></dict></plist>")) << fileName;

    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    // The rescan picks up the files written after the manager was created.
    manager.rescanUserPresets();
    const auto folder = getUserDataFolder ("Presets");
    // Counted so that the loop can be shown to create no new files.
    const auto filesInFolder = folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories);
    // Converts the host's normalised value back to the plain dry/wet value.
    auto dryWet = [this]
    {
        auto* parameter = processor->parameters.getParameter ("EffectDryWet");
        return parameter->convertFrom0to1 (parameter->getValue());
    };

    for (const auto& [fileName, listedName] : files)
    {
        ASSERT_NE (findPreset (listedName), nullptr) << fileName;
        editor.header->presetSelected (findPreset (listedName));
        ASSERT_EQ (manager.currentPreset, findPreset (listedName)) << fileName;
        EXPECT_FLOAT_EQ (dryWet(), 10.0f) << fileName;

        // The value is changed so that the save has something new to write into the preset's own
        // file.
        setPlain ("EffectDryWet", 64.0f);
        browser.confirmed (ConfirmDialog::overwriteMode); // SAVE

        EXPECT_EQ (manager.getLastSaveFailure(), juce::String()) << fileName;
        EXPECT_TRUE (presetFile (fileName).loadFileAsString().contains ("<real>64</real>")) << fileName;
        EXPECT_EQ (manager.currentPreset, findPreset (listedName)) << fileName;
        EXPECT_FALSE (manager.modified.load()) << fileName;
    }

    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), filesInFolder);

    // A new name is still held to the rules.
    EXPECT_FALSE (manager.savePreset ("New?", {}));
    EXPECT_EQ (manager.getLastSaveFailure(), "Name cannot contain ?");
}

TEST_F (EditorSaveTest, SaveKeepsTheCategoriesAnotherProcessGaveThePresetWithTheValuesSetHere)
{
    using Categories = std::vector<juce::String>;
    // Another process's preset with categories "Drums" and "pad", dry/wet 5, and CRLF line
    // endings.
    const juce::String otherPreset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<plist version=\"1.0\"><dict>"
                                     "<key>Categories</key><array><string>Drums</string><string>pad</string></array>"
                                     "<key>EffectDryWet</key><real>5</real></dict></plist>\r\n";
    // The written field holds the categories expected in the file after SAVE. Readable categories
    // come back in lower case; unreadable text keeps the list's last known categories.
    const struct
    {
        const char* what;
        Rewrite how;
        juce::String text;
        Categories written;
    } cases[] = {
        { "other categories, renamed over", Rewrite::renamedOver, otherPreset, { "drums", "pad" } },
        { "other categories, in place", Rewrite::inPlace, otherPreset, { "drums", "pad" } },
        { "no categories, renamed over", Rewrite::renamedOver, "<plist><dict><key>EffectDryWet</key><real>5</real></dict></plist>", {} },
        // Nothing readable there: the categories listed here are the last known.
        { "cut short, in place", Rewrite::inPlace, otherPreset.substring (0, 120), { "ambient" } },
        { "not a preset, renamed over", Rewrite::renamedOver, "<html><body>Categories</body></html>", { "ambient" } },
    };

    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto& browser = *editor.header->presetBrowser;
    // Filters the browser to a single category, checks whether the preset is listed, then clears
    // the filter.
    const auto shownWith = [&] (Preset* preset, const juce::String& category)
    {
        editor.categoriesChanged ({ category });
        const auto shown = browser.presetModel->indexOf (preset) >= 0;
        editor.categoriesChanged ({});
        return shown;
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        // Each case gets its own preset name, so earlier cases cannot affect it.
        const auto name = "Shared " + juce::String ((int) i);
        setPlain ("EffectDryWet", 20.0f);
        editor.header->savePresetAs (name, { "ambient" });
        auto* preset = findPreset (name.toUpperCase());
        ASSERT_NE (preset, nullptr) << c.what;
        ASSERT_EQ (manager.currentPreset, preset) << c.what;
        const juce::File file (preset->path);
        // Recorded to confirm afterwards which kind of rewrite happened.
        const auto fileNumber = file.getFileIdentifier();

        rewrite (file, c.text, c.how);
        ASSERT_EQ (file.getFileIdentifier() == fileNumber, c.how == Rewrite::inPlace) << c.what;
        // Nothing here has looked at the file since: the list still shows what this instance wrote.
        ASSERT_EQ (preset->categories, Categories { "ambient" }) << c.what;

        // The user changes a value and presses SAVE.
        setPlain ("EffectDryWet", 64.0f);
        // The dry/wet change enables SAVE, which asks for confirmation before writing.
        ASSERT_TRUE (browser.saveButton->isEnabled()) << c.what;
        browser.saveButton->onClick();
        browser.confirmDialog->confirmButton->onClick();

        EXPECT_EQ (manager.getLastSaveFailure(), juce::String()) << c.what;
        const auto text = file.loadFileAsString();
        EXPECT_EQ (PresetParser::readCategoriesFromText (text), c.written) << c.what;
        // The whole text must equal a fresh write of the current state with the expected
        // categories. The other process's dry/wet of 5 is therefore gone, replaced by 64.
        EXPECT_EQ (text, manager.getParser().writeText (processor->getState(), processor->getParameterList(), c.written)) << c.what;

        // Looked up again by name rather than through the old pointer.
        preset = findPreset (name.toUpperCase());
        ASSERT_NE (preset, nullptr) << c.what;
        EXPECT_EQ (manager.currentPreset, preset) << c.what;
        EXPECT_FALSE (manager.modified.load()) << c.what;
        EXPECT_EQ (preset->categories, c.written) << c.what;

        // The filters must agree with the written categories: "ambient" only where the list kept
        // it, "drums" only where the file supplied it.
        for (const auto* category : { "ambient", "drums" })
            EXPECT_EQ (shownWith (preset, category), std::count (c.written.begin(), c.written.end(), category) > 0) << c.what << ", " << category;
    }

    // SAVE AS writes the categories it is given, whatever the file holds.
    auto* preset = findPreset ("SHARED 0");
    // The in-place rewrite puts "Drums" and "pad" into the file. The save-as onto the existing
    // name then asks, and writes only the given {"pad"}.
    rewrite (juce::File (preset->path), otherPreset, Rewrite::inPlace);
    browser.saveAs ("Shared 0", { "pad" });
    browser.confirmDialog->confirmButton->onClick();
    EXPECT_EQ (PresetParser::readCategoriesFromText (juce::File (preset->path).loadFileAsString()), Categories { "pad" });
}
