/*
 * Checks that ContainerBuilder turns each integer design id into the expected UI container class.
 * Each built container must then survive attaching to the fixture's state, layout, refresh, a
 * mouse click and rendering. Further tests pin how the extra parameters and strings are handed out
 * to container fields, what happens with parameters of the wrong kind, that ids outside the table
 * give null, and that missing extras throw std::out_of_range. All builds go through the fixture's
 * single builder, which uses the shared parameters and state from ControlTest.
 */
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
#include "periphery/animated/FireflyViewContainer.h"
#include "periphery/animated/GranulizerViewContainer.h"
#include "periphery/animated/MultiOscilloscopeContainer.h"
#include "periphery/compressor/CompressorViewContainer.h"
#include "periphery/compressor/DoubleCompressorViewContainer.h"
#include "periphery/compressor/MultibandCompressorContainer.h"
#include "periphery/doublefilter/DoubleFilterContainer.h"
#include "periphery/doublefilter/DoubleFilterRecord.h"
#include "periphery/doubleslider/DoubleSliderContainer.h"
#include "periphery/dropdown/DropdownListContainer.h"
#include "periphery/envelope/ADSRContainer.h"
#include "periphery/envelope/SimpleCurveContainer.h"
#include "periphery/mutable/MutableContainer.h"
#include "periphery/phaser/PhaserViewContainer.h"
#include "periphery/sample/SampleViewContainer.h"
#include "periphery/sequencer/CurveSequencerContainer.h"
#include "periphery/sequencer/StepSequencerContainer.h"
#include "periphery/waveshaper/TableWaveshaperViewContainer.h"
#include "periphery/waveshaper/WaveshaperViewContainer.h"
#include "periphery/wavetable/WavetableViewContainer.h"
#include "periphery/xy/TimeStopXYControlContainer.h"
#include "periphery/xy/XYMidiContainer.h"

#include <functional>
#include <stdexcept>

namespace
{
// Adds a builder to ControlTest, whose parameters, state, render, mouseEvent and plainValue the
// tests below use.
class ContainerBuilderTest : public ControlTest
{
protected:
    // Always passes the name "Name" and an empty value list, so a test chooses only the parameter,
    // the id, the extras and the strings.
    std::unique_ptr<UIContainer> build (ParameterBase* p, int type, std::vector<ParameterBase*> extras = {}, std::vector<std::string> strings = {})
    {
        return builder.build (p, "Name", type, std::move (extras), std::move (strings), {});
    }

    ContainerBuilder builder;
};

// A dynamic_cast check on the real type, which is also true for any class derived from T.
template <typename T>
bool isA (const std::unique_ptr<UIContainer>& c)
{
    return dynamic_cast<T*> (c.get()) != nullptr;
}

/** One row of the id table: the design given to the builder and the class it must give. */
struct BuildCase
{
    // The id handed to the builder.
    int type;
    ParameterBase* parameter;
    std::vector<ParameterBase*> extras;
    // Holds one of the isA instantiations, so each row names its class without a template
    // parameter.
    std::function<bool (const std::unique_ptr<UIContainer>&)> isExpectedClass;
    // The strings and values are passed to the builder unchanged. Most rows leave both empty.
    std::vector<std::string> strings = {};
    std::vector<float> values = {};
};

/** Two filters' parameters by unit: a switch, two frequencies, a resonance (its ID holds "Res"), a gain and one of no filter unit. */
struct FilterPairParameters
{
    // Resonance and gain share one unit, so only the "Res" in the resonance ID tells them apart
    // when they are sorted into slots.
    Parameter type { 30, "Type", makeParameterSpec (0.0f, 1.0f, 2), 0.0f };
    Parameter frequencyA { 31, "FreqA", makeParameterSpec (20.0f, 20000.0f, 8), 400.0f };
    Parameter resonance { 32, "ResonanceA", makeParameterSpec (-24.0f, 24.0f, 10), 0.0f };
    Parameter gain { 33, "GainA", makeParameterSpec (-24.0f, 24.0f, 10), 0.0f };
    Parameter frequencyB { 34, "FreqB", makeParameterSpec (20.0f, 20000.0f, 8), 4000.0f };
    Parameter other { 35, "Mix", makeParameterSpec (0.0f, 100.0f, 3), 0.0f };
};
} // namespace

TEST_F (ContainerBuilderTest, BuildsTheReverbsControls)
{
    auto fader = build (parameters.inputGain, 0);
    auto knob = build (parameters.roomSize, 2);
    // The two strings become the switch's texts; the off text is checked below.
    auto freeze = build (parameters.freeze, 4, {}, { "FREEZE", "FREEZE" });
    auto transform = build (parameters.shifterFrequency, 8, { parameters.shifterMix });
    auto filter = build (parameters.filterFrequency, 11, { parameters.filterGain });
    // Each string is one choice, so the radio group ends up with 2.
    auto filterType = build (parameters.filterType, 13, {}, { "lowshelf", "hipass" });
    auto meter = build (parameters.duckerMeter, 14);

    // The second check is needed because isA also accepts derived classes, and a fader must not
    // come out as a knob.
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
    // The caption comes out in upper case, "Name" giving "NAME".
    EXPECT_EQ (fader->captionText, "NAME");

    // A smoke run: each container must attach, lay out at 90 by 120, refresh and render without
    // failing.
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

    // The group holds the main parameter plus each extra, 1 + 2 = 3, with no duplicates removed
    // even though freeze appears twice.
    auto group = build (parameters.freeze, 5, { parameters.filterType, parameters.freeze });
    EXPECT_EQ (dynamic_cast<OnOffGroupContainer&> (*group).members.size(), 3u);
}

TEST_F (ContainerBuilderTest, EveryIdGivesItsContainerAndTheContainerWorks)
{
    auto& p = parameters;
    // The multiband view takes six extras; the parameters repeat because only the count and the
    // kinds matter here.
    const std::vector<ParameterBase*> sixBandParameters { p.inputGain, p.filterGain, p.roomSize, p.shifterMix, p.inputGain, p.filterGain };

    // Each row pairs an id with the smallest set of extras it needs. id 1 also passes three values
    // of zero.
    const std::vector<BuildCase> cases {
        { 1, p.filterFrequency, { p.filterFrequency }, isA<DoubleSliderContainer>, {}, { 0.0f, 0.0f, 0.0f } },
        { 9, p.shifterFrequency, { p.shifterMix, p.freeze }, isA<TimeStopXYControlContainer> },
        { 10, p.shifterFrequency, { p.shifterMix, p.freeze }, isA<XYMidiContainer> },
        { 12, p.filterType, { p.filterFrequency, p.filterGain }, isA<DoubleFilterContainer> },
        { 16, p.mode, {}, isA<DropdownListContainer>, { "Small", "Large", "HugeHall", "Plate" } },
        { 17, p.duckerMeter, {}, isA<MultiOscilloscopeContainer> },
        { 18, p.duckerMeter, {}, isA<GranulizerViewContainer> },
        { 19, p.freeze, { p.filterType, p.freeze }, isA<StepSequencerContainer> },
        { 20, p.roomSize, { p.shifterMix }, isA<CurveSequencerContainer> },
        { 21, p.roomSize, {}, isA<WaveshaperViewContainer> },
        { 22, p.filterFrequency, { p.filterFrequency }, isA<PhaserViewContainer> },
        { 23, p.roomSize, { p.shifterMix, p.freeze }, isA<MutableContainer> },
        { 24, p.roomSize, { p.shifterMix, p.inputGain, p.filterGain }, isA<ADSRContainer> },
        { 25, p.duckerMeter, {}, isA<FireflyViewContainer> },
        { 26, p.mode, { p.roomSize }, isA<WavetableViewContainer> },
        { 27, p.mode, { p.roomSize, p.freeze }, isA<TableWaveshaperViewContainer> },
        { 28, p.roomSize, { p.event, p.mode }, isA<SimpleCurveContainer> },
        { 29, p.duckerMeter, { p.inputGain, p.filterGain }, isA<CompressorViewContainer> },
        { 30, p.duckerMeter, sixBandParameters, isA<MultibandCompressorContainer> },
        { 31, p.duckerMeter, { p.inputGain, p.filterGain }, isA<DoubleCompressorViewContainer> },
        { 32, p.duckerMeter, { p.roomSize, p.shifterMix }, isA<SampleViewContainer> },
    };

    RecordingDelegate delegate;

    for (const auto& row : cases)
    {
        // Tags any failure in the loop with the row's id.
        SCOPED_TRACE ("id " + std::to_string (row.type));
        auto c = builder.build (row.parameter, "Name", row.type, row.extras, row.strings, row.values);
        ASSERT_NE (c, nullptr);
        EXPECT_TRUE (row.isExpectedClass (c));

        // The delegate is set before attach and the click, so a container that reports through it
        // during mouseDown has one to report to.
        c->delegate = &delegate;
        c->attach (state);
        c->setBounds (0, 0, 240, 160);
        c->refresh();
        // A click near the top-left corner at 240 by 160 exercises each container's mouse path
        // after refresh.
        c->mouseDown (mouseEvent (*c, { 3.0f, 3.0f }, true));
        render (*c);
    }
}

TEST_F (ContainerBuilderTest, TimeStopPadGatesWithTheSecondExtra)
{
    // The second extra, freeze, becomes the pad's gate. Its bounds are copied from that
    // parameter's ID and its 0 to 1 range.
    auto built = build (parameters.shifterFrequency, 9, { parameters.shifterMix, parameters.freeze });
    auto& pad = dynamic_cast<TimeStopXYControlContainer&> (*built);

    EXPECT_EQ (pad.view->gateDescription, parameters.freeze);
    EXPECT_EQ (pad.view->gateBounds->parameterID, "Freeze");
    EXPECT_EQ (pad.view->gateBounds->minimum, 0.0f);
    EXPECT_EQ (pad.view->gateBounds->maximum, 1.0f);
}

TEST_F (ContainerBuilderTest, MidiPadHasAHoldSwitchOnlyWithASecondExtra)
{
    // With a second extra, the pad gets a hold switch bound to it.
    auto withHold = build (parameters.shifterFrequency, 10, { parameters.shifterMix, parameters.freeze });
    auto& held = dynamic_cast<XYMidiContainer&> (*withHold);
    ASSERT_NE (held.holdSwitch, nullptr);
    EXPECT_EQ (held.holdSwitch->parameter, parameters.freeze);
    EXPECT_TRUE (held.polled);

    // Without one, there is no switch and the view's hold is simply on. The pad is polled either
    // way.
    auto withoutHold = build (parameters.shifterFrequency, 10, { parameters.shifterMix });
    auto& plain = dynamic_cast<XYMidiContainer&> (*withoutHold);
    EXPECT_EQ (plain.holdSwitch, nullptr);
    EXPECT_TRUE (plain.view->hold);
    EXPECT_TRUE (plain.polled);
    EXPECT_EQ (plain.parameter, parameters.shifterFrequency);
}

TEST_F (ContainerBuilderTest, DoubleFilterTakesBothFiltersFromTheSortedParameters)
{
    FilterPairParameters f;
    // The extras come in the order frequency A, resonance, gain, frequency B. Filter A takes the
    // switch and the first parameter of each unit; filter B gets only the second frequency.
    auto built = build (&f.type, 12, { &f.frequencyA, &f.resonance, &f.gain, &f.frequencyB });
    auto& pair = dynamic_cast<DoubleFilterContainer&> (*built);
    const auto& a = pair.view->descriptionsA;
    const auto& b = pair.view->descriptionsB;

    EXPECT_EQ (a[DoubleFilterView::switchSlot], &f.type);
    EXPECT_EQ (a[DoubleFilterView::frequencySlot], &f.frequencyA);
    EXPECT_EQ (a[DoubleFilterView::thirdSlot], &f.resonance);
    EXPECT_EQ (a[DoubleFilterView::levelSlot], &f.gain);
    EXPECT_EQ (b[DoubleFilterView::frequencySlot], &f.frequencyB);
    EXPECT_EQ (b[DoubleFilterView::switchSlot], nullptr);
    EXPECT_EQ (b[DoubleFilterView::thirdSlot], nullptr);
    EXPECT_EQ (b[DoubleFilterView::levelSlot], nullptr);
}

TEST_F (ContainerBuilderTest, SimpleCurveTakesItsOptionalParametersByCount)
{
    // The number of extras decides what is filled: none leaves both fields null, one sets the
    // input, and two also add a mode selector.
    auto none = build (parameters.roomSize, 28);
    EXPECT_EQ (dynamic_cast<SimpleCurveContainer&> (*none).inputParameter, nullptr);
    EXPECT_EQ (dynamic_cast<SimpleCurveContainer&> (*none).modeSelector, nullptr);

    auto input = build (parameters.roomSize, 28, { parameters.event });
    EXPECT_EQ (dynamic_cast<SimpleCurveContainer&> (*input).inputParameter, parameters.event);
    EXPECT_EQ (dynamic_cast<SimpleCurveContainer&> (*input).modeSelector, nullptr);

    auto both = build (parameters.roomSize, 28, { parameters.event, parameters.mode });
    auto& curve = dynamic_cast<SimpleCurveContainer&> (*both);
    EXPECT_EQ (curve.inputParameter, parameters.event);
    ASSERT_NE (curve.modeSelector, nullptr);
    EXPECT_EQ (curve.modeSelector->parameter, parameters.mode);
    EXPECT_EQ (curve.parameter, parameters.roomSize);

    // The mode parameter alone is not accepted as the input, so the input stays null.
    auto wrongKind = build (parameters.roomSize, 28, { parameters.mode });
    EXPECT_EQ (dynamic_cast<SimpleCurveContainer&> (*wrongKind).inputParameter, nullptr);
}

TEST_F (ContainerBuilderTest, WindowsAndDisplaysGetTheirParametersAndPolling)
{
    // The first extra becomes the vertical description and the second the horizontal one.
    auto shaper = build (parameters.roomSize, 21, { parameters.inputGain, parameters.filterGain });
    auto& window = *dynamic_cast<WaveshaperViewContainer&> (*shaper).window;
    EXPECT_EQ (window.verticalDescription, parameters.inputGain);
    EXPECT_EQ (window.horizontalDescription, parameters.filterGain);

    // On the compressor, the first extra is the along parameter and the second the across one.
    auto compressor = build (parameters.duckerMeter, 29, { parameters.inputGain, parameters.filterGain });
    auto& single = dynamic_cast<CompressorViewContainer&> (*compressor);
    EXPECT_EQ (single.parameter, parameters.duckerMeter);
    EXPECT_EQ (single.alongParameter, parameters.inputGain);
    EXPECT_EQ (single.acrossParameter, parameters.filterGain);
    EXPECT_TRUE (single.polled);

    // On the double compressor, the first extra goes to the upper view and the second to the lower
    // one.
    auto doubleCompressor = build (parameters.duckerMeter, 31, { parameters.inputGain, parameters.filterGain });
    auto& pair = dynamic_cast<DoubleCompressorViewContainer&> (*doubleCompressor);
    EXPECT_EQ (pair.upperParameter, parameters.inputGain);
    EXPECT_EQ (pair.lowerParameter, parameters.filterGain);
    EXPECT_TRUE (pair.meterShown);
    EXPECT_TRUE (pair.polled);

    auto scope = build (parameters.duckerMeter, 17);
    // A freshly built scope has no repaint pending, yet it is still polled.
    EXPECT_FALSE (dynamic_cast<MultiOscilloscopeContainer&> (*scope).repaintRequest);
    EXPECT_TRUE (scope->polled);

    // A display that is handed a settable parameter gets none.
    auto wrongDisplay = build (parameters.roomSize, 29, { parameters.duckerMeter, parameters.filterGain });
    EXPECT_EQ (wrongDisplay->parameter, nullptr);
    EXPECT_EQ (dynamic_cast<CompressorViewContainer&> (*wrongDisplay).alongParameter, nullptr);

    // The list takes its parameter as given, whatever its kind.
    auto list = build (parameters.mode, 16, {}, { "Small", "Large" });
    EXPECT_EQ (list->parameter, parameters.mode);
}

TEST_F (ContainerBuilderTest, IdsOutsideTheTableGiveNothing)
{
    // Only ids 0 to 32 are in the table. -1 and 33 give null even with a valid parameter, and a
    // null parameter with an invalid id also gives null.
    EXPECT_EQ (build (parameters.roomSize, -1), nullptr);
    EXPECT_EQ (build (parameters.roomSize, 33), nullptr);
    EXPECT_EQ (build (nullptr, -1), nullptr);
}

TEST_F (ContainerBuilderTest, MissingExtrasThrowOutOfRange)
{
    // Each of these ids needs at least one extra. Building with none must throw, and the exact
    // message text is checked as well as the type.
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

    // These four ids need at least two extras, so one is still too few.
    for (auto type : { 9, 27, 29, 31 })
        EXPECT_THROW (build (parameters.filterFrequency, type, { parameters.filterGain }), std::out_of_range) << "id " << type;

    // id 21 builds with no extras but throws with only one. It takes either none or two, as in the
    // waveshaper test above.
    EXPECT_THROW (build (parameters.filterFrequency, 21, { parameters.filterGain }), std::out_of_range);
    EXPECT_NO_THROW (build (parameters.filterFrequency, 21));
}

TEST_F (ContainerBuilderTest, KnobIndicatorComesFromADisplayOnlyExtra)
{
    auto plain = build (parameters.roomSize, 2);
    EXPECT_EQ (dynamic_cast<KnobContainer&> (*plain).indicator, nullptr);

    // The event parameter, a display-only kind, becomes the knob's indicator.
    auto withIndicator = build (parameters.roomSize, 2, { parameters.event });
    EXPECT_EQ (dynamic_cast<KnobContainer&> (*withIndicator).indicator, parameters.event);

    // A settable extra such as freeze is ignored, and no indicator is set.
    auto wrongKind = build (parameters.roomSize, 2, { parameters.freeze });
    EXPECT_EQ (dynamic_cast<KnobContainer&> (*wrongKind).indicator, nullptr);
}

TEST_F (ContainerBuilderTest, WaveformKnobShowsTheNamedCurve)
{
    // The whole string is kept as the curve name, choice texts stay empty and the slider is
    // rotary.
    auto knob = build (parameters.roomSize, 3, {}, { "waveform|sin|sqr|duty" });
    auto& waveform = dynamic_cast<WaveformKnobContainer&> (*knob);
    EXPECT_TRUE (waveform.lookAndFeel.showCurve);
    EXPECT_EQ (waveform.lookAndFeel.curveName, "waveform|sin|sqr|duty");
    EXPECT_TRUE (waveform.lookAndFeel.choiceTexts.empty());
    EXPECT_TRUE (waveform.slider->isRotary());

    auto unnamed = build (parameters.roomSize, 3);
    EXPECT_TRUE (dynamic_cast<WaveformKnobContainer&> (*unnamed).lookAndFeel.curveName.empty());
}

// Each build here mixes kinds: a display parameter on a settable control, a settable one on a
// meter, or a null main parameter. Each must still build and survive the same smoke run.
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

    // Index 5 is the id 8 pad, by the order of the pushes above.
    auto& pad = dynamic_cast<XYControlContainer<XYControlView>&> (*built[5]);
    // Even with a display parameter as its extra, the pad still moves its main parameter, which
    // reads a plain -100 after the click.
    pad.view->mouseDown (mouseEvent (*pad.view, { 60.0f, 10.0f }));
    pad.view->mouseUp (mouseEvent (*pad.view, { 60.0f, 10.0f }));
    EXPECT_FLOAT_EQ (plainValue (parameters.shifterFrequency), -100.0f);
}

TEST_F (ContainerBuilderTest, FilterPairIsSortedByUnit)
{
    FilterPairParameters f;
    // The display meter and the percent parameter match no slot and are dropped. The rest are
    // sorted into the same pair of records that the double filter view uses.
    const auto [a, b] = sortDoubleFilterRecords ({ &f.type, &f.frequencyA, &f.resonance, parameters.duckerMeter, &f.gain, &f.other, &f.frequencyB });
    EXPECT_EQ (a.switchParameter, &f.type);
    EXPECT_EQ (a.frequency, &f.frequencyA);
    EXPECT_EQ (a.third, &f.resonance);
    EXPECT_EQ (a.level, &f.gain);
    EXPECT_EQ (b.frequency, &f.frequencyB);
    EXPECT_EQ (b.switchParameter, nullptr);
    EXPECT_EQ (b.level, nullptr);
    EXPECT_EQ (b.third, nullptr);
}
