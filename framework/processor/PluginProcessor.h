#pragma once

#include "HostStateExchange.h"
#include "OnlineInfoQuery.h"

#include "DSPKernel.h"
#include "MidiSegmenter.h"
#include "PluginSettingsStore.h"
#include "PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <future>
#include <map>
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
    - audio thread: processBlock and everything under it; no allocation, lock or file access there;
    - any thread that changes a parameter: parameterChanged (stores into the kernel's lock-free
      smoothers) and parameterValueChanged (sets atomic flags of the preset manager and this
      processor);
    - message thread: the 16 ms timer (a state handed over by a host thread; the tree's flush; the
      preset manager's pending re-sort, favourites reload and hand-over of the categories read in
      the background; requested parameter changes; the preset name published for host threads),
      the editor, the preset delegate;
    - the host's threads: construction, destruction, the state calls, prepareToPlay and
      releaseResources. On Linux, JUCE's VST3 wrapper runs the message loop on a thread of its own
      beside them, or on the host's UI thread once the editor is open; that thread may be busy or
      waiting for the very thread that calls. So no host call waits for the message thread:
      - nothing reaches this object from the message thread before it is complete: the most-derived
        constructor starts the timer as its last step (startMessageThreadCallbacks), the
        most-derived destructor stops it as its first (stopMessageThreadCallbacks), waiting only
        for a tick that is running at that moment (ticks call the host only for requested
        parameter changes);
      - a state call on the message thread, or on a thread holding the message manager lock, works
        on the tree and the preset manager directly. Off it, setStateInformation reads the state,
        sets the host parameters (atomics) and the modified flag, and hands the rest (the tree, the
        undo history, the preset name and selection) to the timer through HostStateExchange;
        getStateInformation writes the state published there with the parameters' current values;
      - the parameter tree's own flush timer is stopped at construction; the processor's timer
        flushes the tree instead, so no tree callback can run while the host destroys it;
      - prepareToPlay touches only the kernel's audio-side fields and atomics, which the message
        thread never reads;
    - one background task: the latest-version query, cancelled and joined by the destructor.
*/
class PluginProcessor : public juce::AudioProcessor,
                        public PresetManagerDelegate,
                        private juce::AudioProcessorValueTreeState::Listener,
                        private juce::AudioProcessorParameter::Listener,
                        private juce::Timer
{
public:
    static constexpr int maximumKernelBlock = 4096;
    static constexpr int timerPeriodMs = 16;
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
    juce::Result saveFavourites (const FavouritesMerge& merge) override;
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

    /** Message thread: asks for a host-notified change of a parameter at the next timer tick. */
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
    /** Starts the timer. The last step of the most-derived constructor: a timer started by a base
        class's constructor could tick on the message thread while the host's thread is still
        building the rest (on Linux, JUCE's VST3 wrapper runs them side by side). */
    void startMessageThreadCallbacks();

    /** Stops the timer, waiting for a tick that is running now. The first step of the most-derived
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
    void timerCallback() override;

    /** Body of the background task. */
    void fetchOnlineInfo();

    // Declaration order is destruction order reversed: the preset manager goes before the tree,
    // and the tree (whose host parameters read the kernel's parameter descriptions) before the kernel.
    std::unique_ptr<DSPKernel> kernel;

public:
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;

protected:
    PluginSettingsStore settingsStore;
    std::unique_ptr<PresetManager> presetManager;
    std::string productIdentifier;
    std::map<int, float> pendingChanges;
    double startTime = 0.0;

private:
    /** Whether the calling thread may work on message-thread data: the message thread itself, a
        thread holding the message manager lock, or any thread when there is no message manager. */
    static bool mayTouchMessageThreadData();
    /** Message thread: the restore of setStateInformation, from the tree on. */
    void restoreOnMessageThread (const HostStateExchange::RestoredState& restored);
    /** Message thread: restores a state that a host thread handed over, if any. */
    void takeHandedOverState();
    /** Any thread: the parameters take the restored values, as the tree would push them. */
    void setParametersFrom (const juce::ValueTree& restoredTree);
    /** Calls use (parameter, child) for each host parameter that has a child in the tree. */
    template <typename Use>
    void forEachParameterIn (const juce::ValueTree& tree, Use&& use);
    /** Message thread: the tree, root properties and the preset name that host threads write. */
    void publishState();
    juce::String currentPresetNameForState() const;
    /** Any thread: the tree a state call writes (before the two root properties are set) and
        the preset name it names. */
    HostStateExchange::Published copyStateForHost();
    void flushTreeIfChanged();

    void publishOnlineInfo (const OnlineInfo& info);
    void applyPendingChanges();
    void processSegment (juce::AudioBuffer<float>& buffer, int startSample, int endSample);

    MidiSegmenter segmenter;
    HostStateExchange hostState;

    /** Held by a tick while it runs; stopMessageThreadCallbacks takes it to wait for that tick. */
    std::mutex tickGate;
    bool ticksStopped = false; // guarded by tickGate
    bool treeTimerStoppedOnMessageThread = false; // message thread
    std::atomic<bool> treeNeedsFlush { false };

    mutable std::mutex onlineInfoLock;
    OnlineInfo onlineInfo;
    std::atomic<bool> onlineInfoArrived { false };
    std::atomic<bool> closing { false };
    std::vector<std::future<void>> backgroundTasks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
