#pragma once

#include "EffectProcessor.h"

/** The TAVRIX Reverb plug-in: a stereo effect around TavrixReverbDSPKernel, with the factory
    presets compiled into the plug-in ("rbprs" files, default preset "Default").
    Created and destroyed on the message thread by the host's plug-in wrapper. */
class ReverbProcessor : public EffectProcessor
{
  public:
  static constexpr const char* productIdentifier = "tvrxreverb";
  static constexpr const char* presetExtension = "rbprs";
  static constexpr const char* defaultPresetName = "Default";

  ReverbProcessor();
  ~ReverbProcessor() override = default;

  /** Until the product's own editor exists, JUCE's generic editor shows the host parameters. */
  juce::AudioProcessorEditor* createEditor() override;

  /** One stereo input "Input" and one stereo output "Output", both active. */
  static BusesProperties createBuses();

  static std::unique_ptr<PresetManager> createPresetManager();
};
