/*
 * Writes a library of user presets to disk and drives a real processor and editor through a fixed
 * sequence of user steps. Each step is timed both by the wall clock and by the calling thread's
 * CPU time. writeLibrary must run first, in the current sandbox of user folders. takeSteps then
 * creates the processor, whose preset manager reads that folder, and the editor, whose header and
 * browser controls are invoked directly, each followed by a timer tick. Later steps depend on
 * earlier ones: the row, save and delete steps need the browser to be open and USER to be
 * selected.
 */
#include "LargeLibrarySteps.h"

#include "PluginSettingsStore.h"
#include "PresetFolders.h"
#include "PresetManager.h"
#include "ReverbEditor.h"
#include "ReverbProcessor.h"
#include "browser/BrowserListBoxItem.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

#include <gtest/gtest.h>

#include <algorithm>

#if JUCE_LINUX || JUCE_MAC
#include <ctime>
#endif

namespace LargeLibrarySteps
{
double wallMilliseconds()
{
    return juce::Time::getMillisecondCounterHiRes();
}

double threadCpuMilliseconds()
{
#if JUCE_LINUX || JUCE_MAC
    timespec now {};
    // CLOCK_THREAD_CPUTIME_ID counts only this thread's CPU time, so waits and other threads' work
    // do not add to it. If the call fails, or on other platforms, the wall clock is returned
    // instead.
    if (clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
#endif
    return wallMilliseconds();
}

void writeLibrary (int count)
{
    const auto folder = getUserDataFolder ("Presets");
    const juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<plist version=\"1.0\"><dict><key>Categories</key>"
                             "<array><string>hall</string></array><key>RoomSize</key><real>40</real></dict></plist>\r\n");
    juce::StringArray favourites;

    for (int i = 0; i < count; ++i)
    {
        // Padding to six digits makes name order match index order, e.g. 42 becomes User Preset
        // 000042. The favourite entry is its upper-cased form, USER/USER PRESET 000042.
        const auto name = "User Preset " + juce::String (i).paddedLeft ('0', 6);
        folder.getChildFile (name + "." + ReverbProcessor::presetExtension).replaceWithText (text);

        // Only odd indices become favourites: a count of 5 marks 1 and 3.
        if (i % 2 == 1)
            favourites.add ("USER/" + name.toUpperCase());
    }

    ASSERT_TRUE (PluginSettingsStore().saveFavouritesText (favourites.joinIntoString ("\n") + "\n"));

    // Stored a while ago, as a user's library is: a folder changed a moment
    // before it is listed is read whole again at the next save.
    ASSERT_TRUE (folder.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));
}

std::vector<Step> takeSteps (int run, const std::function<void (const Step&)>& onStep)
{
    std::vector<Step> steps;
    // Reads both clocks around one step, records the step and passes it to onStep at once, so a
    // caller can print each step while later ones are still running.
    const auto time = [&steps, &onStep] (const char* name, const std::function<void()>& step)
    {
        const auto wallStart = wallMilliseconds();
        const auto cpuStart = threadCpuMilliseconds();
        step();
        const auto cpu = threadCpuMilliseconds() - cpuStart;
        steps.push_back ({ name, wallMilliseconds() - wallStart, cpu });

        if (onStep != nullptr)
            onStep (steps.back());
    };

    std::unique_ptr<ReverbProcessor> processor;
    std::unique_ptr<ReverbEditor> editor;
    time ("start-up (preset manager)", [&]
          { processor = std::make_unique<ReverbProcessor>(); });

    auto& manager = processor->getPresetManager();
    // Runs the manager's pending updates left after construction, timed apart from start-up.
    time ("first processor timer tick (sort, favourites)", [&]
          { manager.performPendingUpdates(); });

    // Renders the whole editor into an image, which forces the layout and drawing that no window
    // is here to trigger.
    const auto paint = [&editor]
    { editor->createComponentSnapshot (editor->getLocalBounds()); };
    const auto tick = [&editor]
    { editor->timerCallback(); };

    time ("opening the editor", [&]
          {
              editor = std::make_unique<ReverbEditor> (*processor);
              tick();
              paint(); });

    auto& header = *editor->header;
    auto& browser = *header.presetBrowser;
    time ("opening the browser", [&]
          {
              header.presetNameButton->onClick();
              tick();
              paint(); });
    EXPECT_TRUE (browser.isVisible());

    time ("switching to USER", [&]
          {
              // Selects the USER row through the list itself, so the browser's own selection path
              // reaches the manager, as the next check confirms.
              browser.directoryList->selectRow (browser.directoryModel->indexOf (manager.userDirectory));
              tick(); });
    EXPECT_EQ (manager.selectedDirectory, manager.userDirectory);

    time ("typing a search character", [&]
          {
              // With false, setText sends no change message, so onTextChange is called by hand to
              // run the search as typing would.
              browser.searchField->setText ("1", false);
              browser.searchField->onTextChange();
              tick(); });
    EXPECT_EQ (manager.searchText, "1");

    time ("toggling a star", [&]
          {
              auto* row = dynamic_cast<BrowserListBoxItem*> (browser.presetList->getComponentForRowNumber (0));
              ASSERT_NE (row, nullptr);
              // Flips the state silently and then calls onClick, as a click toggles the button
              // before its handler runs. Row 0 is the first preset the search leaves listed.
              row->button->setToggleState (! row->button->getToggleState(), juce::dontSendNotification);
              row->button->onClick();
              tick(); });

    time ("loading a preset", [&]
          {
              browser.presetList->selectRow (1);
              tick(); });
    // With an empty library there is nothing to load, so the user-file check applies only when
    // user presets exist.
    const auto hasUserPresets = ! manager.userDirectory->presets.empty();
    EXPECT_TRUE (! hasUserPresets || (manager.currentPreset != nullptr && manager.currentPreset->kind == PresetKind::userFile));

    time ("SAVE", [&]
          {
              browser.saveButton->onClick();
              browser.confirmDialog->confirmButton->onClick();
              tick(); });
    EXPECT_TRUE (manager.getLastSaveFailure().isEmpty()) << manager.getLastSaveFailure();

    time ("SAVE AS...", [&]
          {
              browser.saveAsButton->onClick();
              auto& nameField = *browser.saveAsDialog->nameField;
              // Each run types its own name, e.g. Brand New Preset 0 on the first run, which the
              // manager lists upper-cased as checked below.
              nameField.setText ("Brand New Preset " + juce::String (run), false);
              // The handler is called only when the dialog has set one.
              if (nameField.onTextChange != nullptr)
                  nameField.onTextChange();
              browser.saveAsDialog->save();
              tick(); });
    const auto newPresetName = "BRAND NEW PRESET " + juce::String (run);
    EXPECT_EQ (manager.currentPreset != nullptr ? manager.currentPreset->name : juce::String(), newPresetName);

    time ("SAVE again (the new preset)", [&]
          {
              browser.saveButton->onClick();
              browser.confirmDialog->confirmButton->onClick();
              tick(); });
    EXPECT_TRUE (manager.getLastSaveFailure().isEmpty()) << manager.getLastSaveFailure();
    EXPECT_EQ (manager.currentPreset != nullptr ? manager.currentPreset->name : juce::String(), newPresetName);

    time ("DELETE", [&]
          {
              // Deletes the preset just saved, so the next run finds a library of the same size;
              // afterwards no preset is current.
              browser.deleteButton->onClick();
              browser.confirmDialog->confirmButton->onClick();
              tick(); });
    EXPECT_EQ (manager.currentPreset, nullptr);
    EXPECT_TRUE (std::none_of (manager.presets.begin(), manager.presets.end(), [&newPresetName] (const Preset* preset)
                               { return preset->name == newPresetName; }));

    time ("closing the browser", [&]
          {
              header.presetNameButton->onClick();
              tick(); });
    EXPECT_FALSE (browser.isVisible());

    // The editor is destroyed before the processor it was built on; the last step includes saving
    // the favourites.
    time ("closing the editor", [&]
          { editor.reset(); });
    time ("closing the plug-in (favourites saved)", [&]
          { processor.reset(); });
    return steps;
}
} // namespace LargeLibrarySteps
