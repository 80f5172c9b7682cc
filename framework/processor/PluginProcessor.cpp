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
      parameters (*this, &undoManager, stateType, createParameterLayout()),
      presetManager (std::move (presetManagerToUse)),
      startTime (10.0 * juce::Time::getMillisecondCounterHiRes())
{
    {
        // The tree's own timer already ticks on the message thread, and its parameters' listener
        // lists take no lock.
        const MessageThreadTurn turn;

        for (auto* parameter : kernel->parameterList->ordered)
        {
            parameters.addParameterListener (juce::String (parameter->parameterID), this);
            kernel->setParameter (parameter->index, parameter->defaultValue, kernel->rampSamples.load());
        }

        for (auto* hostParameter : getParameters())
            hostParameter->addListener (this);
    }

    // Nothing on the message thread reaches the preset manager before the timer starts.
    presetManager->initialise (this, kernel.get(), parameters.copyState());
    productIdentifier = std::move (productIdentifierToUse);

    backgroundTasks.push_back (std::async (std::launch::async, [this]
                                           { fetchOnlineInfo(); }));
}

PluginProcessor::~PluginProcessor()
{
    // Nothing may call back into this object once its members start to go.
    stopMessageThreadCallbacks();

    {
        const MessageThreadTurn turn;

        for (auto* parameter : kernel->parameterList->ordered)
            parameters.removeParameterListener (juce::String (parameter->parameterID), this);

        for (auto* hostParameter : getParameters())
            hostParameter->removeListener (this);
    }

    closing = true;
    backgroundTasks.clear(); // waits for the query; its requests are bounded

    // No timer, and the host deletes the editor before the processor: nothing else touches the lists.
    presetManager->saveFavourites();

    destructionTurn.emplace();
}

void PluginProcessor::startMessageThreadCallbacks()
{
    startTimer (timerPeriodMs);
}

void PluginProcessor::stopMessageThreadCallbacks()
{
    // A tick runs inside a message: once the message thread waits here, none is running.
    const MessageThreadTurn turn;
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
    presetManager->performPendingUpdates();
    applyPendingChanges();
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
void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const MessageThreadTurn turn;
    const auto name = presetManager->currentPreset != nullptr ? presetManager->currentPreset->name : juce::String ("Default");

    auto copy = parameters.copyState();
    presetManager->getParser().onSaveState (copy);
    copy.setProperty (presetNameProperty, name, nullptr);
    copy.setProperty (modifiedProperty, presetManager->modified.load(), nullptr);

    if (auto xml = copy.createXml())
        StateBlob::write (*xml, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = StateBlob::read (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (stateType.toString()))
        return;

    const MessageThreadTurn turn;

    setState (juce::ValueTree::fromXml (*xml));
    presetManager->getParser().onLoadState (*xml);

    const auto presetName = xml->getStringAttribute (presetNameProperty.toString());
    presetManager->currentPresetName = presetName;
    presetManager->modified = xml->getBoolAttribute (modifiedProperty.toString());
    presetManager->selectPresetByName (presetName, false);
}

void PluginProcessor::setState (juce::ValueTree newState)
{
    kernel->resetRequested = true;
    parameters.replaceState (ParameterStateSanitiser::sanitise (newState, stateType, *kernel->parameterList));

    // The parameters took the values on their own grid (a file's 400 is 400.9 on a 0.001
    // step of a skewed range). The state takes the same values now, outside the undo
    // history: otherwise the tree copies them in later as an undo step of its own, or, for
    // a parameter whose value the load left unchanged, never, and an undo back to this state
    // moves that parameter off the grid value and the tree's copy of it clears the redo steps.
    static const juce::Identifier idProperty ("id"), valueProperty ("value");
    for (auto* parameter : getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        auto child = ranged != nullptr ? parameters.state.getChildWithProperty (idProperty, ranged->paramID) : juce::ValueTree();

        if (! child.isValid())
            continue;

        const auto taken = ranged->convertFrom0to1 (ranged->getValue());

        if ((float) child.getProperty (valueProperty) != taken)
            child.setProperty (valueProperty, taken, nullptr);
    }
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
