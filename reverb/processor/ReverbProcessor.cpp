#include "ReverbProcessor.h"

#include "TavrixFactoryPresets.h"
#include "TavrixReverbDSPKernel.h"

ReverbProcessor::ReverbProcessor()
    : EffectProcessor (std::make_unique<TavrixReverbDSPKernel>(), productIdentifier, createPresetManager(), createBuses())
{
}

juce::AudioProcessorEditor* ReverbProcessor::createEditor()
{
  return new juce::GenericAudioProcessorEditor (*this);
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
