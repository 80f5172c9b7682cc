#pragma once

#include "Parameter.h"
#include "ParameterList.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

/** The interface through which a processor drives its audio engine.

    Calling order: the product constructor builds its list and calls
    bindParameterList; before audio the processor stores channelCount, sampleRate,
    nyquist, inverseNyquist and rampSamples (also into the list's rampSamples) and
    calls prepare; per host block it calls process once per output bus.

    Threads: process (and the reset it triggers) runs on the audio thread;
    setParameter on whichever thread delivers a parameter change (the audio thread
    included) and never blocks; bindParameterList and randomiseParameters on the
    message thread. resetRequested may be raised from any thread. */
class DSPKernel
{
public:
    DSPKernel() = default;
    virtual ~DSPKernel();

    DSPKernel (const DSPKernel&) = delete;
    DSPKernel& operator= (const DSPKernel&) = delete;

    /** Audio thread: clears processing state (never parameters). */
    virtual void reset() = 0;
    /** The random value for one parameter, given the values chosen so far. */
    virtual float randomParameterValue (std::map<int, float> chosen, int index, float proposed);
    /** Maps a link name to a parameter ID. */
    virtual std::string mapParameterName (std::string name);
    /** Called after the processor stored the rate, ramp and channel count; may allocate. */
    virtual void prepare() {}
    virtual void allNotesOff() {}
    /** Audio thread: renders numSamples (at most 4096) samples from startSample. No allocation. */
    virtual void process (std::uint64_t numSamples, std::uint64_t startSample, int busIndex);
    virtual void handleMidiMessage (const unsigned char* message, std::int64_t timestamp) {}
    /** Reports an unsmoothed parameter's new value. May run on any thread. */
    virtual void parameterValueChanged (int index, float value) = 0;
    virtual int getLatencySamples() { return 0; }
    /** Any thread, lock-free: ramps the parameter at index to value over
        max(rampSamples, this->rampSamples) samples (see the parameter's unit and flags). */
    virtual void setParameter (int index, float value, std::uint64_t rampSamples);

    /** Message thread, once: keeps the list and allocates the live values and flags. */
    void bindParameterList (ParameterList* list);
    /** Message thread: raises resetRequested and returns one random value per
        parameter in list order, for the caller to hand to the host parameters. */
    std::vector<std::pair<Parameter*, float>> randomiseParameters();

    // Host transport, written by the processor before each block; read by nothing here.
    double tempo = 120.0;
    double timeSignatureNumerator = 4.0;
    int timeSignatureDenominator = 4;
    double ppqPosition = 0.0;
    double timeInSeconds = 0.0;
    bool isPlaying = false;

    /** Channel array that the MIDI path clears; null in effect kernels. */
    float** outputChannels = nullptr;
    float inverseNyquist = 0.0f;
    float nyquist = 0.0f;
    /** Smoothing length, floor(sampleRate × 0.02) once prepared. */
    std::atomic<std::uint64_t> rampSamples { 0 };
    double sampleRate = 44100.0;
    int channelCount = 2;
    /** Live values by list index: outputValueCount floats for entries that declare
        them, else null. Written by the audio thread, polled by the editor. */
    std::vector<float*> outputValues;
    /** One flag byte per list index: the parameter is being modulated. */
    std::vector<bool*> modulationFlags;
    ParameterList* parameterList = nullptr;
    bool parameterListBound = false;
    bool defaultsApplied = false;
    /** Raised by randomisation and preset loading (any thread); consumed by process. */
    std::atomic<bool> resetRequested { false };

protected:
    /** Applies every default with the current ramp and settles the smoothers on them. */
    void applyParameterDefaults();
};
