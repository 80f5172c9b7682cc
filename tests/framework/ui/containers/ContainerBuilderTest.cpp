#include "containers/ContainerBuilder.h"
#include "../support/ControlTestFixture.h"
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
class ContainerBuilderTest : public ControlTest
{
  protected:
  std::unique_ptr<UIContainer> build (ParameterBase* p, int type, std::vector<ParameterBase*> extras = {}, std::vector<std::string> strings = {})
  {
    return builder.build (p, "Name", type, std::move (extras), std::move (strings), {});
  }

  ContainerBuilder builder;
};

template <typename T>
bool isA (const std::unique_ptr<UIContainer>& c)
{
  return dynamic_cast<T*> (c.get()) != nullptr;
}
} // namespace

TEST_F (ContainerBuilderTest, BuildsTheReverbsControls)
{
  auto fader = build (parameters.inputGain, 0);
  auto knob = build (parameters.roomSize, 2);
  auto freeze = build (parameters.freeze, 4, {}, { "FREEZE", "FREEZE" });
  auto transform = build (parameters.shifterFrequency, 8, { parameters.shifterMix });
  auto filter = build (parameters.filterFrequency, 11, { parameters.filterGain });
  auto filterType = build (parameters.filterType, 13, {}, { "lowshelf", "hipass" });
  auto meter = build (parameters.duckerMeter, 14);

  EXPECT_TRUE (isA<SliderContainer> (fader) && ! isA<KnobContainer> (fader));
  EXPECT_TRUE (isA<KnobContainer> (knob));
  EXPECT_TRUE (isA<OnOffContainer> (freeze));
  EXPECT_TRUE (isA<XYControlContainer<XYControlView>> (transform));
  EXPECT_TRUE (isA<FilterContainer> (filter));
  EXPECT_TRUE (isA<RadioContainer> (filterType));
  EXPECT_TRUE (isA<PeakMeterContainer> (meter));
  EXPECT_TRUE (meter->polled);
  EXPECT_EQ (dynamic_cast<RadioContainer&> (*filterType).getNumChoices(), 2);
  EXPECT_EQ (dynamic_cast<OnOffContainer&> (*freeze).lookAndFeel.offText, "FREEZE");
  EXPECT_EQ (fader->captionText, "NAME");

  for (auto* c : { fader.get(), knob.get(), freeze.get(), transform.get(), filter.get(), filterType.get(), meter.get() })
  {
    c->attach (state);
    c->setBounds (0, 0, 90, 120);
    c->refresh();
    render (*c);
  }
}

TEST_F (ContainerBuilderTest, BuildsTheOtherToolkitControls)
{
  EXPECT_TRUE (isA<WaveformKnobContainer> (build (parameters.roomSize, 3, {}, { "waveform|sin|sqr" })));
  EXPECT_TRUE (isA<OnOffGroupContainer> (build (parameters.freeze, 5, { parameters.filterType })));
  EXPECT_TRUE (isA<BitFlagsGroupContainer> (build (parameters.flags, 6)));
  EXPECT_TRUE (isA<SimpleButtonContainer> (build (parameters.freeze, 7)));
  EXPECT_TRUE (isA<LEDContainer> (build (parameters.duckerMeter, 15)));

  auto group = build (parameters.freeze, 5, { parameters.filterType, parameters.freeze });
  EXPECT_EQ (dynamic_cast<OnOffGroupContainer&> (*group).members.size(), 3u);
}

TEST_F (ContainerBuilderTest, IdsOutsideTheTableGiveNothing)
{
  EXPECT_EQ (build (parameters.roomSize, -1), nullptr);
  EXPECT_EQ (build (parameters.roomSize, 33), nullptr);
  EXPECT_EQ (build (nullptr, -1), nullptr);
}

TEST_F (ContainerBuilderTest, MissingExtrasThrowOutOfRange)
{
  for (auto type : { 1, 8, 9, 10, 11, 22, 26, 27, 29, 31 })
  {
    try
    {
      build (parameters.filterFrequency, type);
      ADD_FAILURE() << "id " << type << " built without its extra parameter";
    }
    catch (const std::out_of_range& e)
    {
      EXPECT_STREQ (e.what(), "invalid vector subscript");
    }
  }

  EXPECT_THROW (build (parameters.filterFrequency, 9, { parameters.filterGain }), std::out_of_range);
  EXPECT_THROW (build (parameters.filterFrequency, 21, { parameters.filterGain }), std::out_of_range);
  EXPECT_NO_THROW (build (parameters.filterFrequency, 21));
}

TEST_F (ContainerBuilderTest, KnobIndicatorComesFromADisplayOnlyExtra)
{
  auto plain = build (parameters.roomSize, 2);
  EXPECT_EQ (dynamic_cast<KnobContainer&> (*plain).indicator, nullptr);

  auto withIndicator = build (parameters.roomSize, 2, { parameters.event });
  EXPECT_EQ (dynamic_cast<KnobContainer&> (*withIndicator).indicator, parameters.event);

  auto wrongKind = build (parameters.roomSize, 2, { parameters.freeze });
  EXPECT_EQ (dynamic_cast<KnobContainer&> (*wrongKind).indicator, nullptr);
}

TEST_F (ContainerBuilderTest, WaveformKnobShowsTheNamedCurve)
{
  auto knob = build (parameters.roomSize, 3, {}, { "waveform|sin|sqr|duty" });
  auto& waveform = dynamic_cast<WaveformKnobContainer&> (*knob);
  EXPECT_TRUE (waveform.lookAndFeel.showCurve);
  EXPECT_EQ (waveform.lookAndFeel.curveName, "waveform|sin|sqr|duty");
  EXPECT_TRUE (waveform.lookAndFeel.choiceTexts.empty());
  EXPECT_TRUE (waveform.slider->isRotary());

  auto unnamed = build (parameters.roomSize, 3);
  EXPECT_TRUE (dynamic_cast<WaveformKnobContainer&> (*unnamed).lookAndFeel.curveName.empty());
}

TEST_F (ContainerBuilderTest, WrongParameterKindsNeverCrash)
{
  std::vector<std::unique_ptr<UIContainer>> built;
  built.push_back (build (parameters.duckerMeter, 0));
  built.push_back (build (parameters.duckerMeter, 2));
  built.push_back (build (parameters.duckerMeter, 4));
  built.push_back (build (parameters.duckerMeter, 6));
  built.push_back (build (parameters.duckerMeter, 13));
  built.push_back (build (parameters.shifterFrequency, 8, { parameters.duckerMeter }));
  built.push_back (build (parameters.duckerMeter, 11, { parameters.duckerMeter }));
  built.push_back (build (parameters.roomSize, 14));
  built.push_back (build (nullptr, 5));

  RecordingDelegate delegate;

  for (auto& c : built)
  {
    ASSERT_NE (c, nullptr);
    c->delegate = &delegate;
    c->attach (state);
    c->setBounds (0, 0, 80, 100);
    c->refresh();
    c->mouseDown (mouseEvent (*c, { 3.0f, 3.0f }, true));
    render (*c);
  }

  auto& pad = dynamic_cast<XYControlContainer<XYControlView>&> (*built[5]);
  pad.view->mouseDown (mouseEvent (*pad.view, { 60.0f, 10.0f }));
  pad.view->mouseUp (mouseEvent (*pad.view, { 60.0f, 10.0f }));
  EXPECT_FLOAT_EQ (plainValue (parameters.shifterFrequency), -100.0f);
}

TEST_F (ContainerBuilderTest, FilterPairIsSortedByUnit)
{
  Parameter type (30, "Type", makeParameterSpec (0.0f, 1.0f, 2), 0.0f);
  Parameter frequencyA (31, "FreqA", makeParameterSpec (20.0f, 20000.0f, 8), 400.0f);
  Parameter resonance (32, "ResonanceA", makeParameterSpec (-24.0f, 24.0f, 10), 0.0f);
  Parameter gain (33, "GainA", makeParameterSpec (-24.0f, 24.0f, 10), 0.0f);
  Parameter frequencyB (34, "FreqB", makeParameterSpec (20.0f, 20000.0f, 8), 400.0f);
  Parameter other (35, "Mix", makeParameterSpec (0.0f, 100.0f, 3), 0.0f);

  const auto [a, b] = sortFilterParameters ({ &type, &frequencyA, &resonance, parameters.duckerMeter, &gain, &other, &frequencyB });
  EXPECT_EQ (a.type, &type);
  EXPECT_EQ (a.frequency, &frequencyA);
  EXPECT_EQ (a.resonance, &resonance);
  EXPECT_EQ (a.gain, &gain);
  EXPECT_EQ (b.frequency, &frequencyB);
  EXPECT_EQ (b.type, nullptr);
  EXPECT_EQ (b.gain, nullptr);
  EXPECT_EQ (b.resonance, nullptr);
}
