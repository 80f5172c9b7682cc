#include "FuzzTargets.h"

#include "ParameterStateSanitiser.h"
#include "PresetFileText.h"
#include "PresetParser.h"
#include "StateBlob.h"
#include "TavrixReverbParameterList.h"

#include <algorithm>

namespace FuzzTargets
{
namespace
{
    const juce::Identifier stateType ("Parameters");

    /** What the plug-in's parameter tree holds at start-up: one PARAM child per
        host parameter, in ascending ID order, with its default value. */
    juce::ValueTree makeDefaultState (const ParameterList& list)
    {
        auto parameters = list.ordered;
        std::sort (parameters.begin(), parameters.end(), [] (auto* a, auto* b)
                   { return a->parameterID < b->parameterID; });

        juce::ValueTree state (stateType);

        for (auto* parameter : parameters)
            state.appendChild (juce::ValueTree ("PARAM", { { "id", juce::String (parameter->parameterID) }, { "value", parameter->defaultValue } }), nullptr);

        return state;
    }

    struct Reverb
    {
        TavrixReverbParameterList list;
        juce::ValueTree defaultState = makeDefaultState (list);
        PresetParser parser;
    };

    Reverb& reverb()
    {
        static Reverb instance;
        return instance;
    }

    juce::String textOf (const std::uint8_t* data, std::size_t size)
    {
        juce::MemoryInputStream stream (data, size, false);
        return PresetFileText::readStream (stream);
    }
} // namespace

void presetFile (const std::uint8_t* data, std::size_t size)
{
    auto& r = reverb();
    const auto text = textOf (data, size);
    const auto parsed = r.parser.readText (r.defaultState, text, &r.list);
    const auto categories = PresetParser::readCategoriesFromText (text);
    r.parser.writeText (parsed.state, &r.list, categories);
}

void stateBlob (const std::uint8_t* data, std::size_t size)
{
    auto& r = reverb();
    const auto xml = StateBlob::read (data, (int) std::min (size, (std::size_t) 0x7fffffff));

    if (xml == nullptr || ! xml->hasTagName (stateType.toString()))
        return;

    const auto state = ParameterStateSanitiser::sanitise (juce::ValueTree::fromXml (*xml), stateType, r.list);

    if (const auto written = state.createXml())
    {
        juce::MemoryBlock blob;
        StateBlob::write (*written, blob);
    }
}

void packInfo (const std::uint8_t* data, std::size_t size)
{
    reverb().parser.readPackInfoText (textOf (data, size));
}
} // namespace FuzzTargets
