#include "PluginProcessor.h"

#include "HostParameterLayout.h"
#include "ParameterEdit.h"
#include "ParameterStateSanitiser.h"
#include "StateBlob.h"

#include "IppStandIn.h"
#include "RandomGenerator.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace
{
const juce::Identifier stateType ("Parameters");
const juce::Identifier presetNameProperty ("PresetName");
const juce::Identifier modifiedProperty ("HasPresetBeenModified");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

const Parameter& orderedParameterAt (const DSPKernel& kernel, int index)
{
    return *kernel.parameterList->ordered.at ((size_t) index);
}

/** The parameter tree's flush timer, which the tree keeps as a private base: a C-style cast may
    name one. */
juce::Timer& flushTimerOf (juce::AudioProcessorValueTreeState& tree) noexcept
{
    return (juce::Timer&) tree;
}
} // namespace

PluginProcessor::PluginProcessor (std::unique_ptr<DSPKernel> kernelToUse,
                                  std::string productIdentifierToUse,
                                  std::unique_ptr<PresetManager> presetManagerToUse,
                                  const BusesProperties& buses)
    : juce::AudioProcessor (buses),
      kernel (std::move (kernelToUse)),
      parameters (*this, &undoManager, stateType, createParameterLayout()),
      presetManager (std::move (presetManagerToUse)),
      startTime (10.0 * juce::Time::getMillisecondCounterHiRes())
{
    // The tree started its flush timer in its constructor, 100 ms ahead; the processor's own
    // timer flushes the tree from now on (see flushTreeIfChanged).
    flushTimerOf (parameters).stopTimer();

    // Both kinds of listener list lock themselves.
    for (auto* parameter : kernel->parameterList->ordered)
    {
        parameters.addParameterListener (juce::String (parameter->parameterID), this);
        kernel->setParameter (parameter->index, parameter->defaultValue, kernel->rampSamples.load());
    }

    for (auto* hostParameter : getParameters())
        hostParameter->addListener (this);

    // Nothing on the message thread reaches the preset manager before the timer starts.
    presetManager->initialise (this, kernel.get(), parameters.copyState());
    publishState(); // also when no preset was loaded
    productIdentifier = std::move (productIdentifierToUse);

    backgroundTasks.push_back (std::async (std::launch::async, [this]
                                           { fetchOnlineInfo(); }));
}

PluginProcessor::~PluginProcessor()
{
    // Nothing may call back into this object once its members start to go.
    stopMessageThreadCallbacks();

    // Stopped at construction already; once more for a flush that was under way then and started
    // the timer again (it would have had to wait 100 ms for its first tick).
    flushTimerOf (parameters).stopTimer();

    for (auto* parameter : kernel->parameterList->ordered)
        parameters.removeParameterListener (juce::String (parameter->parameterID), this);

    for (auto* hostParameter : getParameters())
        hostParameter->removeListener (this);

    closing = true;
    backgroundTasks.clear(); // waits for the query; its requests are bounded

    // No timer, and the host deletes the editor before the processor: nothing else touches the lists.
    presetManager->saveFavourites();
}

void PluginProcessor::startMessageThreadCallbacks()
{
    startTimer (timerPeriodMs);
}

void PluginProcessor::stopMessageThreadCallbacks()
{
    {
        // Waits for a tick that is running now; no later tick gets past the gate.
        const std::lock_guard<std::mutex> gate (tickGate);
        ticksStopped = true;
    }

    stopTimer();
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
    presetManager->modified = true;
    presetManager->nameChanged = true;
    treeNeedsFlush = true;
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
    pendingChanges[index] = plainValue;
}

//==============================================================================
void PluginProcessor::timerCallback()
{
    const std::lock_guard<std::mutex> gate (tickGate);

    if (ticksStopped)
        return;

    if (! treeTimerStoppedOnMessageThread)
    {
        // On this thread no tree flush can be under way: stopped here, it stays stopped.
        flushTimerOf (parameters).stopTimer();
        treeTimerStoppedOnMessageThread = true;
    }

    takeHandedOverState();
    flushTreeIfChanged();
    presetManager->performPendingUpdates();
    applyPendingChanges();
    hostState.publishPresetName (currentPresetNameForState());
}

void PluginProcessor::flushTreeIfChanged()
{
    // What the tree's own timer did: the parameters' values go into the tree (and, as undo
    // steps, into the undo history). copyState is the tree's one public way to flush.
    if (treeNeedsFlush.exchange (false))
        parameters.copyState();
}

void PluginProcessor::applyPendingChanges()
{
    for (const auto& [index, value] : pendingChanges)
    {
        auto* parameter = kernel->parameterList->getParameter (index);
        auto* hostParameter = parameter != nullptr ? parameters.getParameter (juce::String (parameter->parameterID)) : nullptr;

        if (hostParameter == nullptr || ! std::isfinite (value))
            continue;

        const auto& range = hostParameter->getNormalisableRange();
        const auto normalised = range.convertTo0to1 (range.snapToLegalValue (value));

        hostParameter->beginChangeGesture();
        hostParameter->setValue (normalised);
        hostParameter->sendValueChangedMessageToListeners (normalised);
        hostParameter->endChangeGesture();
    }

    pendingChanges.clear();
}

//==============================================================================
bool PluginProcessor::mayTouchMessageThreadData()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->currentThreadHasLockedMessageManager();
}

juce::String PluginProcessor::currentPresetNameForState() const
{
    return presetManager->currentPreset != nullptr ? presetManager->currentPreset->name : juce::String ("Default");
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto [copy, name] = copyStateForHost();

    presetManager->getParser().onSaveState (copy);
    copy.setProperty (presetNameProperty, name, nullptr);
    copy.setProperty (modifiedProperty, presetManager->modified.load(), nullptr);

    if (auto xml = copy.createXml())
        StateBlob::write (*xml, destData);
}

HostStateExchange::Published PluginProcessor::copyStateForHost()
{
    if (mayTouchMessageThreadData())
    {
        // A state handed over by a host thread and not yet taken is the newer one.
        takeHandedOverState();
        return { parameters.copyState(), currentPresetNameForState() };
    }

    // Off the message thread: the published tree with the parameters' current values, put in as
    // the tree's flush would (a value that is already there stays as it is written).
    auto published = hostState.read();

    for (auto child : published.tree)
    {
        const auto* raw = parameters.getRawParameterValue (child.getProperty (idProperty).toString());

        if (raw == nullptr)
            continue;

        const auto value = raw->load();
        const auto* stored = child.getPropertyPointer (valueProperty);

        if (stored == nullptr || (float) *stored != value)
            child.setProperty (valueProperty, value, nullptr);
    }

    return published;
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    std::shared_ptr<const juce::XmlElement> xml (StateBlob::read (data, sizeInBytes));

    if (xml == nullptr || ! xml->hasTagName (stateType.toString()))
        return;

    HostStateExchange::RestoredState restored;
    restored.tree = ParameterStateSanitiser::sanitise (juce::ValueTree::fromXml (*xml), stateType, *kernel->parameterList);
    restored.presetName = xml->getStringAttribute (presetNameProperty.toString());
    restored.modified = xml->getBoolAttribute (modifiedProperty.toString());
    restored.xml = std::move (xml);

    if (mayTouchMessageThreadData())
    {
        restoreOnMessageThread (restored);
        return;
    }

    // The host and the audio see the restored values at once; the tree, its undo history and the
    // preset manager follow at the next tick, on the message thread.
    kernel->resetRequested = true;
    setParametersFrom (restored.tree);
    presetManager->modified = restored.modified;
    hostState.handOver (std::move (restored));
}

void PluginProcessor::restoreOnMessageThread (const HostStateExchange::RestoredState& restored)
{
    setState (restored.tree);
    presetManager->getParser().onLoadState (*restored.xml);
    presetManager->currentPresetName = restored.presetName;
    presetManager->modified = restored.modified;
    presetManager->selectPresetByName (restored.presetName, false);
    hostState.publishPresetName (currentPresetNameForState());
}

void PluginProcessor::takeHandedOverState()
{
    auto handedOver = hostState.takeHandedOver();

    if (! handedOver.has_value())
        return;

    // The parameters took the restored values on the host's thread, and may have moved on since
    // (a host thread may be restoring the next state right now): the tree is not replaced, which
    // would push its values to the parameters from here. It takes the parameters' values instead,
    // the restore leaves no undo step, and the root carries the restored properties.
    parameters.copyState();
    undoManager.clearUndoHistory();

    auto root = parameters.state;
    for (const auto& property : { presetNameProperty, modifiedProperty })
        root.removeProperty (property, nullptr);

    for (const auto& property : { presetNameProperty, modifiedProperty })
        if (handedOver->tree.hasProperty (property))
            root.setProperty (property, handedOver->tree.getProperty (property), nullptr);

    // The modified flag was set on the host's thread too (select reads it).
    presetManager->getParser().onLoadState (*handedOver->xml);
    presetManager->currentPresetName = handedOver->presetName;
    presetManager->selectPresetByName (handedOver->presetName, false);
    publishState();
}

template <typename Use>
void PluginProcessor::forEachParameterIn (const juce::ValueTree& tree, Use&& use)
{
    for (auto* parameter : getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            if (auto child = tree.getChildWithProperty (idProperty, ranged->paramID); child.isValid())
                use (*ranged, child);
}

void PluginProcessor::setParametersFrom (const juce::ValueTree& restoredTree)
{
    // As the tree pushes a replaced state: each parameter takes its value through its own range
    // (the wrapper keeps these from the host while it restores), and the listeners hear of it.
    forEachParameterIn (restoredTree, [] (juce::RangedAudioParameter& parameter, juce::ValueTree child)
                        {
        const auto normalised = parameter.convertTo0to1 ((float) child.getProperty (valueProperty));

        if (normalised != parameter.getValue())
            parameter.setValueNotifyingHost (normalised); });
}

void PluginProcessor::publishState()
{
    hostState.publish (parameters.copyState(), currentPresetNameForState());
}

void PluginProcessor::setState (juce::ValueTree newState)
{
    // A preset loaded on the message thread is newer than a state a host thread handed over.
    hostState.discardHandedOver();

    kernel->resetRequested = true;
    parameters.replaceState (ParameterStateSanitiser::sanitise (newState, stateType, *kernel->parameterList));

    // The parameters took the values on their own grid (a file's 400 is 400.9 on a 0.001
    // step of a skewed range). The state takes the same values now, outside the undo
    // history: otherwise the tree copies them in later as an undo step of its own, or, for
    // a parameter whose value the load left unchanged, never, and an undo back to this state
    // moves that parameter off the grid value and the tree's copy of it clears the redo steps.
    forEachParameterIn (parameters.state, [] (juce::RangedAudioParameter& parameter, juce::ValueTree child)
                        {
        const auto taken = parameter.convertFrom0to1 (parameter.getValue());

        if ((float) child.getProperty (valueProperty) != taken)
            child.setProperty (valueProperty, taken, nullptr); });

    // The preset's name follows when the manager has made it current (publishPresetName).
    publishState();
}

juce::ValueTree PluginProcessor::getState()
{
    return parameters.copyState();
}

ParameterList* PluginProcessor::getParameterList()
{
    return kernel->parameterList;
}

juce::Result PluginProcessor::saveFavourites (const FavouritesMerge& merge)
{
    return settingsStore.mergeFavourites (merge);
}

void PluginProcessor::loadFavourites()
{
    // Only "never stored" leaves the marks alone: an empty text is the state
    // after the last favourite was unmarked, in this instance or another.
    if (const auto text = settingsStore.loadStoredFavourites())
        presetManager->loadFavourites (*text);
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
