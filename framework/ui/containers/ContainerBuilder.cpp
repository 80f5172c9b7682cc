/*
 * Maps a control-type id to one concrete container and wires in the main parameter and, by
 * position, the extra parameters. build rejects ids outside 0 to 32, then uses requiredExtras and
 * Extras::at to check that every extra read without a size test exists. Only then does it hand off
 * to buildCoreControl (0 to 15) or buildPeripheryControl (16 to 32). Each parameter is cast to
 * Parameter or ParameterUI with dynamic_cast, so one of the wrong kind arrives as null instead of
 * failing. Small make helpers cover the ids whose wiring depends on how many extras were given.
 */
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

#include <stdexcept>

namespace
{
// dynamic_cast yields null when p is null or is not a Parameter, and asParameterUI does the same
// for ParameterUI.
Parameter* asParameter (ParameterBase* p) { return dynamic_cast<Parameter*> (p); }
ParameterUI* asParameterUI (ParameterBase* p) { return dynamic_cast<ParameterUI*> (p); }

/** The extra parameters read by every id that reads them by position. */
class Extras
{
public:
    // Only a reference to the caller's vector is kept, so an Extras must not outlive it; the one
    // in build lives only for that call.
    explicit Extras (const std::vector<ParameterBase*>& e) : list (e) {}

    /** Extra parameter i, bounds-tested as the design contract requires. */
    ParameterBase* at (size_t i) const
    {
        // Throwing instead of reading past the end lets build use this both to check counts
        // beforehand and to fetch.
        if (i >= list.size())
            throw std::out_of_range ("invalid vector subscript");

        return list[i];
    }

    // The index is bounds-tested before the cast: an index out of range throws, and a parameter of
    // the wrong kind gives null.
    Parameter* parameter (size_t i) const { return asParameter (at (i)); }
    ParameterUI* parameterUI (size_t i) const { return asParameterUI (at (i)); }

    /** Every extra parameter cast to Parameter, in order (null where it is none). */
    std::vector<Parameter*> parameters() const
    {
        std::vector<Parameter*> all;
        all.reserve (list.size());

        for (auto* extra : list)
            all.push_back (asParameter (extra));

        return all;
    }

    /** p followed by every extra parameter, all cast to Parameter. */
    std::vector<Parameter*> withFirst (ParameterBase* p) const
    {
        auto all = parameters();
        // Putting p at index 0 shifts every extra up by one, so p with extras {a, b} gives {p, a,
        // b}.
        all.insert (all.begin(), asParameter (p));
        return all;
    }

    size_t size() const noexcept { return list.size(); }
    bool empty() const noexcept { return list.empty(); }

    const std::vector<ParameterBase*>& list;
};

/** The number of extra parameters an id reads unconditionally. Tested before
    anything is built, so a short design never leaves a half-made container. */
size_t requiredExtras (int type, size_t given)
{
    // Each count covers the highest index its case reads without a size test: ids 1, 8, 10, 11, 22
    // and 26 read extra 0, and ids 9, 27, 29 and 31 read extras 0 and 1.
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
            // With one extra given this asks for 2, so build throws at index 1; with three it asks
            // for 2 and the third goes unused.
            return given == 0 ? 0 : 2; // none, or both window parameters
        default:
            // Ids that read no extra, read one only after a size test, or take them all as a list
            // need none.
            return 0;
    }
}

std::unique_ptr<UIContainer> makeKnob (ParameterBase* p, std::string name, std::vector<std::string> strings, const Extras& extras)
{
    auto knob = std::make_unique<KnobContainer> (asParameter (p), std::move (name), std::move (strings));

    // The indicator is optional, and a first extra that is not a ParameterUI leaves it null, which
    // KnobContainer treats as no indicator.
    if (! extras.empty())
        knob->indicator = extras.parameterUI (0);

    return knob;
}

std::unique_ptr<UIContainer> makeWaveformKnob (ParameterBase* p, std::string name, const std::vector<std::string>& strings)
{
    // The strings are not passed to the container; only the first one is used, as the curve name.
    auto knob = std::make_unique<WaveformKnobContainer> (asParameter (p), std::move (name), std::vector<std::string>());
    // A design always names the curve; without one the knob shows no curve.
    knob->lookAndFeel.curveName = strings.empty() ? std::string() : strings.front();
    knob->lookAndFeel.showCurve = true;
    knob->slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    return knob;
}

/** With one extra the pad has no hold parameter: it holds and shows no switch. */
std::unique_ptr<UIContainer> makeXYMidi (ParameterBase* p, std::string name, const Extras& extras)
{
    // requiredExtras guarantees extra 0 for id 10, while extra 1 is read only when present.
    auto* hold = extras.size() >= 2 ? extras.parameter (1) : nullptr;
    return std::make_unique<XYMidiContainer> (asParameter (p), extras.parameter (0), hold, std::move (name));
}

std::unique_ptr<UIContainer> makeDoubleFilter (ParameterBase* p, std::string name, const Extras& extras)
{
    // The main parameter goes first, then every extra in order, before sortDoubleFilterRecords
    // splits the list into the two records.
    std::vector<ParameterBase*> all { p };
    all.insert (all.end(), extras.list.begin(), extras.list.end());
    const auto [a, b] = sortDoubleFilterRecords (all);
    return std::make_unique<DoubleFilterContainer> (a, b, std::move (name));
}

std::unique_ptr<UIContainer> makeWaveshaper (ParameterBase* p, std::string name, const Extras& extras)
{
    // For id 21, requiredExtras allows either no extras or at least two, so this branch can read
    // index 1 without a test.
    if (extras.empty())
        return std::make_unique<WaveshaperViewContainer> (asParameter (p), std::move (name));

    return std::make_unique<WaveshaperViewContainer> (asParameter (p), std::move (name), extras.parameter (0), extras.parameter (1));
}

/** Designs give at most two extras; further ones are ignored. */
std::unique_ptr<UIContainer> makeSimpleCurve (ParameterBase* p, std::string name, const Extras& extras)
{
    // Each extra is read only when present, so id 28 accepts none, one or two; input is cast to
    // ParameterUI and mode to Parameter.
    auto* input = extras.size() >= 1 ? extras.parameterUI (0) : nullptr;
    auto* mode = extras.size() >= 2 ? extras.parameter (1) : nullptr;
    return std::make_unique<SimpleCurveContainer> (asParameter (p), std::move (name), input, mode);
}

/** Ids 0 to 15: sliders, knobs, switches, pads, filters and meters. */
std::unique_ptr<UIContainer> buildCoreControl (ParameterBase* p, std::string name, int type, const Extras& extras, std::vector<std::string> strings, std::vector<float> values)
{
    // build reaches this only for ids 0 to 15, and every one of them has a case, so the default is
    // not reached from build.
    switch (type)
    {
        case 0:
            return std::make_unique<SliderContainer> (asParameter (p), std::move (name), std::move (strings));
        case 1:
            // Only ids 1 and 16 use values; every other id drops them.
            return std::make_unique<DoubleSliderContainer> (asParameter (p), extras.parameter (0), std::move (name), std::move (values));
        case 2:
            return makeKnob (p, std::move (name), std::move (strings), extras);
        case 3:
            return makeWaveformKnob (p, std::move (name), strings);
        case 4:
            return std::make_unique<OnOffContainer> (asParameter (p), std::move (name), std::move (strings));
        case 5:
            // Ids 5 and 23 take the main parameter and every extra as one list, with the main
            // parameter first.
            return std::make_unique<OnOffGroupContainer> (extras.withFirst (p), std::move (name), std::move (strings));
        case 6:
            return std::make_unique<BitFlagsGroupContainer> (asParameter (p), std::move (name), std::move (strings));
        case 7:
            return std::make_unique<SimpleButtonContainer> (asParameter (p), std::move (name));
        case 8:
            return std::make_unique<XYControlContainer<XYControlView>> (asParameter (p), extras.parameter (0), std::move (name));
        case 9:
            return std::make_unique<TimeStopXYControlContainer> (asParameter (p), extras.parameter (0), extras.parameter (1), std::move (name));
        case 10:
            return makeXYMidi (p, std::move (name), extras);
        case 11:
            return std::make_unique<FilterContainer> (asParameter (p), extras.parameter (0), std::move (name));
        case 12:
            return makeDoubleFilter (p, std::move (name), extras);
        case 13:
            return std::make_unique<RadioContainer> (asParameter (p), std::move (name), std::move (strings));
        case 14:
            // The meter ids cast their parameter to ParameterUI, so a plain Parameter arrives as
            // null.
            return std::make_unique<PeakMeterContainer> (asParameterUI (p), std::move (name));
        case 15:
            return std::make_unique<LEDContainer> (asParameterUI (p), std::move (name));
        default:
            return nullptr;
    }
}

/** Ids 16 to 32: lists, animated and sample views, sequencers, shapers, envelopes and compressors. */
std::unique_ptr<UIContainer> buildPeripheryControl (ParameterBase* p, std::string name, int type, const Extras& extras, std::vector<std::string> strings, std::vector<float> values)
{
    switch (type)
    {
        case 16:
            // This is the only id that gets its parameter uncast, as a ParameterBase.
            return std::make_unique<DropdownListContainer> (p, std::move (name), std::move (strings), std::move (values));
        case 17:
            return std::make_unique<MultiOscilloscopeContainer> (asParameterUI (p), std::move (name));
        case 18:
            return std::make_unique<GranulizerViewContainer> (asParameterUI (p), std::move (name));
        case 19:
            // Ids 19, 20, 24, 30 and 32 take all extras as one list, so here any count, including
            // none, is accepted.
            return std::make_unique<StepSequencerContainer> (asParameter (p), extras.parameters(), std::move (name));
        case 20:
            return std::make_unique<CurveSequencerContainer> (asParameter (p), extras.parameters(), std::move (name));
        case 21:
            return makeWaveshaper (p, std::move (name), extras);
        case 22:
            return std::make_unique<PhaserViewContainer> (asParameter (p), extras.parameter (0), std::move (name));
        case 23:
            return std::make_unique<MutableContainer> (extras.withFirst (p), std::move (name));
        case 24:
            return std::make_unique<ADSRContainer> (asParameter (p), extras.parameters(), std::move (name));
        case 25:
            return std::make_unique<FireflyViewContainer> (asParameterUI (p), std::move (name));
        case 26:
            return std::make_unique<WavetableViewContainer> (asParameter (p), extras.parameter (0), std::move (name));
        case 27:
            return std::make_unique<TableWaveshaperViewContainer> (asParameter (p), extras.parameter (0), extras.parameter (1), std::move (name));
        case 28:
            return makeSimpleCurve (p, std::move (name), extras);
        case 29:
            return std::make_unique<CompressorViewContainer> (asParameterUI (p), extras.parameter (0), extras.parameter (1), std::move (name));
        case 30:
            return std::make_unique<MultibandCompressorContainer> (asParameterUI (p), extras.parameters(), std::move (name));
        case 31:
            return std::make_unique<DoubleCompressorViewContainer> (asParameterUI (p), extras.parameter (0), extras.parameter (1), std::move (name));
        case 32:
            return std::make_unique<SampleViewContainer> (asParameterUI (p), extras.parameters(), std::move (name));
        default:
            return nullptr;
    }
}
} // namespace

std::unique_ptr<UIContainer> ContainerBuilder::build (ParameterBase* p,
                                                      std::string name,
                                                      int type,
                                                      std::vector<ParameterBase*> extraParameters,
                                                      std::vector<std::string> strings,
                                                      std::vector<float> values)
{
    // This is build's only null return, since the two switches between them cover every id from 0
    // to 32.
    if (type < 0 || type > 32)
        return nullptr;

    const Extras extras (extraParameters);

    // The results are thrown away: the loop exists so that at throws before anything is built. For
    // id 9 with one extra, at (0) passes and at (1) throws out_of_range.
    for (size_t i = 0; i < requiredExtras (type, extras.size()); ++i)
        extras.at (i);

    // The split point matches the ranges that the two switches cover.
    if (type <= 15)
        return buildCoreControl (p, std::move (name), type, extras, std::move (strings), std::move (values));

    return buildPeripheryControl (p, std::move (name), type, extras, std::move (strings), std::move (values));
}
