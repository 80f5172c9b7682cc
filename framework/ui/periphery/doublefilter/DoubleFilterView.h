#pragma once

#include "ParameterEdit.h"
#include "containers/OnOffContainer.h"
#include "periphery/doublefilter/DoubleFilterRecord.h"
#include "periphery/doublefilter/DoubleFilterResponse.h"
#include "views/ParameterBounds.h"
#include "views/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

/**
    Two filters on one logarithmic frequency axis, A a low-pass ("LP") and B a
    high-pass ("HP"): their combined response as a filled curve, the live
    response the kernel reports, a handle per switched-on filter and a
    two-line readout per filter. Dragging a handle sets that filter's
    frequency (x) and level (y).

    Threads: updateFromParameter may run on any thread and writes only the
    atomics (positions, handle points, switch states, dirty). The paths are
    built and drawn on the message thread; mouse handling and parameter
    writes run there too. The paths are caches: paint rebuilds them only
    after the response path was cleared.
*/
class DoubleFilterView : public UIView
{
  public:
  /** Slots of a filter's parameters. */
  enum Slot
  {
    frequencySlot = 0,
    levelSlot = 1,
    thirdSlot = 2,
    switchSlot = 3
  };

  /** Live-value slots: A frequency (a note), A level, A third, then the same for B. */
  static constexpr int numLiveSources = 6;

  struct NormalisedPosition
  {
    std::atomic<float> x { 0.0f };
    std::atomic<float> y { 0.0f };
    std::atomic<bool> switchedOn { false };
  };

  /** A pixel position written by the listener thread and read by mouse handling. */
  struct HandlePoint
  {
    std::atomic<int> x { 0 };
    std::atomic<int> y { 0 };

    void set (juce::Point<int> p) noexcept
    {
      x.store (p.x, std::memory_order_relaxed);
      y.store (p.y, std::memory_order_relaxed);
    }
    juce::Point<int> get() const noexcept { return { x.load (std::memory_order_relaxed), y.load (std::memory_order_relaxed) }; }
  };

  DoubleFilterView (const DoubleFilterRecord& recordA, const DoubleFilterRecord& recordB);
  ~DoubleFilterView() override;

  /** Writes the value at a normalised position to the parameter: on the note
      scale for the two frequency parameters, linearly otherwise. Message thread. */
  virtual void setParameterValue (float normalised, juce::RangedAudioParameter* parameter, const ParameterBounds* bounds);
  /** out := (value − minimum) / (maximum − minimum); 0 for an empty range. Any thread. */
  virtual void normaliseValue (float value, std::atomic<float>& out, const ParameterBounds& bounds);

  /** Any thread: moves the handle or switch state of the matching parameter and marks the view dirty. */
  void updateFromParameter (const juce::String& parameterID, float value);
  /** Message thread: follows the live values and repaints when something changed. */
  void refresh();
  /** Sets both readout colours, then the text of one readout. Message thread. */
  void updateReadouts (bool isA, float frequency, float level);

  bool hasSwitch (bool isA) const noexcept { return (isA ? boundsA : boundsB)[switchSlot] != nullptr; }
  OnOffContainer* getSwitch (bool isA) const noexcept { return isA ? switchA.get() : switchB.get(); }

  void mouseMove (const juce::MouseEvent&) override;
  void mouseEnter (const juce::MouseEvent&) override;
  void mouseExit (const juce::MouseEvent&) override;
  void mouseDown (const juce::MouseEvent&) override;
  void mouseDrag (const juce::MouseEvent&) override;
  void mouseUp (const juce::MouseEvent&) override;
  void paint (juce::Graphics&) override;
  void resized() override;

  std::array<std::unique_ptr<ParameterBounds>, 4> boundsA, boundsB;
  std::array<juce::RangedAudioParameter*, 4> parametersA {}, parametersB {};
  juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
  std::array<Parameter*, 4> descriptionsA {}, descriptionsB {};
  NormalisedPosition normalisedA, normalisedB;
  float minimumFrequency = doubleFilterMinimumFrequency;
  std::uint64_t octaves = (std::uint64_t) doubleFilterOctaves;
  float levelRange = doubleFilterLevelRange;
  std::atomic<bool> dirty { false };
  std::unique_ptr<OnOffContainer> switchA;
  std::unique_ptr<juce::Label> readoutA;
  std::unique_ptr<OnOffContainer> switchB;
  std::unique_ptr<juce::Label> readoutB;
  bool dragging = false;
  bool grabbedA = false;
  HandlePoint handleA, handleB;
  juce::Path responsePath, handlePathA, handlePathB, livePath;
  std::array<float*, numLiveSources> liveSources {};
  std::array<float, numLiveSources> liveCache {};
  bool hovering = false;
  juce::Point<int> mousePosition;
  bool nearerIsA = true;
  juce::Colour colourA { 0xff2ac3f9 }, colourB { 0xff0099ce };
  int typeA = biquadLowPass;
  int typeB = biquadHighPass;

  private:
  /** The filter as drawn now: parameter values limited to the axis, and its switch state. */
  DrawnFilter drawnFilter (bool isA) const;
  /** The same filter at the kernel's live values where they exist. */
  DrawnFilter liveFilter (bool isA) const;
  void computeResponse();
  void dragStep (const juce::MouseEvent&);
  std::unique_ptr<OnOffContainer> makeSwitch (Parameter* switchParameter, const char* text);

  /** The size of the last layout, for the listener thread's handle coordinates. */
  std::atomic<int> layoutWidth { 0 }, layoutHeight { 0 };
  ParameterEdit edit;

  JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleFilterView)
};
