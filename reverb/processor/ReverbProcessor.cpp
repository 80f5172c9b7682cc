#include "ReverbProcessor.h"

#include "ReverbTail.h"
#include "TavrixFactoryPresets.h"
#include "TavrixReverbDSPKernel.h"

#include <cmath>

#if TAVRIX_HAS_REVERB_EDITOR && __has_include("ReverbEditor.h")
#include "ReverbEditor.h"
#define TAVRIX_USE_REVERB_EDITOR 1
#endif

ReverbProcessor::ReverbProcessor()
    : EffectProcessor (std::make_unique<TavrixReverbDSPKernel>(), productIdentifier, createPresetManager(), createBuses())
{
    startMessageThreadCallbacks();
}

ReverbProcessor::~ReverbProcessor()
{
    stopMessageThreadCallbacks();
}

juce::AudioProcessorEditor* ReverbProcessor::createEditor()
{
#if TAVRIX_USE_REVERB_EDITOR
    return new ReverbEditor (*this);
#else
    return new juce::GenericAudioProcessorEditor (*this);
#endif
}

double ReverbProcessor::getTailLengthSeconds() const
{
    const auto value = [this] (const char* parameterID)
    {
        const auto* raw = parameters.getRawParameterValue (parameterID);
        return raw != nullptr ? (double) raw->load() : 0.0;
    };

    ReverbTail::Settings settings;
    settings.preDelayMs = value ("PreDelay");
    settings.reverbTimeSeconds = value ("ReverbTime");
    settings.roomSize = value ("RoomSize");
    settings.highPassInput = std::lround (value ("InputFilterType")) == 1;
    settings.inputFilterHz = value ("InputFilterFrequency");
    settings.inputFilterGainDb = value ("InputFilterGain");
    settings.shifterMixPercent = value ("FreqShifterDryWet");
    settings.frozen = value ("Freeze") != 0.0;
    return ReverbTail::seconds (settings);
}

juce::AudioProcessor::BusesProperties ReverbProcessor::createBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

std::unique_ptr<PresetManager> ReverbProcessor::createPresetManager()
{
    const PresetManager::ArchiveData archive { TavrixFactoryPresets::FactoryPresets_zip,
                                               (size_t) TavrixFactoryPresets::FactoryPresets_zipSize };

    return std::make_unique<PresetManager> (presetExtension, archive, defaultPresetName, std::make_unique<PresetParser>());
}
