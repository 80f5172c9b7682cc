#pragma once

#include "BiquadFilter.h"
#include "CustomReverb.h"
#include "DelayLine.h"
#include "DryWet.h"
#include "Ducker.h"
#include "FilterDSPKernel.h"
#include "Gain.h"
#include "LastValueCache.h"
#include "Lfo.h"
#include "ParameterBufferList.h"
#include "SampleBuffer.h"
#include "TavrixReverbParameterList.h"

/** The reverb's audio engine: input gain, switchable input filter, pre-delay,
    the reverb network with modulated line lengths, ducking of the wet signal by
    the dry input, and the dry/wet mix, rendered in sub-blocks of 64 samples.

    Threads: construct and prepare off the audio thread (both allocate); process
    runs on the audio thread and neither allocates, locks nor calls the system;
    setParameter may come from any thread. At most two channels. */
class TavrixReverbDSPKernel : public FilterDSPKernel
{
public:
    TavrixReverbDSPKernel();
    ~TavrixReverbDSPKernel() override;

    /** Clears the pre-delay line only; the tail, filters and ducker carry on. */
    void reset() override;
    float randomParameterValue (std::map<int, float> chosen, int index, float proposed) override;
    /** Uses channelCount (1 or 2) and sampleRate as stored by the processor; allocates. */
    void prepare() override;
    /** Reads bus 0's inputs and writes bus 0's outputs at startSample; numSamples
        at most 4096. The inputs are zeroed before the outputs are written, so
        in-place buffers receive only the mixed output. */
    void process (std::uint64_t numSamples, std::uint64_t startSample, int busIndex) override;
    void parameterValueChanged (int index, float value) override {}

    /** The per-sample block of a parameter from `offset` in the current block (audio thread). */
    float* getBufferAt (int index, std::uint64_t offset) { return parameterBuffers->getBuffer ((std::uint64_t) index) + offset; }

    static constexpr int maxChannels = 2;
    static constexpr int lineCount = 4;
    static constexpr float preDelayMaxMs = 400.0f;
    static constexpr float lineMaxMs = 400.0f;

    ParameterBufferList* parameterBuffers;
    std::uint64_t subBlockSize = 64;
    Gain* inputGain;
    DelayLine* preDelay;
    BiquadFilter* inputFilter;
    Ducker* ducker;
    TavrixDSP::CustomReverb* reverb;
    TavrixDSP::DryWet* dryWet;
    Lfo* lfo;
    SampleBuffer dry[maxChannels];
    SampleBuffer wet[maxChannels];
    /** The input after gain and filter, on its way into the pre-delay. */
    SampleBuffer filtered[maxChannels];
    SampleBuffer dampingMix;
    SampleBuffer filterFrequencyHz;
    float* lfoOut[lineCount] = {};
    SampleBuffer lfoPhaseOffsets[lineCount];
    SampleBuffer duckerRatio;

private:
    bool prepared = false;
    /** The input filter's cutoff (Hz) for the note it was last worked out from. */
    LastValueCache<float, float> inputFilterHz;

    void processSubBlock (std::uint64_t offset, int n, std::uint64_t startSample, int channels);

    // The sub-block's settings, read from the parameter blocks before the audio runs.
    void updateSettings (std::uint64_t offset, int n);
    void updateInputFilterFrequency (std::uint64_t offset, int n);
    void updateInputFilterType (float typeValue);
    void renderModulation (std::uint64_t offset, int n);
    void updateLineLengths (std::uint64_t offset, int n);
    void updateNetworkSettings (std::uint64_t offset, int n);

    // The stages, in the order the signal takes them (see processSubBlock).
    void takeInput (std::uint64_t at, int n, int channels);
    void applyInputGain (std::uint64_t offset, int n, int channels);
    BiquadFilterParameters inputFilterParameters (std::uint64_t offset);
    void filterInput (std::uint64_t offset, int n, int channels);
    void delayInput (std::uint64_t offset, int n, int channels);
    void readPreDelay (std::uint64_t offset, int n, int channels);
    void writePreDelay (int n, int channels);
    void runNetwork (std::uint64_t offset, int n);
    bool filtersInputBesideNetwork (std::uint64_t offset, int n, int channels);
    void filterInputBesideNetwork (std::uint64_t offset, int n);
    void duckWet (std::uint64_t offset, int n, int channels);
    void mixDryWet (std::uint64_t offset, int n, std::uint64_t at, int channels);
    void publishDuckerMeter();

    int preparedChannels() const;
};
