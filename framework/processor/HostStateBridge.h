#pragma once

#include "HostStateTestHooks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

/** The host-state protocol of a plug-in processor: the whole state each host state call reads or
    restores, from any thread, while the message thread keeps the parameter tree, its undo history
    and the preset manager; and the 16 ms tick that carries a host thread's restore over to them.

    Threads, and what orders them:
    - A host may call the state functions from any thread. On Linux, JUCE's VST3 wrapper runs the
      plug-in's message loop on a thread of its own or on the host's UI thread, which may be busy or
      waiting for the very thread that calls. So nothing here waits for the message thread's turn.
    - `lock` (a std::mutex of this class) orders every bulk write of the parameters (a restore on a
      host thread, a preset or state loaded on the message thread) and every state read. It is held
      only while the parameters' values are stored and this object's members are copied or moved:
      never across a call into JUCE's message manager, the host or a listener. Storing calls
      nobody only because the parameters are of the plain classes the host parameter layout builds
      (juce::AudioParameterFloat, AudioParameterInt, AudioParameterBool), whose setValue stores
      the value and whose valueChanged does nothing: a parameter class that calls out from either
      must not be handed to this object. The listeners and the host hear of a bulk write
      after the lock is let go.
    - `generation` counts restores and message-thread changes. A later one wins: a message-thread
      load drops a restore handed over before it, and skips its writes when a host thread restored
      after it began; a restore hands its state over only when nothing came after it. A writer
      whose announcement a later write may have overtaken announces the values again.
    - Every state read, on any thread, is whole: the state published last (one restored state, or
      one preset's values with its name and modified flag, published together once the preset has
      become current) or, after edits since (the user's, the host's automation), the parameters'
      values now, marked modified. While the message thread changes the whole state, reads give
      the state from before the change. The message thread publishes its own state before it reads
      (unless a host thread's restore is newer), so it reads what it has just loaded.
    - Edits are counted, not flagged: a bulk write notes the count before it stores, so an edit that
      lands while it stores (automation on the audio thread takes no lock) marks the state modified,
      and so does the state the message thread adopts or publishes at the end of the change; also
      an edit that writes the very value the bulk write stored, which no value comparison sees. An
      edit stores its value before it is counted, and a bulk write's announcement may carry it to
      the tree uncounted: a published value that is not one the restore or load stored (or, for
      the message thread's own state, one its tree lacks) marks the state, and the owner's flag,
      modified as it is published.
    - The tick runs on the message thread and makes no call into the host (requested parameter
      changes reach the host from the audio thread), so a host that destroys the plug-in while
      holding a lock of its own never waits on itself. Its timer is owned apart from the processor
      and deleted on the message thread, after any tick that JUCE's timer thread has picked: JUCE
      picks a timer, lets its lock go and only then calls it, so a timer deleted with the processor
      on a host thread could be called after it went. stopTicking waits only for a tick that is
      running at that moment; later ticks find nothing to call.
    - Any thread, the audio thread included, may call noteParameterWrite (atomics only).
    Everything else that says "message thread" may also run on a thread holding the message manager
    lock (JUCE's own hosting), on any thread when there is no message manager, or on the thread
    that builds the processor before its ticks start. */
class HostStateBridge
{
public:
    /** A state the host restored, read and sanitised on the calling thread. */
    struct RestoredState
    {
        juce::ValueTree tree;
        std::shared_ptr<const juce::XmlElement> xml;
        juce::String presetName;
        bool modified = false;
    };

    /** A whole state: the tree (without the two root properties a state call adds), the preset
        name and the modified flag. */
    struct State
    {
        juce::ValueTree tree;
        juce::String presetName;
        bool modified = false;
    };

    /** What the bridge needs of its processor, on the message thread. */
    struct Owner
    {
        virtual ~Owner() = default;
        /** The state as the message thread holds it now (the tree flushed from the parameters). */
        virtual State currentState() = 0;
        /** The preset name and modified flag of currentState, without a copy of the tree. */
        virtual std::pair<juce::String, bool> currentPresetNameAndFlag() = 0;
        /** The parameters hold the restored values already: the tree, its undo history and the
            preset manager take the rest of the restored state. */
        virtual void adoptRestoredState (const RestoredState& restored) = 0;
        /** An edit landed while a change stored its values: the state is no longer what was loaded. */
        virtual void markModified() = 0;
        /** The owner's own share of each tick. */
        virtual void messageThreadTick() = 0;
    };

    static constexpr int tickPeriodMs = 16;

    /** hostParameters: the processor's, which outlive this object. */
    HostStateBridge (Owner& owner, const juce::Array<juce::AudioProcessorParameter*>& hostParameters);
    /** Stops the tick (if stopTicking has not) and hands its timer to the message thread. */
    ~HostStateBridge();

    /** The last step of the most-derived constructor: ticks start. Any thread. */
    void startTicking();
    /** The first step of the most-derived destructor: no tick reaches the owner once it returns.
        Waits for a tick running at that moment, never for the message thread's turn. */
    void stopTicking();

    //==============================================================================
    // Host threads
    /** Off the message thread: the parameters take the restored values at once, the state read next
        (from any thread) is this one, and the rest goes to the message thread at the next tick. */
    void restoreOffMessageThread (RestoredState restored);
    /** Any thread: the whole state to write (see the class comment). On the message thread use
        readOnMessageThread, which brings the published state up to date first. */
    State read() const;

    //==============================================================================
    // Message thread
    /** The whole state to write: the message thread's own, published first (a state handed over by
        a host thread is taken before), unless a host thread's restore is newer. Called back from
        inside a change of this thread (a host hearing of the values announced), the state from
        before the change. */
    State readOnMessageThread();
    /** Takes a state restored on a host thread and not yet taken (it is newer than anything the
        message thread holds): the owner adopts it and it is published. */
    void takeHandedOverState();
    /** A load or restore on the message thread begins: reads go on giving the state from before it
        until publish, and a restore handed over before it is dropped. Returns the change's
        generation, for writeParameters. Pair it with endChange once the change's writes are done. */
    std::uint64_t beginChange();
    /** Within a change: the parameters take the tree's values (a parameter the tree lacks, its
        default), unless a host thread restored a state since the change began. The listeners and
        the host hear of them afterwards, on this thread. */
    void writeParameters (const juce::ValueTree& tree, std::uint64_t changeGeneration);
    /** The change's writes are done: the message thread's reads bring the state up to date again. */
    void endChange();
    /** Publishes the owner's current state and ends a change; ignored while a restore of a host
        thread announces its values or waits to be taken (that one is newer). An edit made while
        the change stored its values marks the owner's state modified first. */
    void publish();

    //==============================================================================
    /** Any thread, from the processor's parameter listener: false when the write is one of this
        object's own bulk writes being announced on this thread (not an edit). */
    bool noteParameterWrite() noexcept;

private:
    class Ticker;
    struct HandedOver
    {
        RestoredState state;
        std::uint64_t generation = 0;
        std::uint64_t editsBeforeStore = 0;
        std::vector<float> stored; // the normalised values the restore stored
    };

    /** Message thread, from the timer: takes a handed-over state, runs the owner's tick and
        publishes what changed on the message thread. */
    void tick();
    /** The tree's values, normalised, in the order of the parameters (a missing one: its default). */
    std::vector<float> normalisedValuesOf (const juce::ValueTree& tree) const;
    /** Under lock: the parameters take the values; returns the indices of those that changed. */
    std::vector<size_t> storeValues (const std::vector<float>& values);
    /** The parameters' normalised values now, in their order (atomics only). */
    std::vector<float> normalisedValues() const;
    std::vector<float> plainValuesOf (const std::vector<float>& normalised) const;
    /** The parameters' plain values now, in their order (atomics only). */
    std::vector<float> plainValues() const;
    /** Message thread: publish, checking the values against those of the bulk write the state
        was adopted or loaded from (none: against its tree). */
    void publishState (std::vector<float> storedByBulkWrite);
    /** Under lock: the message thread's state (its tree just flushed from the parameters) becomes
        the published one, marked modified when the parameters hold an edit (see publishState);
        returns whether they do. */
    bool publishOwnState (State current, std::uint64_t editsBefore, const std::vector<float>& storedByBulkWrite);
    /** Under lock: the state becomes the published one, with the values normalisedNow, read after
        the state was made; edits beyond editsCounted mark reads of it modified. */
    void setPublished (State state, std::uint64_t editsCounted, const std::vector<float>& normalisedNow);
    void putValuesInto (juce::ValueTree& tree, const std::vector<float>& values) const;
    /** Whether the parameters' normalised values now are those a bulk write stored. */
    bool holdsStoredValues (const std::vector<float>& now, const std::vector<float>& stored) const;
    /** Whether the tree holds these plain values (a parameter it lacks: any). */
    bool treeHolds (const juce::ValueTree& tree, const std::vector<float>& plain) const;
    /** Outside lock: the listeners and the host hear of the changed parameters' values; all of them
        again when a later bulk write stored its values meanwhile (its announcement may have been
        overtaken by this one). */
    void announceValues (std::vector<size_t> changed, std::uint64_t storesSeen);
    /** Under lock: what the class comment promises of the members (a jassert each). */
    void checkInvariants() const;

    Owner& owner;
    std::vector<juce::RangedAudioParameter*> parameters;
    std::unique_ptr<Ticker> ticker;

    mutable std::mutex lock;
    // Guarded by lock:
    std::uint64_t generation = 0;
    std::uint64_t storesMade = 0; // bulk writes stored, for announceValues
    State published;
    std::vector<float> publishedValues;
    std::uint64_t publishedEdits = 0; // the edits counted in published
    std::uint64_t editsBeforeChangeStore = 0; // of the message thread's change under way
    bool frozen = false; // a change on the message thread is under way: reads give published
    int restoresAnnouncing = 0; // host-thread restores between their writes and their hand-over
    std::optional<HandedOver> handedOver;

    /** Every parameter write that is not a bulk write of this object. */
    std::atomic<std::uint64_t> edits { 0 };

    // Message thread only:
    int changeDepth = 0; // changes between beginChange and endChange (a host may restore from inside one)
    std::vector<float> changeStored; // the normalised values the change under way stored

    JUCE_DECLARE_NON_COPYABLE (HostStateBridge)
};
