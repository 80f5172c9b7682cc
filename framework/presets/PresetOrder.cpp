#include "PresetOrder.h"

#include <algorithm>
#include <cstring>

bool comparePresets (const Preset* a, const Preset* b)
{
    const auto aIsDefault = a->kind == PresetKind::defaultState;
    const auto bIsDefault = b->kind == PresetKind::defaultState;

    if (aIsDefault != bIsDefault)
        return aIsDefault;

    // Code point order: for UTF-8 (how juce::String holds its text) that is the
    // order of the bytes, compared without decoding them.
    return std::strcmp (a->name.toRawUTF8(), b->name.toRawUTF8()) < 0;
}

std::vector<Preset*> presetsNamed (const std::vector<Preset*>& sortedPresets, const juce::String& name)
{
    const auto* bytes = name.toRawUTF8();
    const auto first = std::lower_bound (sortedPresets.begin(), sortedPresets.end(), bytes, [] (const Preset* preset, const char* wanted)
                                         { return preset->kind == PresetKind::defaultState || std::strcmp (preset->name.toRawUTF8(), wanted) < 0; });
    std::vector<Preset*> named;

    for (auto it = first; it != sortedPresets.end() && std::strcmp ((*it)->name.toRawUTF8(), bytes) == 0; ++it)
        named.push_back (*it);

    return named;
}
