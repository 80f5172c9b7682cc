/*
 * Joins the reverb kernel, a preset manager over the embedded factory archive and a stereo bus
 * layout into EffectProcessor. The editor is chosen at compile time. The tail length comes from
 * ReverbTail, fed with the host parameters' current values.
 */
#include "ReverbProcessor.h"

#include "ReverbTail.h"
#include "TavrixFactoryPresets.h"
#include "TavrixReverbDSPKernel.h"

#if TAVRIX_HAS_REVERB_EDITOR && __has_include("ReverbEditor.h")
#include "ReverbEditor.h"
// Defined only when the build asks for the editor and its header is present; otherwise
// createEditor falls back to the generic editor.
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
    // The list's index, not the host's order: the raw value of the entry's parameter.
    const auto value = [this] (int index)
    {
        const auto* entry = getKernel()->parameterList->getParameter (index);
        const auto* raw = entry != nullptr ? parameters.getRawParameterValue (juce::String (entry->parameterID)) : nullptr;
        // A missing list entry or host parameter reads as 0.0f rather than failing.
        return raw != nullptr ? raw->load() : 0.0f;
    };

    return ReverbTail::seconds (ReverbTail::settingsFor (value));
}

juce::AudioProcessor::BusesProperties ReverbProcessor::createBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

std::unique_ptr<PresetManager> ReverbProcessor::createPresetManager()
{
    // A view over the compiled-in archive bytes, with the size cast to size_t.
    const PresetManager::ArchiveData archive { TavrixFactoryPresets::FactoryPresets_zip,
                                               (size_t) TavrixFactoryPresets::FactoryPresets_zipSize };

    return std::make_unique<PresetManager> (presetExtension, archive, defaultPresetName, std::make_unique<PresetParser>());
}
