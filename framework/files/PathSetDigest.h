#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

/** A digest of a set of paths that does not depend on their order: how many
    there are and the sum of a 64-bit hash of each one's UTF-8 bytes, kept up
    to date as paths join and leave the set. Two sets with equal digests are
    the same set but for a hash collision (about one chance in 2^64 for sets
    that differ by a path or two): a folder's names read now are compared
    with a large set known before without either being held in full or each
    name being looked up.

    It cannot tell which paths it holds: add only a path not in the set and
    remove only one that is. Pure; not thread-safe. */
class PathSetDigest
{
public:
    void add (std::string_view path) noexcept
    {
        ++count;
        sum += hashOf (path);
    }

    void remove (std::string_view path) noexcept
    {
        --count;
        sum -= hashOf (path);
    }

    void add (const juce::String& path) noexcept { add (viewOf (path)); }
    void remove (const juce::String& path) noexcept { remove (viewOf (path)); }

    bool operator== (const PathSetDigest& other) const noexcept { return count == other.count && sum == other.sum; }
    bool operator!= (const PathSetDigest& other) const noexcept { return ! operator== (other); }

private:
    static std::string_view viewOf (const juce::String& text) noexcept
    {
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    static std::uint64_t hashOf (std::string_view path) noexcept
    {
        // The library's hash, mixed (SplitMix64's finaliser) so that sums
        // of hashes of similar paths do not meet more often than chance.
        auto hash = (std::uint64_t) std::hash<std::string_view>() (path);
        hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ULL;
        hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebULL;
        return hash ^ (hash >> 31);
    }

    std::size_t count = 0;
    std::uint64_t sum = 0;
};
