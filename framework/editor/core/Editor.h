#pragma once

#include "containers/UIContainer.h"
#include "containers/UIContainerDelegate.h"
#include "core/KeyboardFocusPolicy.h"
#include "design/DesignRules.h"
#include "header/PluginHeaderDelegate.h"
#include "layout/PageSelectorDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <vector>

class ContainerBuilder;
class ParameterBase;
class ControlEditorOverlay;
class PageSelector;
class PluginDesign;
class PluginHeader;
class PluginProcessor;
class PresetManager;

/**
    The framework's plug-in editor window. Built from the processor, a design
    (pages, sections and one control design per parameter) and a container
    builder: it creates the header, the pages, one container per parameter,
    the page selector and the overlays, sizes itself from the design and the
    main display and keeps the design's aspect ratio. The first editor of a
    processor instance sets the process-wide design metrics; later ones reuse
    the stored size.

    While open, its timer (the design's refresh rate) follows the preset
    manager and the processor, refreshes polled containers and applies the
    design's visibility and switch rules. It implements the header's requests
    (the only caller of the preset manager in the editor), the containers'
    control-editor request and the page selector.

    Threads: everything runs on the message thread except parameterChanged,
    which the parameter tree calls on whichever thread changed a parameter
    (the audio thread included); it only compares IDs and stores atomics.
    The tree can call it only between startListening and stopListening, and
    those are left to the most derived editor, which calls startListening as
    the last step of its constructor and stopListening as the first step of
    its destructor: another thread then never calls into an editor that is
    half built or half destroyed.
*/
class Editor : public juce::AudioProcessorEditor,
               public juce::AudioProcessorValueTreeState::Listener,
               public PluginHeaderDelegate,
               public UIContainerDelegate,
               public PageSelectorDelegate,
               public juce::Timer
{
public:
    /** Takes ownership of the design and the builder; the builder is deleted before this returns. */
    Editor (PluginProcessor& processorToEdit, PluginDesign* designToUse, ContainerBuilder* builderToUse);
    ~Editor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // PageSelectorDelegate
    void pageSelected (int pageIndex) override;

    // UIContainerDelegate
    void showControlEditor (std::vector<ControlEditorEntry> entries) override;

    /** Registers this editor as the parameter tree's listener for every parameter, then reads
        the rules' values again. Message thread; once the editor is fully built; a second call
        does nothing. */
    void startListening();
    /** Unregisters it; when this returns no parameterChanged call is running. Message thread,
        before any part of the editor is torn down; the base destructor calls it as well. */
    void stopListening();

    // juce::AudioProcessorValueTreeState::Listener: any thread, stores rule values only.
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // juce::Timer
    void timerCallback() override;

    void initialiseVisibilityRules();
    void applyVisibilityRules();
    void applyVisibilityRuleGroup (VisibilityRuleGroup& group);
    void applySwitchRule (SwitchRule& rule);
    /** Gives the header the filtered presets and the browser the selected preset. */
    void refreshPresetList();

    // PluginHeaderDelegate
    void directorySelected (PresetDirectory* directory) override;
    void presetSelected (Preset* preset) override;
    void savePreset (Preset* preset) override;
    void savePresetAs (juce::String name, std::vector<juce::String> categories) override;
    void deletePreset (Preset* preset) override;
    void categoriesChanged (std::vector<juce::String> categories) override;
    void searchTextChanged (juce::String text) override;
    void favouritesChanged() override;
    void randomiseParameters() override;
    void undo() override;
    void redo() override;
    void presetBrowserClosed() override;

    /** The container of a parameter index, or null when it has none. */
    UIContainer* getContainer (int parameterIndex) const;

    /** Containers by parameter index; owned. */
    std::map<int, std::unique_ptr<UIContainer>> containers;
    PluginProcessor& pluginProcessor;
    std::unique_ptr<PluginDesign> design;
    std::unique_ptr<ControlEditorOverlay> controlEditor;
    PresetManager* presetManager = nullptr;
    /** Made by the design, owned by it. */
    PluginHeader* header = nullptr;
    std::unique_ptr<PageSelector> pageSelector;
    /** The sections' groups, then the design's extra groups (owned through ownedRuleGroups). */
    std::vector<VisibilityRuleGroup*> ruleGroups;
    /** The design's switch rules, fetched once (the design returns the same objects on every call). */
    std::vector<SwitchRule*> switchRules;
    bool constructed = false;

private:
    /** When the preset's file has gone, refreshes the lists, tells the user and returns true. */
    bool reportIfPresetIsGone (Preset* preset, const juce::String& message);
    /** Tells the user when the last save of the favourites failed, and why. */
    void reportFavouritesFailure();
    /** Brings the preset just saved into view: its folder (or search) changes when the list hides it. */
    void showSavedPreset();

    void createContainers (ContainerBuilder& builder);
    void colourDropdownItems (const std::vector<int>& dropdownIndices);
    void addPages();
    void setInitialSize();
    /** The parameter list's entry at a parameter index, or null outside the list. Any thread. */
    const ParameterBase* getParameterEntry (int parameterIndex) const noexcept;

    std::vector<std::unique_ptr<VisibilityRuleGroup>> ownedRuleGroups;
    std::vector<std::unique_ptr<SwitchRule>> ownedSwitchRules;
    std::unique_ptr<KeyboardFocusPolicy::FocusReleaser> focusReleaser;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Editor)
};
