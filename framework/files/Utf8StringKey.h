#pragma once

#include <juce_core/juce_core.h>

#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

/** Hash and equality of juce::Strings by their UTF-8 bytes, which is how
    juce::String holds its text: the same result as juce::String's own hash
    and operator==, without decoding every character, which counts with the
    long paths and favourites lines of a large preset library. */
struct Utf8StringHash
{
    size_t operator() (const juce::String& text) const noexcept
    {
        return std::hash<std::string_view>() (std::string_view (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }
};

struct Utf8StringEqual
{
    bool operator() (const juce::String& a, const juce::String& b) const noexcept
    {
        return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) == 0;
    }
};

template <typename Value>
using Utf8StringMap = std::unordered_map<juce::String, Value, Utf8StringHash, Utf8StringEqual>;

using Utf8StringSet = std::unordered_set<juce::String, Utf8StringHash, Utf8StringEqual>;
