#include "TavrixReverbDSPKernel.h"

#include "IppStandIn.h"
#include "RandomGenerator.h"
#include "ReverbGeometry.h"
#include "ScopedDenormalFlush.h"
#include "VectorOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace
{
using Index = TavrixReverbParameterList::Index;
using TavrixDSP::earlyModulationMs;
using TavrixDSP::lineModulationMs;
using TavrixDSP::roomSizeDivisor;
using TavrixDSP::roomSizeOffset;

void copySamples (const float* src, float* dst, int n)
{
    if (src != nullptr)
        std::copy (src, src + n, dst);
    else
        ippsZero_32f (dst, n);
}
} // namespace

TavrixReverbDSPKernel::TavrixReverbDSPKernel()
    : parameterBuffers (new ParameterBufferList()),
      inputGain (new Gain()),
      preDelay (new DelayLine (preDelayMaxMs)),
      inputFilter (new BiquadFilter (biquadLowShelf)),
      ducker (new Ducker()),
      reverb (new TavrixDSP::CustomReverb (lineMaxMs)),
      dryWet (new TavrixDSP::DryWet()),
      lfo (new Lfo()),
      dampingMix (createSampleBuffer (70.0f)),
      filterFrequencyHz (createSampleBuffer()),
      duckerRatio (createSampleBuffer (30.0f))
{
    for (int ch = 0; ch < maxChannels; ++ch)
    {
        dry[ch] = createSampleBuffer();
        wet[ch] = createSampleBuffer();
        filtered[ch] = createSampleBuffer();
    }

    for (int k = 0; k < lineCount; ++k)
        lfoPhaseOffsets[k] = createSampleBuffer (0.25f * (float) k);

    ducker->mode = Ducker::rms;
    dryWet->curved = true;
    dryWet->powered = true;
    lfo->mode = Lfo::freeRunning;
    lfo->shape = Lfo::sine;
    lfo->squareDepth = true;
    lfo->smoothOutput = false;
    lfo->randomDrift = true;
    lfo->sineByRotation = true;

    bindParameterList (new TavrixReverbParameterList());

    RandomGenerator::seed ((std::uint32_t) std::time (nullptr));

    for (auto*& block : lfoOut)
        block = createSampleData();

    applyParameterDefaults();
}

TavrixReverbDSPKernel::~TavrixReverbDSPKernel()
{
    delete parameterBuffers;
    delete inputGain;
    delete preDelay;
    delete inputFilter;
    delete ducker;
    delete reverb;
    delete dryWet;
    delete lfo;

    for (int ch = 0; ch < maxChannels; ++ch)
    {
        freeSampleBuffer (dry[ch]);
        freeSampleBuffer (wet[ch]);
        freeSampleBuffer (filtered[ch]);
    }

    for (int k = 0; k < lineCount; ++k)
    {
        freeSampleData (lfoOut[k]);
        freeSampleBuffer (lfoPhaseOffsets[k]);
    }

    freeSampleBuffer (dampingMix);
    freeSampleBuffer (filterFrequencyHz);
    freeSampleBuffer (duckerRatio);
}

void TavrixReverbDSPKernel::reset() { preDelay->reset(); }

float TavrixReverbDSPKernel::randomParameterValue (std::map<int, float>, int index, float proposed)
{
    switch (index)
    {
        case Index::inputGain:
        case Index::inputFilterGain:
            return randomInRange (-6.0f, 6.0f);
        case Index::inputFilterFrequency:
            return randomInRange (20.0f, 2000.0f);
        case Index::freeze:
            return 0.0f;
        case Index::freqShifterFrequency:
            return -100.0f;
        case Index::freqShifterDryWet:
            return 0.0f;
        case Index::duckingThreshold:
            return -90.0f * std::pow (randomUnit(), 5.0f);
        case Index::effectDryWet:
            return randomInRange (20.0f, 100.0f);
        default:
            return proposed;
    }
}

int TavrixReverbDSPKernel::preparedChannels() const { return std::clamp (channelCount, 1, maxChannels); }

void TavrixReverbDSPKernel::prepare()
{
    FilterDSPKernel::prepare();
    const int channels = preparedChannels();

    preDelay->prepare (channels, sampleRate);
    ducker->prepare (channels, sampleRate);
    inputFilter->prepare (channels, sampleRate);
    reverb->prepare (channels, sampleRate);
    dryWet->prepare (channels, sampleRate);
    inputGain->prepare (channels, sampleRate);
    lfo->prepare (lineCount, sampleRate);
    inputFilter->reset();

    // Publish every entry now, so the first block allocates nothing either.
    parameterBuffers->ensureEntry (parameterList->byIndex.size());
    prepared = true;
}

void TavrixReverbDSPKernel::process (std::uint64_t numSamples, std::uint64_t startSample, int busIndex)
{
    const ScopedDenormalFlush flushDenormals;

    DSPKernel::process (numSamples, startSample, 0);
    numSamples = std::min (numSamples, sampleBufferSize);
    parameterList->renderBuffers (numSamples, parameterBuffers);

    // Before prepare the lines have no memory: leave the buffers as they are.
    if (! prepared || inputBuses.empty() || outputBuses.empty() || inputBuses[0] == nullptr || outputBuses[0] == nullptr)
        return;

    const int channels = preparedChannels();

    for (std::uint64_t offset = 0; offset < numSamples; offset += subBlockSize)
        processSubBlock (offset, (int) std::min (subBlockSize, numSamples - offset), startSample, channels);
}

void TavrixReverbDSPKernel::processSubBlock (std::uint64_t offset, int n, std::uint64_t startSample, int channels)
{
    updateSettings (offset, n);
    takeInput (startSample + offset, n, channels);

    applyInputGain (offset, n, channels);
    if (filtersInputBesideNetwork (offset, n, channels))
    {
        filterInputBesideNetwork (offset, n); // input filter, pre-delay and network, interleaved
    }
    else
    {
        filterInput (offset, n, channels);
        delayInput (offset, n, channels);
        runNetwork (offset, n);
    }
    duckWet (offset, n, channels);
    mixDryWet (offset, n, startSample + offset, channels);

    publishDuckerMeter();
}

void TavrixReverbDSPKernel::updateSettings (std::uint64_t offset, int n)
{
    updateInputFilterFrequency (offset, n);
    updateInputFilterType (*getBufferAt (Index::inputFilterType, offset));
    renderModulation (offset, n);
    updateLineLengths (offset, n);
    updateNetworkSettings (offset, n);
}

void TavrixReverbDSPKernel::updateInputFilterFrequency (std::uint64_t offset, int n)
{
    // The filter's frequency ramps in notes; turn it back into hertz. The filter
    // reads it once per step of `blockStep` samples, so only those samples are needed.
    const float* notes = getBufferAt (Index::inputFilterFrequency, offset);
    const auto step = (int) std::clamp<std::uint64_t> (inputFilter->blockStep, 1, (std::uint64_t) n);
    const auto toHz = [] (float note)
    {
        noteToFrequencyInPlace (&note, 1);
        return note;
    };

    for (int h = 0; h < n; h += step)
        filterFrequencyHz.data[h] = inputFilterHz.get (notes[h], toHz);
}

void TavrixReverbDSPKernel::updateInputFilterType (float typeValue)
{
    const int type = std::lround (typeValue) == 1 ? biquadHighPass : biquadLowShelf;

    if (type != inputFilter->type)
    {
        inputFilter->type = type;
        inputFilter->reset();
    }
}

void TavrixReverbDSPKernel::renderModulation (std::uint64_t offset, int n)
{
    LfoParameters lfoParameters;
    lfoParameters.rates = getBufferAt (Index::sizeModulationRate, offset);
    lfoParameters.amounts = getBufferAt (Index::sizeModulationAmount, offset);
    lfoParameters.steadyPhaseOffsets = true; // each line's offset is fixed
    lfoParameters.amountsAsLine0 = true;     // every line reads the same amounts

    for (int k = 0; k < lineCount; ++k)
    {
        lfoParameters.phaseOffsets = lfoPhaseOffsets[k].data;
        lfo->process (lfoOut[k], (std::uint64_t) n, (std::uint64_t) k, lfoParameters);
    }
}

void TavrixReverbDSPKernel::updateLineLengths (std::uint64_t offset, int n)
{
    float* __restrict size = reverb->work.data;
    const float* __restrict room = getBufferAt (Index::roomSize, offset);
    for (int i = 0; i < n; ++i)
        size[i] = (room[i] + roomSizeOffset) / roomSizeDivisor;

    // Each line's length follows the size, moved by its share of the modulation.
    for (size_t k = 0; k < (size_t) lineCount; ++k)
    {
        auto& entry = reverb->lines[k];
        const float lineMs = TavrixDSP::feedbackLineDelaysMs[k];
        const float earlyMs = TavrixDSP::earlyReflectionDelaysMs[k];
        // Distinct buffers: __restrict lets the compiler run the pass in vectors.
        float* __restrict delays = entry.delays.data;
        float* __restrict earlyDelays = reverb->earlyReflections->lines[k].delays.data;
        const float* __restrict modulation = lfoOut[k];
        entry.delayMs = size[0] * lineMs;

        for (int i = 0; i < n; ++i)
        {
            delays[i] = std::fabs (modulation[i] * lineModulationMs + size[i] * lineMs);
            earlyDelays[i] = std::fabs (modulation[i] * earlyModulationMs + size[i] * earlyMs);
        }
    }
}

void TavrixReverbDSPKernel::updateNetworkSettings (std::uint64_t offset, int n)
{
    copySamples (getBufferAt (Index::freqShifterDryWet, offset), reverb->shiftMix.data, n);
    reverb->shiftHz = *getBufferAt (Index::freqShifterFrequency, offset);
    reverb->frozen = *getBufferAt (Index::freeze, offset) != 0.0f;
}

void TavrixReverbDSPKernel::takeInput (std::uint64_t at, int n, int channels)
{
    // The input is kept as the dry signal and cleared, so that a host processing
    // in place receives only the mixed output; `filtered` carries it through the stages.
    for (int ch = 0; ch < channels; ++ch)
    {
        float* in = inputBuses[0][ch] != nullptr ? inputBuses[0][ch] + at : nullptr;
        copySamples (in, dry[ch].data, n);

        if (in != nullptr)
            ippsZero_32f (in, n);

        copySamples (dry[ch].data, filtered[ch].data, n);
    }
}

void TavrixReverbDSPKernel::applyInputGain (std::uint64_t offset, int n, int channels)
{
    GainParameters gainParameters;
    gainParameters.gainDbBuffer = getBufferAt (Index::inputGain, offset);
    gainParameters.useBuffer = true;

    for (int ch = 0; ch < channels; ++ch)
        inputGain->process (filtered[ch].data, (std::uint64_t) n, &gainParameters);
}

BiquadFilterParameters TavrixReverbDSPKernel::inputFilterParameters (std::uint64_t offset)
{
    BiquadFilterParameters filterParameters;
    filterParameters.frequencyBuffer = filterFrequencyHz.data;
    filterParameters.useFrequencyBuffer = true;
    filterParameters.gainBuffer = getBufferAt (Index::inputFilterGain, offset);
    filterParameters.useGainBuffer = true;
    return filterParameters;
}

void TavrixReverbDSPKernel::filterInput (std::uint64_t offset, int n, int channels)
{
    const auto filterParameters = inputFilterParameters (offset);

    if (channels == 2)
        inputFilter->processStereo (filtered[0].data, filtered[1].data, (std::uint64_t) n, &filterParameters);
    else
        inputFilter->process (filtered[0].data, (std::uint64_t) n, 0, &filterParameters);
}

void TavrixReverbDSPKernel::delayInput (std::uint64_t offset, int n, int channels)
{
    readPreDelay (offset, n, channels);
    writePreDelay (n, channels);
}

void TavrixReverbDSPKernel::readPreDelay (std::uint64_t offset, int n, int channels)
{
    for (int ch = 0; ch < channels; ++ch)
        preDelay->readAtMs (getBufferAt (Index::preDelay, offset), wet[ch].data, n, (std::uint64_t) ch);
}

void TavrixReverbDSPKernel::writePreDelay (int n, int channels)
{
    for (int ch = 0; ch < channels; ++ch)
        preDelay->write (filtered[ch].data, n, (std::uint64_t) ch);
}

void TavrixReverbDSPKernel::runNetwork (std::uint64_t offset, int n)
{
    reverb->process (wet[0].data, wet[1].data, n, getBufferAt (Index::reverbTime, offset), getBufferAt (Index::hfDamp, offset), dampingMix.data);
}

bool TavrixReverbDSPKernel::filtersInputBesideNetwork (std::uint64_t offset, int n, int channels)
{
    const auto filterParameters = inputFilterParameters (offset);
    return channels == 2 && n <= TavrixDSP::Reverb::maxPassLength && inputFilter->takesOneStereoStep ((std::uint64_t) n, &filterParameters);
}

/*  The input filter, the pre-delay and the network of a stereo sub-block, with
    the input filter's two recursions run in the loop of the network's four loop
    filters. Each recursion is a chain of dependent multiplies and adds, so on
    their own the four (and then the two) leave the processor mostly waiting;
    side by side the six take little longer than the four.

    The pre-delay reads at least 129 samples back (more than two sub-blocks),
    so its output, the network's input, does not wait for this sub-block's
    filtered input: the network starts from the pre-delay's output, the input
    is filtered beside the network's loop filters, and it enters the pre-delay
    once the network has run. The samples are those of the three stages run one
    after the other. */
void TavrixReverbDSPKernel::filterInputBesideNetwork (std::uint64_t offset, int n)
{
    readPreDelay (offset, n, 2);

    reverb->beginPass (wet[0].data, wet[1].data, n, *getBufferAt (Index::reverbTime, offset), getBufferAt (Index::hfDamp, offset));
    const auto filterParameters = inputFilterParameters (offset);
    const auto inputStep = inputFilter->stereoStep (filtered[0].data, filtered[1].data, (std::uint64_t) n, &filterParameters);
    BiquadFilter::runTogether (reverb->loopFilterStep(), inputStep);
    reverb->endPass (wet[0].data, wet[1].data, n, dampingMix.data);

    writePreDelay (n, 2);
}

void TavrixReverbDSPKernel::duckWet (std::uint64_t offset, int n, int channels)
{
    const float threshold = *getBufferAt (Index::duckingThreshold, offset);
    const float attack = *getBufferAt (Index::duckingAttack, offset);
    const float release = *getBufferAt (Index::duckingRelease, offset);

    if (channels == 2)
        ducker->duckStereo ({ dry[0].data, dry[1].data }, { wet[0].data, wet[1].data }, n, threshold, attack, release, duckerRatio.data[0]);
    else
        ducker->duck (0, dry[0].data, wet[0].data, n, threshold, attack, release, duckerRatio.data[0]);
}

void TavrixReverbDSPKernel::mixDryWet (std::uint64_t offset, int n, std::uint64_t at, int channels)
{
    const float* mix = getBufferAt (Index::effectDryWet, offset);

    for (int ch = 0; ch < channels; ++ch)
        if (float* out = outputBuses[0][ch]; out != nullptr)
            dryWet->process (dry[ch].data, wet[ch].data, out + at, n, mix);
}

void TavrixReverbDSPKernel::publishDuckerMeter()
{
    // The editor reads the meter with a relaxed atomic load while this runs.
    if (auto* meterValue = outputValues[Index::duckerMeter])
    {
        float level = ducker->meter->level[0];
        __atomic_store (meterValue, &level, __ATOMIC_RELAXED);
    }
}
