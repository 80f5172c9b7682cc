#include "HostStateBridge.h"

#include "MessageThreadCheck.h"

#include <utility>

namespace
{
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

/** The bridge whose bulk write this thread is announcing to the listeners and the host. */
thread_local const HostStateBridge* announcingOnThisThread = nullptr;

/** A later bulk write can overtake the announcement of an earlier one (a listener reads the value,
    the later write stores and announces its own, the earlier listener call stores the old one):
    the earlier writer announces the current values again, a few times at most. */
constexpr int maximumAnnouncementRounds = 4;

/** Deletes a stopped timer on the message thread, once any call of it that JUCE's timer thread
    picked has returned (JUCE calls timers on the message thread, one message at a time). */
class TimerDisposal final : public juce::MessageManager::MessageBase
{
public:
    explicit TimerDisposal (std::unique_ptr<juce::Timer> stoppedTimer) : timer (std::move (stoppedTimer)) {}

    void messageCallback() override { timer.reset(); }

    /** Deleted when the message runs; or, when the queue frees the message undelivered (its loop
        has ended), with the message, on the thread that frees it: no tick can be under way then. */
    std::unique_ptr<juce::Timer> timer;
};

void deleteOnMessageThread (std::unique_ptr<juce::Timer> stoppedTimer)
{
    if (stoppedTimer == nullptr)
        return;

    // On the message thread (or while it waits for the caller's message manager lock) no call of
    // the timer can be under way.
    if (MessageThreadCheck::mayTouchMessageThreadData())
        return;

    const juce::MessageManager::MessageBase::Ptr disposal (new TimerDisposal (std::move (stoppedTimer)));

    // A loop that is quitting takes no messages: the timer is left as it is, never called again.
    if (! disposal->post())
        static_cast<TimerDisposal&> (*disposal).timer.release();
}
} // namespace

//==============================================================================
/** The 16 ms timer. It lives until the message thread deletes it; the bridge it ticks can go
    before (detach), and a tick already picked then finds nothing to call. */
class HostStateBridge::Ticker final : public juce::Timer
{
public:
    explicit Ticker (HostStateBridge& bridgeToTick) : bridge (&bridgeToTick) {}

    ~Ticker() override { HostStateTestHooks::reach (&HostStateTestHooks::Hooks::tickerDeleted); }

    /** Any thread: no tick reaches the bridge once this returns; waits for one running now. */
    void detach()
    {
        const std::lock_guard<std::mutex> guard (gate);
        bridge = nullptr;
    }

    void timerCallback() override
    {
        HostStateTestHooks::reach (&HostStateTestHooks::Hooks::afterTimerPick);

        const std::lock_guard<std::mutex> guard (gate);

        if (bridge != nullptr)
            bridge->tick();
    }

private:
    std::mutex gate;
    HostStateBridge* bridge; // guarded by gate
};

//==============================================================================
HostStateBridge::HostStateBridge (Owner& ownerToUse, const juce::Array<juce::AudioProcessorParameter*>& hostParameters)
    : owner (ownerToUse),
      ticker (std::make_unique<Ticker> (*this))
{
    for (auto* parameter : hostParameters)
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameters.push_back (ranged);

    publishedValues = plainValues();
}

HostStateBridge::~HostStateBridge()
{
    stopTicking();
    deleteOnMessageThread (std::move (ticker));
}

void HostStateBridge::startTicking()
{
    ticker->startTimer (tickPeriodMs);
}

void HostStateBridge::stopTicking()
{
    ticker->detach();
    ticker->stopTimer();
    HostStateTestHooks::reach (&HostStateTestHooks::Hooks::ticksStopped);
}

//==============================================================================
void HostStateBridge::restoreOffMessageThread (RestoredState restored)
{
    const auto values = normalisedValuesOf (restored.tree);
    State state { restored.tree.createCopy(), restored.presetName, restored.modified };
    std::vector<size_t> changed;
    std::uint64_t written = 0, stores = 0, editsBefore = 0;

    {
        const std::lock_guard<std::mutex> guard (lock);
        written = ++generation;
        // Counted before the values are stored: automation that lands meanwhile marks reads modified.
        editsBefore = edits.load();
        changed = storeValues (values);
        stores = storesMade;
        HostStateTestHooks::reach (&HostStateTestHooks::Hooks::afterRestoreStores);
        const auto now = normalisedValues();

        // Automation stores its value before its listeners count it: a value that is not the one
        // restored is an edit, counted or not yet.
        if (! holdsStoredValues (now, values))
            state.modified = restored.modified = true;

        setPublished (std::move (state), editsBefore, now);
        frozen = false;
        ++restoresAnnouncing;
        checkInvariants();
    }

    HostStateTestHooks::reach (&HostStateTestHooks::Hooks::afterRestoreWrites);
    announceValues (std::move (changed), stores);

    // Handed over once the listeners have heard the values, so that the tick that takes it finds the
    // tree's values up to date; dropped when a later bulk write has passed it by.
    std::optional<HandedOver> replaced;
    {
        const std::lock_guard<std::mutex> guard (lock);
        --restoresAnnouncing;

        if (generation == written)
            replaced = std::exchange (handedOver, HandedOver { std::move (restored), written, editsBefore, values });

        checkInvariants();
    }
    // What was replaced is freed here, outside the lock.
}

HostStateBridge::State HostStateBridge::read() const
{
    State state;
    std::vector<float> values;

    {
        const std::lock_guard<std::mutex> guard (lock);
        state = published;

        // Edits since: the parameters' values now, marked modified. No bulk write can be half done
        // while the lock is held.
        if (! frozen && edits.load() != publishedEdits)
        {
            values = plainValues();
            state.modified = true;
        }
        else
        {
            values = publishedValues;
        }
    }

    // The published tree is never changed in place, so the deep copy is made outside the lock.
    state.tree = state.tree.createCopy();
    putValuesInto (state.tree, values);
    return state;
}

//==============================================================================
HostStateBridge::State HostStateBridge::readOnMessageThread()
{
    TAVRIX_ASSERT_MESSAGE_THREAD();

    // Inside a change of this thread (a host hearing of the values it announces), the owner holds
    // the new values under the old name: the state from before the change is the whole one.
    if (changeDepth == 0)
    {
        takeHandedOverState();
        publish();
    }

    return read();
}

void HostStateBridge::takeHandedOverState()
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    std::optional<HandedOver> taken;

    {
        const std::lock_guard<std::mutex> guard (lock);
        taken.swap (handedOver);
    }

    if (! taken.has_value())
        return;

    // An edit since the restore stored its values (automation, the user) is not in the state restored.
    if (edits.load() != taken->editsBeforeStore)
        taken->state.modified = true;

    owner.adoptRestoredState (taken->state);
    changeStored.clear();
    publishState (std::move (taken->stored));
}

std::uint64_t HostStateBridge::beginChange()
{
    const auto editsBefore = edits.load();
    auto current = owner.currentState();
    std::optional<HandedOver> dropped;
    ++changeDepth;
    const std::lock_guard<std::mutex> guard (lock);

    // A restore handed over and not yet taken is newer than the message thread's state: reads go on
    // giving it until the change is published.
    if (! handedOver.has_value() && restoresAnnouncing == 0)
        publishOwnState (std::move (current), editsBefore, {});

    dropped.swap (handedOver);
    frozen = true;
    editsBeforeChangeStore = edits.load();
    changeStored.clear();
    checkInvariants();
    return ++generation;
}

void HostStateBridge::writeParameters (const juce::ValueTree& tree, std::uint64_t changeGeneration)
{
    jassert (changeDepth > 0);
    const auto values = normalisedValuesOf (tree);
    std::vector<size_t> changed;
    std::uint64_t stores = 0;

    {
        const std::lock_guard<std::mutex> guard (lock);

        // A host thread restored a state since the change began: that one is the later.
        if (generation != changeGeneration)
            return;

        editsBeforeChangeStore = edits.load();
        changed = storeValues (values);
        stores = storesMade;
    }

    changeStored = values;
    announceValues (std::move (changed), stores);
}

void HostStateBridge::endChange()
{
    jassert (changeDepth > 0);
    --changeDepth;
}

void HostStateBridge::publish()
{
    publishState (std::exchange (changeStored, {}));
}

void HostStateBridge::publishState (std::vector<float> storedByBulkWrite)
{
    bool editedWhileChanging = false;

    {
        const std::lock_guard<std::mutex> guard (lock);
        editedWhileChanging = frozen && edits.load() != editsBeforeChangeStore;
    }

    // A change ends here. An edit that landed while it stored its values is not in what it loaded,
    // though the owner's flag was set for what it loaded after the edit had marked it.
    if (editedWhileChanging)
        owner.markModified();

    HostStateTestHooks::reach (&HostStateTestHooks::Hooks::beforePublish);
    const auto editsBefore = edits.load();
    auto current = owner.currentState();
    bool holdsAnEdit = false;

    {
        const std::lock_guard<std::mutex> guard (lock);

        if (handedOver.has_value() || restoresAnnouncing > 0)
            return;

        holdsAnEdit = publishOwnState (std::move (current), editsBefore, storedByBulkWrite);
        frozen = false;
        checkInvariants();
    }

    // The edit's own count may come later: the owner's flag is set now, or the next tick would
    // publish the state unmarked again.
    if (holdsAnEdit)
        owner.markModified();
}

bool HostStateBridge::noteParameterWrite() noexcept
{
    if (announcingOnThisThread == this)
        return false;

    edits.fetch_add (1);
    return true;
}

//==============================================================================
void HostStateBridge::tick()
{
    takeHandedOverState();
    owner.messageThreadTick();

    // A change ended (the preset it loaded is current now), edits were made, or the name or flag
    // changed alone (a save, a delete, an undo back to the preset): published together.
    const auto [name, modified] = owner.currentPresetNameAndFlag();
    bool stale = false;

    {
        const std::lock_guard<std::mutex> guard (lock);
        stale = frozen || edits.load() != publishedEdits || name != published.presetName || modified != published.modified;
    }

    if (stale)
        publish();
}

std::vector<float> HostStateBridge::normalisedValuesOf (const juce::ValueTree& tree) const
{
    std::vector<float> values;
    values.reserve (parameters.size());

    for (auto* parameter : parameters)
    {
        const auto child = tree.getChildWithProperty (idProperty, parameter->paramID);
        const auto* value = child.isValid() ? child.getPropertyPointer (valueProperty) : nullptr;
        values.push_back (value != nullptr ? parameter->convertTo0to1 ((float) *value) : parameter->getDefaultValue());
    }

    return values;
}

std::vector<size_t> HostStateBridge::storeValues (const std::vector<float>& values)
{
    std::vector<size_t> changed;

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        if (values[i] != parameters[i]->getValue())
        {
            // Stores the value and calls nobody (the layout's plain parameter classes, see the class
            // comment): the listeners hear of it in announceValues.
            parameters[i]->setValue (values[i]);
            changed.push_back (i);
        }
    }

    ++storesMade;
    return changed;
}

std::vector<float> HostStateBridge::normalisedValues() const
{
    std::vector<float> values;
    values.reserve (parameters.size());

    for (auto* parameter : parameters)
        values.push_back (parameter->getValue());

    return values;
}

std::vector<float> HostStateBridge::plainValuesOf (const std::vector<float>& normalised) const
{
    std::vector<float> values;
    values.reserve (parameters.size());

    for (size_t i = 0; i < parameters.size(); ++i)
        values.push_back (parameters[i]->convertFrom0to1 (normalised[i]));

    return values;
}

std::vector<float> HostStateBridge::plainValues() const
{
    return plainValuesOf (normalisedValues());
}

bool HostStateBridge::publishOwnState (State current, std::uint64_t editsBefore, const std::vector<float>& storedByBulkWrite)
{
    const auto now = normalisedValues();
    // Automation stores its value before its listeners count it, so an edit may be in the values
    // uncounted. Right after a bulk write no other bulk write is under way (publish waits for
    // them): a value it did not store is an edit. Otherwise the tree, flushed from the parameters
    // just before, lacks a value stored since.
    const auto holdsAnEdit = storedByBulkWrite.empty() ? ! treeHolds (current.tree, plainValuesOf (now))
                                                       : ! holdsStoredValues (now, storedByBulkWrite);
    current.modified = current.modified || holdsAnEdit;
    setPublished (std::move (current), editsBefore, now);
    return holdsAnEdit;
}

bool HostStateBridge::treeHolds (const juce::ValueTree& tree, const std::vector<float>& plain) const
{
    // The tree's flush writes each value as it is read here.
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto child = tree.getChildWithProperty (idProperty, parameters[i]->paramID);
        const auto* stored = child.isValid() ? child.getPropertyPointer (valueProperty) : nullptr;

        if (stored != nullptr && (float) *stored != plain[i])
            return false;
    }

    return true;
}

void HostStateBridge::setPublished (State state, std::uint64_t editsCounted, const std::vector<float>& normalisedNow)
{
    // editsCounted was read before the values were: an edit counted meanwhile marks reads modified
    // too. The caller has marked the state modified for an edit in the values not counted yet.
    publishedEdits = editsCounted;
    publishedValues = plainValuesOf (normalisedNow);
    published = std::move (state);
}

void HostStateBridge::checkInvariants() const
{
    jassert (restoresAnnouncing >= 0);
    jassert (! handedOver.has_value() || handedOver->generation <= generation);
    jassert (! handedOver.has_value() || handedOver->editsBeforeStore <= edits.load());
    jassert (publishedEdits <= edits.load());
    jassert (publishedValues.size() == parameters.size());
    jassert (storesMade <= generation); // one store at most per restore or change
}

void HostStateBridge::putValuesInto (juce::ValueTree& tree, const std::vector<float>& values) const
{
    // As the tree's flush writes them: a value that is there already stays as it is written.
    for (size_t i = 0; i < parameters.size() && i < values.size(); ++i)
    {
        auto child = tree.getChildWithProperty (idProperty, parameters[i]->paramID);

        if (! child.isValid())
            continue;

        const auto* stored = child.getPropertyPointer (valueProperty);

        if (stored == nullptr || (float) *stored != values[i])
            child.setProperty (valueProperty, values[i], nullptr);
    }
}

bool HostStateBridge::holdsStoredValues (const std::vector<float>& now, const std::vector<float>& stored) const
{
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        // The parameter gives a stored value back as its own range and grid make it.
        const auto* parameter = parameters[i];

        if (now[i] != stored[i] && now[i] != parameter->convertTo0to1 (parameter->convertFrom0to1 (stored[i])))
            return false;
    }

    return true;
}

void HostStateBridge::announceValues (std::vector<size_t> changed, std::uint64_t storesSeen)
{
    const auto* previous = std::exchange (announcingOnThisThread, this);

    for (int round = 0; round < maximumAnnouncementRounds; ++round)
    {
        // The value now, not the one written: a later write may have stored its own.
        for (auto index : changed)
        {
            const auto value = parameters[index]->getValue();
            HostStateTestHooks::reach (&HostStateTestHooks::Hooks::announcingValue);
            parameters[index]->sendValueChangedMessageToListeners (value);
        }

        {
            const std::lock_guard<std::mutex> guard (lock);

            if (storesMade == storesSeen)
                break;

            storesSeen = storesMade;
        }

        changed.resize (parameters.size());
        for (size_t i = 0; i < changed.size(); ++i)
            changed[i] = i;
    }

    announcingOnThisThread = previous;
}
