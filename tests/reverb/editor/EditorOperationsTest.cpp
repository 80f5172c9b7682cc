#include "EditorTestFixture.h"

#include "PresetManager.h"
#include "ReverbEditor.h"
#include "browser/PresetBrowser.h"
#include "header/PluginHeader.h"

#include <algorithm>

namespace
{
bool listsPreset (const PluginHeader& header, const juce::String& name)
{
    return std::any_of (header.presets.begin(), header.presets.end(), [&name] (const Preset* preset)
                        { return preset->name == name; });
}
} // namespace

using EditorOperationsTest = EditorFixture;

TEST_F (EditorOperationsTest, UndoButtonsFollowTheHistoryAndUndoARandomiseInOneStep)
{
    ReverbEditor editor (*processor);
    auto& undoManager = processor->undoManager;
    undoManager.clearUndoHistory();

    editor.timerCallback();
    EXPECT_FALSE (editor.header->undoButton->isEnabled());
    EXPECT_FALSE (editor.header->redoButton->isEnabled());
    editor.undo(); // nothing to undo: no effect

    std::vector<float> before;
    for (auto* parameter : processor->getParameters())
        before.push_back (parameter->getValue());

    editor.header->randomiseButton->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    processor->parameters.copyState();
    editor.timerCallback();
    EXPECT_TRUE (editor.header->undoButton->isEnabled());

    editor.header->undoButton->triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    editor.timerCallback();

    std::vector<float> after;
    for (auto* parameter : processor->getParameters())
        after.push_back (parameter->getValue());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR (after[i], before[i], 1e-6f) << i;
    EXPECT_TRUE (editor.header->redoButton->isEnabled());
    EXPECT_FALSE (editor.header->undoButton->isEnabled());
}

TEST_F (EditorOperationsTest, SaveAsListsAndSelectsTheNewPresetAndARejectedNameChangesNothing)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();

    editor.header->savePresetAs ("Big Hall", {});
    EXPECT_TRUE (listsPreset (*editor.header, "BIG HALL"));
    ASSERT_NE (manager.selectedPreset, nullptr);
    EXPECT_EQ (manager.selectedPreset->name, "BIG HALL");
    EXPECT_EQ (editor.header->presetBrowser->presetList->getSelectedRow(), editor.header->presetBrowser->presetModel->indexOf (manager.selectedPreset));

    const auto listBefore = editor.header->presets;
    editor.savePresetAs ("../outside", {});
    EXPECT_EQ (editor.header->presets, listBefore);
    EXPECT_EQ (manager.selectedPreset->name, "BIG HALL");

    editor.deletePreset (manager.selectedPreset);
    EXPECT_FALSE (listsPreset (*editor.header, "BIG HALL"));
}

TEST_F (EditorOperationsTest, PickingAPresetLoadsItAndTheTimerShowsItsName)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();

    auto found = std::find_if (manager.presets.begin(), manager.presets.end(), [] (const Preset* preset)
                               { return preset->name != "DEFAULT"; });
    ASSERT_NE (found, manager.presets.end());

    editor.header->presetSelected (*found);
    EXPECT_EQ (manager.currentPreset, *found);
    EXPECT_EQ (editor.header->presetBrowser->presetList->getSelectedRow(), editor.header->presetBrowser->presetModel->indexOf (*found));

    editor.timerCallback();
    EXPECT_EQ (editor.header->presetNameButton->getButtonText(), (*found)->name);
}

TEST_F (EditorOperationsTest, FiltersAndTheListChangedFlagRefreshTheHeadersList)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    const auto all = editor.header->presets.size();
    ASSERT_GT (all, 1u);

    editor.header->searchTextChanged ("no preset is called this");
    EXPECT_TRUE (editor.header->presets.empty());
    EXPECT_EQ (manager.searchText, "no preset is called this");

    manager.searchText = {};
    manager.listChanged = true;
    editor.timerCallback();
    EXPECT_EQ (editor.header->presets.size(), all);
    EXPECT_FALSE (manager.listChanged.load());

    editor.header->directorySelected (manager.userDirectory);
    EXPECT_EQ (manager.selectedDirectory, manager.userDirectory);
}

TEST_F (EditorOperationsTest, FavouritesAreStoredWhenMarkedAndReadBackWhenTheBrowserCloses)
{
    ReverbEditor editor (*processor);
    auto& manager = processor->getPresetManager();
    auto found = std::find_if (manager.presets.begin(), manager.presets.end(), [] (const Preset* preset)
                               { return preset->name != "DEFAULT"; });
    ASSERT_NE (found, manager.presets.end());
    auto* preset = *found;

    preset->setFavourite (true);
    editor.header->favouritesChanged(); // stores the favourites

    // Reading the stored favourites back marks the preset again.
    preset->setFavourite (false);
    editor.presetBrowserClosed();
    EXPECT_TRUE (preset->favourite);
}
