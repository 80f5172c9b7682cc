#pragma once

#include "EffectProcessor.h"

/** The TAVRIX Reverb plug-in: a stereo effect around TavrixReverbDSPKernel, with the factory
    presets compiled into the plug-in ("rbprs" files, default preset "Default").
    Created and destroyed by the host's plug-in wrapper, on the host's thread (see PluginProcessor
    for what runs beside it). Final: its constructor starts the timer as its last step, and its
    destructor stops it first, so a further subclass would be reached while half built. */
class ReverbProcessor final : public EffectProcessor
{
public:
    static constexpr const char* productIdentifier = "tvrxreverb";
    static constexpr const char* presetExtension = "rbprs";
    static constexpr const char* defaultPresetName = "Default";

    ReverbProcessor();
    ~ReverbProcessor() override;

    /** The reverb's own editor window (message thread); JUCE's generic editor in a build without
      the editor library. */
    juce::AudioProcessorEditor* createEditor() override;

    /** The tail of the current settings (ReverbTail): infinity while frozen. Any thread; reads
        the host parameters' current values without locking or allocating.

        Hosts read it when they activate the plug-in and before they decide to stop it or end a
        render. A change is not announced: VST3's only way is the latency restart, which makes
        the host deactivate and re-prepare the plug-in, clearing the very tail it announces. */
    double getTailLengthSeconds() const override;

    /** One stereo input "Input" and one stereo output "Output", both active. */
    static BusesProperties createBuses();

    static std::unique_ptr<PresetManager> createPresetManager();
};
