/*
 * Shared fixture for compressor display tests: a processor that hands out fixed runs of live
 * floats, and a parameter state built from descriptions. The descriptions hold decibel thresholds,
 * Ratio and Knee, three bands of thresholds and ratios, and three display-only entries. The
 * constructor copies each display entry's declared value count into the processor, so only those
 * indices get a live run. It then snapshots the state and clears the undo history, so each test
 * starts with no undo steps. The helpers read and write parameters in plain units and replay
 * press, drag and release sequences.
 */
#pragma once

#include "../../support/ControlTestFixture.h"

/** A processor whose display parameters publish runs of live values, as a
    compressor kernel does: `liveCount[index]` floats per index. */
class CompressorLiveProcessor : public LiveValueProcessor
{
public:
    /* Returns null for any index whose count is zero; each run holds eight floats, enough for the
       six-value entry. */
    float* getLiveValues (int index) override
    {
        return liveCount[(size_t) index] > 0 ? runs[(size_t) index].data() : nullptr;
    }

    std::array<std::array<float, 8>, numSlots> runs {};
    std::array<int, numSlots> liveCount {};
};

/** A parameter state with decibel thresholds, ratios, two free parameters and
    display-only entries that declare 1, 5 or 6 live values. */
class CompressorTest : public ControlTest
{
protected:
    static constexpr int upper = 0, lower = 1, along = 2, across = 3;
    /** Band thresholds and ratios: lower, upper, lower ratio, upper ratio per band. */
    static constexpr int bandBase = 4;
    /* The display-only entries come after the last band index, 15, and declare 1, 5 and 6 live
       values. */
    static constexpr int oneLive = 16, fiveLive = 17, sixLive = 18;

    static ParameterDescriptions makeDescriptions()
    {
        ParameterDescriptions d;
        /* Emptied first, so the only entries are the ones added here. */
        d.byIndex.clear();
        d.add (upper, "UpperThreshold", -60.0f, 0.0f, 10, -10.0f);
        d.add (lower, "LowerThreshold", -60.0f, 0.0f, 10, -30.0f);
        d.add (along, "Ratio", 1.0f, 20.0f, 0, 4.0f);
        d.add (across, "Knee", 0.0f, 24.0f, 0, 6.0f);

        const char* const bands[] = { "Low", "Mid", "High" };

        for (int k = 0; k < 3; ++k)
        {
            const std::string name = bands[k];
            /* Band k uses indices 4 + 4k to 7 + 4k: Low is 4–7, Mid 8–11 and High 12–15. */
            d.add (bandBase + 4 * k, name + "LowerThreshold", -60.0f, 0.0f, 10, -40.0f);
            d.add (bandBase + 4 * k + 1, name + "UpperThreshold", -60.0f, 0.0f, 10, -20.0f);
            d.add (bandBase + 4 * k + 2, name + "LowerRatio", 1.0f, 10.0f, 0, 2.0f);
            d.add (bandBase + 4 * k + 3, name + "UpperRatio", 1.0f, 10.0f, 0, 4.0f);
        }

        for (const auto& [index, count] : { std::pair { oneLive, 1 }, { fiveLive, 5 }, { sixLive, 6 } })
            d.byIndex[index] = std::make_unique<ParameterUI> (index, "Display" + std::to_string (index), count);

        return d;
    }

    CompressorTest()
        : descriptions (makeDescriptions()),
          compressorState (liveProcessor, &compressorUndo, "Parameters", descriptions.makeLayout())
    {
        /* The counts come from each entry's outputValueCount, so the processor and the
           declarations cannot disagree. */
        for (const auto index : { oneLive, fiveLive, sixLive })
            liveProcessor.liveCount[(size_t) index] = descriptions.byIndex.at (index)->outputValueCount;

        compressorState.copyState();
        /* The snapshot and the cleared history mean canUndo turns true only through a test's own
           edits. */
        compressorUndo.clearUndoHistory();
    }

    /* dynamic_cast yields null for an entry that is not a Parameter. */
    Parameter* described (int index) const { return dynamic_cast<Parameter*> (descriptions.byIndex.at (index).get()); }
    ParameterBase* display (int index) const { return descriptions.byIndex.at (index).get(); }

    /** The extras of a multiband cell: two or four per band, band by band. */
    std::vector<Parameter*> bandExtras (int perBand) const
    {
        /* perBand 2 takes each band's two thresholds: indices 4, 5, 8, 9, 12 and 13. perBand 4
           takes all twelve. */
        std::vector<Parameter*> extras;

        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < perBand; ++i)
                extras.push_back (described (bandBase + 4 * k + i));

        return extras;
    }

    /* Reads the normalised value and converts it back to plain units, such as decibels. */
    float valueOf (int index) const { return compressorState.getParameter (described (index)->parameterID)->convertFrom0to1 (compressorState.getParameter (described (index)->parameterID)->getValue()); }

    void setValue (int index, float value)
    {
        auto* ranged = compressorState.getParameter (described (index)->parameterID);
        /* Notifies listeners, which is how the displays see the change. */
        ranged->setValueNotifyingHost (ranged->convertTo0to1 (value));
    }

    /** Left press at `from`, drags through `to` (view coordinates). */
    static void drag (juce::Component& view, juce::Point<float> from, std::initializer_list<juce::Point<float>> to)
    {
        view.mouseDown (mouseEvent (view, from));

        for (auto point : to)
            view.mouseDrag (mouseEvent (view, point));

        /* Releases at the last point, or at the press point when the list is empty. */
        view.mouseUp (mouseEvent (view, to.size() > 0 ? *(to.end() - 1) : from));
    }

    /* The descriptions, the processor and the undo manager must be declared before
       compressorState, because its constructor in the initialiser list uses all three. */
    ParameterDescriptions descriptions;
    CompressorLiveProcessor liveProcessor;
    juce::UndoManager compressorUndo;
    juce::AudioProcessorValueTreeState compressorState;
};
