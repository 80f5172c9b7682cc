#include "PluginProcessor.h"

#include "HostParameterLayout.h"
#include "MessageThreadCheck.h"
#include "ParameterEdit.h"
#include "ParameterStateSanitiser.h"
#include "StateBlob.h"

#include "IppStandIn.h"
#include "RandomGenerator.h"

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace
{
const juce::Identifier stateType ("Parameters");
const juce::Identifier presetNameProperty ("PresetName");
const juce::Identifier modifiedProperty ("HasPresetBeenModified");

const Parameter& orderedParameterAt (const DSPKernel& kernel, int index)
{
    return *kernel.parameterList->ordered.at ((size_t) index);
}

} // namespace

PluginProcessor::PluginProcessor (std::unique_ptr<DSPKernel> kernelToUse,
                                  std::string productIdentifierToUse,
                                  std::unique_ptr<PresetManager> presetManagerToUse,
                                  const BusesProperties& buses)
    : juce::AudioProcessor (buses),
      kernel (std::move (kernelToUse)),
      // The tree runs no flush timer of its own: the tick flushes it (flushTreeIfChanged).
      parameters (*this, &undoManager, stateType, createParameterLayout(), juce::AudioProcessorValueTreeState::FlushTimer::none),
      presetManager (std::move (presetManagerToUse)),
      startTime (10.0 * juce::Time::getMillisecondCounterHiRes()),
      hostState (*this, getParameters())
{
    // Both kinds of listener list lock themselves.
    for (auto* parameter : kernel->parameterList->ordered)
    {
        parameters.addParameterListener (juce::String (parameter->parameterID), this);
        kernel->setParameter (parameter->index, parameter->defaultValue, kernel->rampSamples.load());
    }

    for (auto* hostParameter : getParameters())
        hostParameter->addListener (this);

    buildRequestedChangeSlots();

    // Nothing on the message thread reaches the preset manager before the ticks start.
    presetManager->initialise (this, kernel.get(), parameters.copyState());
    hostState.publish(); // also when no preset was loaded
    productIdentifier = std::move (productIdentifierToUse);

    backgroundTasks.push_back (std::async (std::launch::async, [this]
                                           { fetchOnlineInfo(); }));
}

PluginProcessor::~PluginProcessor()
{
    // Nothing may call back into this object once its members start to go.
    stopMessageThreadCallbacks();

    for (auto* parameter : kernel->parameterList->ordered)
        parameters.removeParameterListener (juce::String (parameter->parameterID), this);

    for (auto* hostParameter : getParameters())
        hostParameter->removeListener (this);

    closing = true;
    backgroundTasks.clear(); // waits for the query; its requests are bounded

    // No tick, and the host deletes the editor before the processor: nothing else touches the
    // lists. Favourites are stored on the message thread as they change; what a failed store left
    // (or a favourite whose file went) is stored now, or set aside when another holds the lock.
    presetManager->saveFavourites();
}

void PluginProcessor::startMessageThreadCallbacks()
{
    hostState.startTicking();
}

void PluginProcessor::stopMessageThreadCallbacks()
{
    hostState.stopTicking();
}

juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout()
{
    return HostParameterLayout::create (*kernel->parameterList);
}

//==============================================================================
void PluginProcessor::prepareToPlay (double sampleRate, int)
{
    // A rate no audio can run at would size the kernel's lines and ramps to nothing: keep the last preparation.
    if (! std::isfinite (sampleRate) || sampleRate < 1000.0)
        return;

    const auto* mainOutput = getBus (false, 0);
    const int channels = mainOutput != nullptr ? mainOutput->getNumberOfChannels() : 0;

    RandomGenerator::seed ((std::uint32_t) std::time (nullptr));

    kernel->channelCount = channels;

    const auto rate = (float) sampleRate;
    kernel->sampleRate = (double) rate;

    const auto nyquist = rate * 0.5f;

    if (nyquist != kernel->nyquist)
    {
        kernel->nyquist = nyquist;
        kernel->inverseNyquist = 1.0f / nyquist;
    }

    const auto ramp = (std::uint64_t) std::floor ((double) rate * (double) smoothingSeconds);
    kernel->rampSamples = ramp;
    kernel->parameterList->rampSamples = ramp;

    kernel->prepare();
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    applyRequestedChanges();
    updatePlayHeadInfo();

    const auto latency = kernel->getLatencySamples();

    if (latency != getLatencySamples())
        setLatencySamples (latency);

    segmenter.process (
        midiMessages,
        buffer.getNumSamples(),
        [this] (std::vector<juce::MidiMessage>& events)
        { handleMidiEvents (events); },
        [this, &buffer] (int startSample, int endSample)
        { processSegment (buffer, startSample, endSample); });

    midiMessages.clear();
    collectOutgoingMidi (midiMessages);
}

void PluginProcessor::processSegment (juce::AudioBuffer<float>& buffer, int startSample, int endSample)
{
    // A segment longer than the kernel's work buffers is rendered completely, in several calls.
    for (int start = startSample; start < endSample; start += maximumKernelBlock)
        processSubBlock (buffer, juce::jmin (maximumKernelBlock, endSample - start), start);
}

void PluginProcessor::updatePlayHeadInfo()
{
    auto* hostPlayHead = getPlayHead();

    if (hostPlayHead == nullptr)
        return;

    const auto position = hostPlayHead->getPosition();

    if (! position.hasValue())
        return;

    if (const auto bpm = position->getBpm())
        kernel->tempo = *bpm;

    if (const auto ppq = position->getPpqPosition())
        kernel->ppqPosition = *ppq;

    if (const auto signature = position->getTimeSignature())
    {
        kernel->timeSignatureNumerator = (double) signature->numerator;
        kernel->timeSignatureDenominator = signature->denominator;
    }

    if (const auto seconds = position->getTimeInSeconds())
        kernel->timeInSeconds = *seconds;

    kernel->isPlaying = position->getIsPlaying();
}

void PluginProcessor::handleMidiEvents (std::vector<juce::MidiMessage>& events)
{
    sendMidiToKernel (events);
    events.clear();
}

void PluginProcessor::sendMidiToKernel (const std::vector<juce::MidiMessage>& events)
{
    const auto elapsed = 10.0 * juce::Time::getMillisecondCounterHiRes() - startTime;

    for (const auto& event : events)
    {
        const auto stamp = event.getTimeStamp() + elapsed;
        kernel->handleMidiMessage (event.getRawData(), (std::int64_t) stamp);
    }
}

void PluginProcessor::releaseAllNotes()
{
    kernel->allNotesOff();
}

//==============================================================================
void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Any thread, the audio thread included: compares without allocating and only stores values.
    if (std::isfinite (newValue))
    {
        for (auto* parameter : kernel->parameterList->ordered)
            if (parameterID == parameter->parameterID.c_str())
                kernel->setParameter (parameter->index, newValue, kernel->rampSamples.load());
    }
}

void PluginProcessor::parameterValueChanged (int, float)
{
    // Every host parameter write arrives here, also those the tree passes on as parameterChanged.
    treeNeedsFlush = true;

    // A load or a restore announcing its values sets the flags itself.
    if (! hostState.noteParameterWrite())
        return;

    presetManager->modified = true;
    presetManager->nameChanged = true;
}

float PluginProcessor::getParameterValue (int index) const
{
    const auto& parameter = orderedParameterAt (*kernel, index);
    const auto id = juce::String (parameter.parameterID);

    // The raw value is current at once; the tree's value property follows it only at the next flush.
    const auto* value = parameters.getRawParameterValue (id);
    return value != nullptr ? value->load() : 0.0f;
}

bool PluginProcessor::isParameterId (const juce::String& id, int index) const
{
    return id == orderedParameterAt (*kernel, index).parameterID.c_str();
}

void PluginProcessor::randomiseParameters()
{
    TAVRIX_ASSERT_MESSAGE_THREAD();
    ParameterEdit edit;
    edit.begin (&parameters);

    for (const auto& [parameter, value] : kernel->randomiseParameters())
    {
        auto* hostParameter = parameters.getParameter (juce::String (parameter->parameterID));

        if (hostParameter == nullptr || ! std::isfinite (value))
            continue;

        const auto current = hostParameter->convertFrom0to1 (hostParameter->getValue());

        if (juce::approximatelyEqual (value, current))
            continue;

        edit.write (hostParameter, hostParameter->getNormalisableRange().snapToLegalValue (value));
    }

    edit.end();
}

void PluginProcessor::requestParameterChange (int index, float plainValue)
{
    TAVRIX_ASSERT_MESSAGE_THREAD();

    if (index < 0 || (size_t) index >= pendingChanges.size() || hostParameterForIndex[(size_t) index] == nullptr || ! std::isfinite (plainValue))
        return;

    pendingChanges[(size_t) index].store (plainValue);
    changesRequested = true;
}

void PluginProcessor::buildRequestedChangeSlots()
{
    int slots = 0;

    for (auto* parameter : kernel->parameterList->ordered)
        slots = std::max (slots, parameter->index + 1);

    hostParameterForIndex.assign ((size_t) slots, nullptr);
    pendingChanges = std::vector<std::atomic<float>> ((size_t) slots);

    for (auto& slot : pendingChanges)
        slot.store (noRequestedChange);

    for (auto* parameter : kernel->parameterList->ordered)
        if (parameter->index >= 0)
            hostParameterForIndex[(size_t) parameter->index] = parameters.getParameter (juce::String (parameter->parameterID));
}

//==============================================================================
void PluginProcessor::messageThreadTick()
{
    flushTreeIfChanged();
    presetManager->performPendingUpdates();
    retryFavouritesIfDue();
}

void PluginProcessor::flushTreeIfChanged()
{
    // What the tree's own timer did: the parameters' values go into the tree (and, as undo
    // steps, into the undo history). copyState is the tree's one public way to flush.
    if (treeNeedsFlush.exchange (false))
        parameters.copyState();
}

void PluginProcessor::applyRequestedChanges() noexcept
{
    if (! changesRequested.exchange (false))
        return;

    // In index order, each as a gesture of its own. Off the message thread JUCE's wrappers pass the
    // value to the host as the plug-in's output (VST3: the block's output parameter changes).
    for (size_t index = 0; index < pendingChanges.size(); ++index)
    {
        const auto value = pendingChanges[index].exchange (noRequestedChange);
        auto* hostParameter = hostParameterForIndex[index];

        if (hostParameter == nullptr || ! std::isfinite (value))
            continue;

        const auto& range = hostParameter->getNormalisableRange();
        const auto normalised = range.convertTo0to1 (range.snapToLegalValue (value));

        hostParameter->beginChangeGesture();
        hostParameter->setValue (normalised);
        hostParameter->sendValueChangedMessageToListeners (normalised);
        hostParameter->endChangeGesture();
    }
}

//==============================================================================
juce::String PluginProcessor::currentPresetNameForState() const
{
    if (presetManager->currentPreset != nullptr)
        return presetManager->currentPreset->name;

    // A restored name no preset has is written back as it came, also when it is empty.
    if (keepsRestoredName || presetManager->currentPresetName.isNotEmpty())
        return presetManager->currentPresetName;

    return "Default";
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = MessageThreadCheck::mayTouchMessageThreadData() ? hostState.readOnMessageThread() : hostState.read();

    presetManager->getParser().onSaveState (state.tree);
    state.tree.setProperty (presetNameProperty, state.presetName, nullptr);
    state.tree.setProperty (modifiedProperty, state.modified, nullptr);

    if (auto xml = state.tree.createXml())
        StateBlob::write (*xml, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    std::shared_ptr<const juce::XmlElement> xml (StateBlob::read (data, sizeInBytes));

    if (xml == nullptr || ! xml->hasTagName (stateType.toString()))
        return;

    HostStateBridge::RestoredState restored;
    restored.tree = ParameterStateSanitiser::sanitise (juce::ValueTree::fromXml (*xml), stateType, *kernel->parameterList);
    restored.presetName = xml->getStringAttribute (presetNameProperty.toString());
    restored.modified = xml->getBoolAttribute (modifiedProperty.toString());
    restored.xml = std::move (xml);

    if (MessageThreadCheck::mayTouchMessageThreadData())
    {
        restoreOnMessageThread (restored);
        return;
    }

    // The host and the audio hear the restored values at once; the tree, its undo history and the
    // preset manager follow at the next tick, on the message thread.
    kernel->resetRequested = true;
    hostState.restoreOffMessageThread (std::move (restored));
}

void PluginProcessor::restoreOnMessageThread (const HostStateBridge::RestoredState& restored)
{
    const auto change = hostState.beginChange();
    HostStateTestHooks::reach (&HostStateTestHooks::Hooks::afterChangeBegins);
    kernel->resetRequested = true;
    hostState.writeParameters (restored.tree, change);
    adoptRestoredState (restored);
    hostState.endChange();
    hostState.publish();
}

void PluginProcessor::adoptRestoredState (const HostStateBridge::RestoredState& restored)
{
    adoptTree (restored.tree);
    presetManager->getParser().onLoadState (*restored.xml);
    presetManager->currentPresetName = restored.presetName;
    presetManager->modified = restored.modified;

    // A name no listed preset has (a project from another machine) stays the settings' name:
    // no other preset is shown as theirs, and the state written names it as it came.
    keepsRestoredName = ! presetManager->selectPresetByName (restored.presetName, false);

    if (keepsRestoredName)
        presetManager->selectNoPreset (restored.presetName);

    presetManager->nameChanged = true;
}

void PluginProcessor::adoptTree (const juce::ValueTree& newState)
{
    // The tree keeps its children, which the parameters' adapters are attached to; it takes the
    // parameters' values as its flush writes them (on the parameters' grid: an undo back to this
    // state then moves no parameter), and the change leaves no undo step.
    parameters.copyState();
    undoManager.clearUndoHistory();

    auto root = parameters.state;
    root.removeAllProperties (nullptr);

    for (int i = 0; i < newState.getNumProperties(); ++i)
    {
        const auto name = newState.getPropertyName (i);
        root.setProperty (name, newState.getProperty (name), nullptr);
    }
}

HostStateBridge::State PluginProcessor::currentState()
{
    return { parameters.copyState(), currentPresetNameForState(), presetManager->modified.load() };
}

std::pair<juce::String, bool> PluginProcessor::currentPresetNameAndFlag()
{
    return { currentPresetNameForState(), presetManager->modified.load() };
}

void PluginProcessor::markModified()
{
    presetManager->modified = true;
    presetManager->nameChanged = true;
}

void PluginProcessor::setState (juce::ValueTree newState)
{
    // A preset loaded here is newer than a state a host thread handed over before it.
    const auto sanitised = ParameterStateSanitiser::sanitise (newState, stateType, *kernel->parameterList);
    const auto change = hostState.beginChange();
    HostStateTestHooks::reach (&HostStateTestHooks::Hooks::afterChangeBegins);
    kernel->resetRequested = true;
    hostState.writeParameters (sanitised, change);
    adoptTree (sanitised);
    HostStateTestHooks::reach (&HostStateTestHooks::Hooks::afterLoadWrites);
    hostState.endChange();

    // Published by the next tick, with the preset's name and flag: the preset manager makes it
    // current after this returns. Until then host threads read the state from before the load.
}

juce::ValueTree PluginProcessor::getState()
{
    return parameters.copyState();
}

ParameterList* PluginProcessor::getParameterList()
{
    return kernel->parameterList;
}

FavouritesSaved PluginProcessor::saveFavourites (const FavouritesMerge& merge, const FavouriteChanges& changes)
{
    const auto saved = settingsStore.mergeFavourites (merge, changes);

    // Stored under the lock, every change set aside so far was taken in with it.
    if (saved.result.wasOk())
        favouritesSetAside = saved.setAside;

    return saved;
}

void PluginProcessor::retryFavouritesIfDue()
{
    // A store that failed (a read-only folder, a settings file that cannot be read) or changes set
    // aside are tried again after about half a second, then after twice as long each time, up to
    // about half a minute.
    constexpr int firstRetryTicks = 500 / timerPeriodMs;
    constexpr int longestRetryTicks = 64 * firstRetryTicks;
    const auto failed = presetManager->getLastFavouritesFailure().isNotEmpty();

    if (! failed && ! favouritesSetAside)
    {
        favouritesRetryTicks = 0;
        return;
    }

    if (favouritesRetryTicks == 0)
    {
        favouritesRetryTicks = firstRetryTicks;
        ticksUntilFavouritesRetry = firstRetryTicks;
    }

    if (--ticksUntilFavouritesRetry > 0)
        return;

    if (failed)
        presetManager->saveFavourites();
    else
        loadFavourites();

    favouritesRetryTicks = std::min (2 * favouritesRetryTicks, longestRetryTicks);
    ticksUntilFavouritesRetry = favouritesRetryTicks;
}

void PluginProcessor::loadFavourites()
{
    // Changes set aside are taken into the settings when the lock is free now, and read on top of
    // what is stored when it is not.
    const auto stored = settingsStore.takeInFavourites ([this] (const StoredFavourites& now)
                                                        { return presetManager->withSetAsideFavourites (now); });
    favouritesSetAside = favouritesSetAside && ! stored.setAside.empty();

    // Only "never stored" leaves the marks alone: an empty text is the state
    // after the last favourite was unmarked, in this instance or another.
    if (! stored.isEmpty())
        presetManager->loadFavourites (stored);
}

//==============================================================================
void PluginProcessor::fetchOnlineInfo()
{
    const OnlineInfoQuery query (OnlineInfoQuery::getEndpoint(), OnlineInfoQuery::getFetcher());
    query.run (juce::String (productIdentifier), &closing, [this] (const OnlineInfo& soFar)
               { publishOnlineInfo (soFar); });
    onlineInfoArrived = true;
}

void PluginProcessor::publishOnlineInfo (const OnlineInfo& info)
{
    const std::lock_guard<std::mutex> lock (onlineInfoLock);
    onlineInfo = info;
}

juce::String PluginProcessor::getLatestVersionText() const
{
    const std::lock_guard<std::mutex> lock (onlineInfoLock);
    return onlineInfo.latestVersionText;
}

juce::String PluginProcessor::getHelpPageAddress() const
{
    const std::lock_guard<std::mutex> lock (onlineInfoLock);
    return onlineInfo.helpPageAddress;
}
