#include "containers/ContainerBuilder.h"

#include "Parameter.h"
#include "ParameterUI.h"
#include "containers/KnobContainer.h"
#include "containers/MeterContainers.h"
#include "containers/OnOffContainer.h"
#include "containers/OnOffGroupContainer.h"
#include "containers/RadioContainer.h"
#include "containers/SimpleButtonContainer.h"
#include "containers/SliderContainer.h"
#include "containers/XYControlContainer.h"

#include <stdexcept>

namespace
{
Parameter* asParameter (ParameterBase* p) { return dynamic_cast<Parameter*> (p); }
ParameterUI* asParameterUI (ParameterBase* p) { return dynamic_cast<ParameterUI*> (p); }

/** Extra parameter i, bounds-tested as the design contract requires. */
ParameterBase* extraAt (const std::vector<ParameterBase*>& extras, size_t i)
{
  if (i >= extras.size())
    throw std::out_of_range ("invalid vector subscript");

  return extras[i];
}

/** The number of extra parameters an id reads unconditionally. */
size_t requiredExtras (int type, size_t given)
{
  switch (type)
  {
    case 1:
    case 8:
    case 10:
    case 11:
    case 22:
    case 26:
      return 1;
    case 9:
    case 27:
    case 29:
    case 31:
      return 2;
    case 21:
      return given == 0 ? 0 : 2; // none, or both window parameters
    default:
      return 0;
  }
}

std::unique_ptr<UIContainer> makeKnob (ParameterBase* p, std::string name, std::vector<std::string> strings, const std::vector<ParameterBase*>& extras)
{
  auto knob = std::make_unique<KnobContainer> (asParameter (p), std::move (name), std::move (strings));

  if (! extras.empty())
    knob->indicator = asParameterUI (extras.front());

  return knob;
}

std::unique_ptr<UIContainer> makeWaveformKnob (ParameterBase* p, std::string name, const std::vector<std::string>& strings)
{
  auto knob = std::make_unique<WaveformKnobContainer> (asParameter (p), std::move (name), std::vector<std::string>());
  // A design always names the curve; without one the knob shows no curve.
  knob->lookAndFeel.curveName = strings.empty() ? std::string() : strings.front();
  knob->lookAndFeel.showCurve = true;
  knob->slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
  return knob;
}

std::vector<Parameter*> withExtras (ParameterBase* p, const std::vector<ParameterBase*>& extras)
{
  std::vector<Parameter*> all { asParameter (p) };

  for (auto* extra : extras)
    all.push_back (asParameter (extra));

  return all;
}
} // namespace

std::unique_ptr<UIContainer> ContainerBuilder::build (ParameterBase* p,
                                                      std::string name,
                                                      int type,
                                                      std::vector<ParameterBase*> extras,
                                                      std::vector<std::string> strings,
                                                      std::vector<float>)
{
  if (type < 0 || type > 32)
    return nullptr;

  for (size_t i = 0; i < requiredExtras (type, extras.size()); ++i)
    extraAt (extras, i);

  switch (type)
  {
    case 0:
      return std::make_unique<SliderContainer> (asParameter (p), std::move (name), std::move (strings));
    case 2:
      return makeKnob (p, std::move (name), std::move (strings), extras);
    case 3:
      return makeWaveformKnob (p, std::move (name), strings);
    case 4:
      return std::make_unique<OnOffContainer> (asParameter (p), std::move (name), std::move (strings));
    case 5:
      return std::make_unique<OnOffGroupContainer> (withExtras (p, extras), std::move (name), std::move (strings));
    case 6:
      return std::make_unique<BitFlagsGroupContainer> (asParameter (p), std::move (name), std::move (strings));
    case 7:
      return std::make_unique<SimpleButtonContainer> (asParameter (p), std::move (name));
    case 8:
      return std::make_unique<XYControlContainer<XYControlView>> (asParameter (p), asParameter (extraAt (extras, 0)), std::move (name));
    case 11:
      return std::make_unique<FilterContainer> (asParameter (p), asParameter (extraAt (extras, 0)), std::move (name));
    case 13:
      return std::make_unique<RadioContainer> (asParameter (p), std::move (name), std::move (strings));
    case 14:
      return std::make_unique<PeakMeterContainer> (asParameterUI (p), std::move (name));
    case 15:
      return std::make_unique<LEDContainer> (asParameterUI (p), std::move (name));
    default:
      // The remaining families (double sliders and filters, time-stop and
      // MIDI pads, dropdown lists, sequencers, waveshapers, compressors,
      // envelopes, animated, phaser and sample views) are not part of this toolkit.
      return nullptr;
  }
}

std::pair<FilterParameterRecord, FilterParameterRecord> sortFilterParameters (const std::vector<ParameterBase*>& parameters)
{
  FilterParameterRecord a, b;

  const auto place = [] (Parameter* p, Parameter*& first, Parameter*& second)
  {
    if (first == nullptr)
      first = p;
    else
      second = p;
  };

  for (auto* base : parameters)
  {
    auto* p = asParameter (base);

    if (p == nullptr)
      continue;

    if (p->unit == 2)
      place (p, a.type, b.type);
    else if (p->unit == 8)
      place (p, a.frequency, b.frequency);
    else if (p->unit == 10 && p->parameterID.find ("Res") != std::string::npos)
      place (p, a.resonance, b.resonance);
    else if (p->unit == 10)
      place (p, a.gain, b.gain);
  }

  return { a, b };
}
