#pragma once

#include "ParameterEdit.h"
#include "views/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

class Parameter;

/**
    Draws the transfer curve of one of twelve shaper functions on a grid of
    ±range in both directions, with an offset line while a vertical parameter
    is bound. A left drag edits the vertical and the horizontal parameter
    relative to where it began (only when both are bound), as one undo
    transaction and one host gesture. The grid path is
    built once per size; the curve and the offset line at every paint.
    Message thread only; no timer of its own.
*/
class WaveshaperWindow : public UIView
{
  public:
  WaveshaperWindow() = default;

  void paint (juce::Graphics& g) override;
  void resized() override;
  void mouseDown (const juce::MouseEvent& event) override;
  void mouseDrag (const juce::MouseEvent& event) override;
  void mouseUp (const juce::MouseEvent& event) override;

  /** The curve at the current shape and fields, in view coordinates (also used by paint). */
  juce::Path makeCurvePath (float width, float height) const;

  juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
  /** Curve alpha 0x66 when set; the container writes it. */
  bool curveDimmed = false;
  juce::Colour curveColour { 0xff00b8f8 };
  Parameter* verticalDescription = nullptr;
  Parameter* horizontalDescription = nullptr;
  juce::RangedAudioParameter* verticalParameter = nullptr;
  juce::RangedAudioParameter* horizontalParameter = nullptr;
  /** 0..11, the shaper function. */
  int shape = 0;
  float offsetLevel = 0.0f;
  float drive = 1.0f;
  float rippleAmount = 0.0f;
  float rippleRate = 0.0f;
  /** Half the span of each axis. */
  float range = 1.6f;

  float centreX = 0.0f, centreY = 0.0f, leftUnit = 0.0f, rightUnit = 0.0f, lowerUnit = 0.0f, upperUnit = 0.0f;
  juce::Path gridPath, offsetPath, curvePath;

  juce::Point<int> downPosition;
  float verticalStart = 0.0f;
  float horizontalStart = 0.0f;

  private:
  ParameterEdit edit;

  JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveshaperWindow)
};
