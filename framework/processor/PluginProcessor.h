#pragma once

#include "HostStateBridge.h"
#include "OnlineInfoQuery.h"

#include "DSPKernel.h"
#include "MidiSegmenter.h"
#include "PluginSettingsStore.h"
#include "PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/** The framework's plug-in processor: owns the DSP kernel, the parameter tree with its undo manager,
    the preset manager and the plug-in's settings store; splits host blocks at note events and into
    kernel calls of at most 4096 samples; writes and reads the host state; asks the web service for
    the latest version in the background.

    Threads:
    - audio thread: processBlock and everything under it (the parameter changes requested from the
      message thread, made as gestures of the host parameters at the start of a block); no
      allocation, lock or file access there beyond the listener locks of JUCE's parameters, which
      every host automation takes too;
    - any thread that changes a parameter: parameterChanged (stores into the kernel's lock-free
      smoothers) and parameterValueChanged (sets atomic flags of the preset manager, this processor
      and the host-state bridge);
    - message thread: the 16 ms tick (messageThreadTick: the tree's flush; the preset manager's
      pending re-sort, favourites reload and hand-over of the categories read in the background;
      a favourites store that failed, tried again), the editor, the preset delegate. The tick makes
      no call into the host, so a destructor waiting for a running tick never waits for the host;
    - the host's threads: construction, destruction, the state calls, prepareToPlay and
      releaseResources. HostStateBridge holds the protocol between them and the message thread
      (its tick, the state calls off the message thread, the order of restores and loads); no host
      call waits for the message thread:
      - ticks start as the last step of the most-derived constructor (startMessageThreadCallbacks)
        and stop as the first step of the most-derived destructor (stopMessageThreadCallbacks);
      - the parameter tree runs no timer of its own (the tick flushes it), so no tree callback can
        reach it while a host thread destroys it;
      - favourites are stored on the message thread as they change; no store or load waits for
        another holder of the settings lock: each tries it once, and a store sets its changes
        aside when another holds it (a failed store, and changes set aside, are tried again on
        the message thread until stored); the destructor stores only what is left;
      - prepareToPlay touches only the kernel's audio-side fields and atomics, which the message
        thread never reads;
    - one background task: the latest-version query, cancelled and joined by the destructor.
*/
class PluginProcessor : public juce::AudioProcessor,
                        public PresetManagerDelegate,
                        private juce::AudioProcessorValueTreeState::Listener,
                        private juce::AudioProcessorParameter::Listener,
                        private HostStateBridge::Owner
{
public:
    static constexpr int maximumKernelBlock = 4096;
    static constexpr int timerPeriodMs = HostStateBridge::tickPeriodMs;
    /** The single-precision constant nearest 0.02: the smoothing time in seconds. */
    static constexpr float smoothingSeconds = 0.02f;

    PluginProcessor (std::unique_ptr<DSPKernel> kernelToUse,
                     std::string productIdentifierToUse,
                     std::unique_ptr<PresetManager> presetManagerToUse,
                     const BusesProperties& buses);
    ~PluginProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "TAVRIX Reverb"; }
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    /** The framework has no tail of its own; products answer theirs (any thread, no allocation). */
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "None"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    virtual bool usesMidi() const { return false; }
    /** Message thread: the dice. All changes form one undo step. */
    virtual void randomiseParameters();
    /** Audio thread: hands the events to the kernel and clears the vector. */
    virtual void handleMidiEvents (std::vector<juce::MidiMessage>& events);
    /** Audio thread: renders numSamples (at most 4096) samples from startSample. */
    virtual void processSubBlock (juce::AudioBuffer<float>& buffer, int numSamples, int startSample) = 0;
    virtual void releaseAllNotes();
    /** Audio thread: adds the kernel's outgoing MIDI to the (cleared) host buffer. */
    virtual void collectOutgoingMidi (juce::MidiBuffer& midiBuffer) {}
    virtual void onBipolarControllerA (float value, int index) {}
    virtual void onBipolarControllerB (float value, int index) {}
    virtual bool wantsOutputChannels (juce::AudioBuffer<float>& buffer, int numSamples, int startSample) { return false; }

    //==============================================================================
    // PresetManagerDelegate (message thread)
    void setState (juce::ValueTree newState) override;
    FavouritesSaved saveFavourites (const FavouritesMerge& merge, const FavouriteChanges& changes) override;
    void loadFavourites() override;
    ParameterList* getParameterList() override;
    juce::ValueTree getState() override;

    //==============================================================================
    /** Plain value of the ordered-list parameter at index (0 when the tree has none).
        Throws std::out_of_range for an index outside the ordered list. */
    float getParameterValue (int index) const;
    /** Whether the ordered-list entry at index has exactly this ID. Throws std::out_of_range
        for an index outside the ordered list. */
    bool isParameterId (const juce::String& id, int index) const;

    /** Message thread: asks for a host-notified change of the parameter with that parameter index,
        which the audio thread makes at the start of its next block (a later request for the same
        parameter replaces an earlier one). An index with no host parameter, or a value that is not
        finite, is ignored. */
    void requestParameterChange (int index, float plainValue);

    /** Copies of the latest-version query's results; any thread. Each is "" until its own request
        has answered, and is published as soon as it has (the version does not wait for the help). */
    juce::String getLatestVersionText() const;
    juce::String getHelpPageAddress() const;
    /** True once the query has finished (answered or failed). */
    bool hasOnlineInfoArrived() const { return onlineInfoArrived.load(); }

    DSPKernel* getKernel() const noexcept { return kernel.get(); }
    PresetManager& getPresetManager() noexcept { return *presetManager; }
    PluginSettingsStore& getSettingsStore() noexcept { return settingsStore; }

    //==============================================================================
    // Members read and written by the editor (message thread).
    int currentPage = 0;
    bool editorSizeStored = false;
    float editorWidth = -1.0f;
    float editorHeight = -1.0f;

protected:
    /** Starts the ticks. The last step of the most-derived constructor: a tick started by a base
        class's constructor could run on the message thread while the host's thread is still
        building the rest (on Linux, JUCE's VST3 wrapper runs them side by side). */
    void startMessageThreadCallbacks();

    /** Stops the ticks, waiting for one that is running now. The first step of the most-derived
        destructor; this class's destructor calls it again (it may be called any number of times). */
    void stopMessageThreadCallbacks();

    /** Audio thread: hands the events to the kernel, time-stamped; the vector is left as it is. */
    void sendMidiToKernel (const std::vector<juce::MidiMessage>& events);

    /** Builds the host parameters from the kernel's parameter list; called once, before the tree. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    /** Writes the host play head's position into the kernel's transport fields. */
    void updatePlayHeadInfo();

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    /** Any thread: every write of a host parameter, also one that repeats the value (the tree
        reports those only once), marks the preset modified. */
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    /** Message thread, every 16 ms once built: see the class comment. */
    void messageThreadTick() override;

    /** Body of the background task. */
    void fetchOnlineInfo();

    // Declaration order is destruction order reversed: the preset manager goes before the tree,
    // and the tree (whose host parameters read the kernel's parameter descriptions) before the kernel.
    std::unique_ptr<DSPKernel> kernel;

public:
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;

protected:
    /** Tries the settings lock once: the message thread never waits for another holder of it. */
    PluginSettingsStore settingsStore { std::chrono::milliseconds (0) };
    std::unique_ptr<PresetManager> presetManager;
    std::string productIdentifier;
    /** Requested plain values by parameter index (noRequestedChange: none); the message thread
        stores, the audio thread takes. Sized once by the constructor. */
    std::vector<std::atomic<float>> pendingChanges;
    double startTime = 0.0;

private:
    // HostStateBridge::Owner (message thread)
    HostStateBridge::State currentState() override;
    std::pair<juce::String, bool> currentPresetNameAndFlag() override;
    void adoptRestoredState (const HostStateBridge::RestoredState& restored) override;
    void markModified() override;

    /** Message thread: a restore of setStateInformation, from the tree on. */
    void restoreOnMessageThread (const HostStateBridge::RestoredState& restored);
    /** Message thread: the tree takes the parameters' values (they hold the new state's already)
        and the new state's root properties, and keeps no undo step. */
    void adoptTree (const juce::ValueTree& newState);
    /** The name a state names: the current preset's, else the name kept from the host state or a
        deleted preset, else "Default". */
    juce::String currentPresetNameForState() const;
    void flushTreeIfChanged();
    /** Message thread: a favourites store that failed, or changes set aside, are tried again, less
        and less often, until they are stored. */
    void retryFavouritesIfDue();

    void publishOnlineInfo (const OnlineInfo& info);
    /** Audio thread: the requested changes, each as a gesture of its host parameter. */
    void applyRequestedChanges() noexcept;
    /** Constructor: a slot and the host parameter for each parameter index of the ordered list. */
    void buildRequestedChangeSlots();
    void processSegment (juce::AudioBuffer<float>& buffer, int startSample, int endSample);

    static constexpr float noRequestedChange = std::numeric_limits<float>::quiet_NaN();
    std::vector<juce::RangedAudioParameter*> hostParameterForIndex; // by parameter index; built once
    std::atomic<bool> changesRequested { false };
    bool keepsRestoredName = false; // the last restore named no listed preset (message thread)

    MidiSegmenter segmenter;
    HostStateBridge hostState;
    std::atomic<bool> treeNeedsFlush { false };

    bool favouritesSetAside = false; // message thread, or the destructor
    int ticksUntilFavouritesRetry = 0;
    int favouritesRetryTicks = 0;

    mutable std::mutex onlineInfoLock;
    OnlineInfo onlineInfo;
    std::atomic<bool> onlineInfoArrived { false };
    std::atomic<bool> closing { false };
    std::vector<std::future<void>> backgroundTasks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
