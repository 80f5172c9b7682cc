#pragma once

// Test doubles for the preset tests: a sandboxed set of user folders and a
// small processor that holds a real parameter tree for the reverb's
// parameters and implements PresetManagerDelegate the way the plug-in does.

#include "PlatformFolders.h"
#include "PluginSettingsStore.h"
#include "PresetManager.h"
#include "TavrixFactoryPresets.h"
#include "TavrixReverbParameterList.h"

#include "JuceTestPrinters.h"
#include "PresetPrinters.h"
#include "StubAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** A temporary root holding Documents, ProgramData and Settings, made current for the test. */
class PresetSandbox
{
public:
    PresetSandbox();
    ~PresetSandbox();

    juce::File getDocuments() const { return root.getChildFile ("Documents"); }
    juce::File getUserDataFolder() const { return getDocuments().getChildFile ("TAVRIX/TAVRIX Reverb"); }
    juce::File getPresetsFolder() const { return getUserDataFolder().getChildFile ("Presets"); }

private:
    juce::File root;
    std::unique_ptr<PlatformFolders::ScopedSandbox> sandbox;
};

/** Stands in for the plug-in processor: a parameter tree built from the
    reverb's parameter list, favourites in the real settings store. */
class FakePresetProcessor : public StubAudioProcessor,
                            public PresetManagerDelegate
{
public:
    explicit FakePresetProcessor (std::chrono::milliseconds settingsLockWait = PluginSettingsStore::defaultLockWait);

    void setState (juce::ValueTree newState) override;
    FavouritesSaved saveFavourites (const FavouritesMerge& merge, const FavouriteChanges& changes) override;
    void loadFavourites() override;
    ParameterList* getParameterList() override { return &parameterList; }
    juce::ValueTree getState() override { return parameters.copyState(); }

    float getValue (const juce::String& parameterID);
    void setValue (const juce::String& parameterID, float plainValue);

    TavrixReverbParameterList parameterList;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;
    PluginSettingsStore settings;
    PresetManager* manager = nullptr;
    int setStateCalls = 0;
};

/** A processor double with an initialised preset manager over the embedded factory archive. */
struct PresetInstance
{
    /** The plug-in tries the settings lock once (a wait of 0). */
    explicit PresetInstance (std::chrono::milliseconds settingsLockWait = PluginSettingsStore::defaultLockWait);
    ~PresetInstance();

    Preset* find (const juce::String& upperCaseName) const;
    juce::StringArray presetNames() const;

    FakePresetProcessor processor;
    std::unique_ptr<PresetManager> manager;
};

#if ! JUCE_WINDOWS
/** Runs body in a child process (a process of its own, as another host is);
    the child's exit code, or -1 when it did not exit normally. */
int exitCodeInChildProcess (const std::function<int()>& body);

/** Runs body in a child process in which every write past 512 bytes of a file
    is cut short, as on a nearly full disk; the child's exit code, or -1 when
    it did not exit normally. */
int exitCodeUnderFileSizeLimit (const std::function<int()>& body);
#endif

/** Waits until the manager's background category readers have stopped, then
    takes their results over as the processor's timer does. False when they
    were still reading after a minute. */
bool takeOverCategoriesOnceRead (PresetManager& manager);

/** Writes text to a file, creating its folder. */
void writeTextFile (const juce::File& file, const juce::String& text);
