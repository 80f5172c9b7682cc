#pragma once

#include "ParameterEdit.h"
#include "views/ParameterBounds.h"
#include "views/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>

class Parameter;

/**
    A horizontal two-thumb range control for a low and a high frequency edge.
    Positions are normalised 0..1 on the note scale, so the axis is
    logarithmic in frequency. Draws the band as three coloured regions, two
    white thumbs, an outline and a readout per edge; a left drag moves the
    nearer edge, or the whole band when grabbed inside it.

    Threads: normaliseFrequency runs in the container's parameter listener on
    any thread and writes only low, high and dirty (atomics). Painting, mouse
    handling and parameter writes run on the message thread. The view has no
    timer: the container's refresh repaints it when dirty.
*/
class DoubleSliderView : public UIView
{
  public:
  /** What a drag moves. */
  enum Grab
  {
    grabLow = 0,
    grabHigh = 1,
    grabBand = 2,
    grabNothing = 3
  };

  DoubleSliderView();
  ~DoubleSliderView() override;

  /** out := the frequency's position between the bounds on the note scale, unclamped
      (0 for an empty range). Any thread; allocation-free. */
  static void normaliseFrequency (float frequency, std::atomic<float>& out, const ParameterBounds& bounds);

  /** The frequency at a normalised position on the note scale (0 below note -1500,
      note 1499 at most); the inverse of normaliseFrequency. */
  static float frequencyAtPosition (float position, const ParameterBounds& bounds);

  /** Writes the frequency at the position to the parameter as a plain value
      (snapped to its range; the host is notified). Message thread. */
  void setParameterFromPosition (float position, juce::RangedAudioParameter* parameter, const ParameterBounds& bounds);

  void mouseDown (const juce::MouseEvent&) override;
  void mouseDrag (const juce::MouseEvent&) override;
  void mouseUp (const juce::MouseEvent&) override;
  void paint (juce::Graphics&) override;
  void resized() override;

  std::unique_ptr<ParameterBounds> lowBounds, highBounds;
  juce::RangedAudioParameter* lowParameter = nullptr;
  juce::RangedAudioParameter* highParameter = nullptr;
  std::atomic<float> low { 0.0f }, high { 0.0f };
  float downPosition = 0.0f;
  float lowAtDown = 0.0f;
  float highAtDown = 0.0f;
  juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
  Parameter* lowDescription = nullptr;
  Parameter* highDescription = nullptr;
  int grab = grabNothing;
  std::atomic<bool> dirty { false };
  /** Per region (below, band, above): draw it at alpha 0x4c. */
  std::array<bool, 3> mutedRegions { false, false, false };
  /** Below the band, the band, above the band. */
  std::array<juce::Colour, 3> regionColours { juce::Colour (0xff54bd61), juce::Colour (0xff00b8f8), juce::Colour (0xffff6759) };
  std::unique_ptr<juce::Label> lowLabel, highLabel;

  private:
  void dragStep (const juce::MouseEvent&);

  ParameterEdit edit;

  JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleSliderView)
};
