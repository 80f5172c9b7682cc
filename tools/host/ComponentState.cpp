/*
 * Moves a hosted VST3 plug-in's raw component state in and out through the plug-in's preset file.
 * get and set reach the instance's VST3 client through withVst3Client and parse the preset into
 * chunks with readChunks. get then takes the bytes of the "Comp" chunk, while set rebuilds the
 * preset with writePreset, putting the new bytes first and keeping the other chunks.
 * getFromComponent and setOnComponent skip the preset and call the component's own getState and
 * setState through a memory stream. For an instance without VST3 access the visitor never runs, so
 * results stay empty or false.
 */
#include "ComponentState.h"

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>

#include <optional>
#include <vector>

namespace ComponentState
{
namespace
{
    // Layout of a VST3 preset file: "VST3", version, 32-character class ID, offset of the chunk
    // list; the list is "List", an entry count, then per entry an ID, an offset and a size.
    constexpr size_t headerSize = 4 + 4 + 32 + 8;
    // The 64-bit little-endian chunk-list offset sits at byte 40, right after the fixed header
    // bytes; headerSize adds this field's 8.
    constexpr size_t listOffsetField = 4 + 4 + 32;
    // Each list entry holds a 4-byte ID, a 64-bit offset and a 64-bit size, 20 bytes in all.
    constexpr size_t entrySize = 4 + 8 + 8;

    struct Chunk
    {
        juce::String id;
        juce::MemoryBlock data;
    };

    // Returns nullopt for any malformed preset rather than a partial list, so callers never
    // rebuild from only some of the chunks.
    std::optional<std::vector<Chunk>> readChunks (const juce::MemoryBlock& preset)
    {
        const auto* bytes = static_cast<const char*> (preset.getData());
        const auto size = preset.getSize();

        if (size < headerSize || std::memcmp (bytes, "VST3", 4) != 0)
            return std::nullopt;

        const auto listOffset = (size_t) juce::ByteOrder::littleEndianInt64 (bytes + listOffsetField);

        // size is at least 48 here, so size - 8 cannot wrap. The check leaves room for "List" and
        // the 4-byte count.
        if (listOffset > size - 8 || std::memcmp (bytes + listOffset, "List", 4) != 0)
            return std::nullopt;

        const auto count = (size_t) juce::ByteOrder::littleEndianInt (bytes + listOffset + 4);

        // Rejects a count whose entries would run past the end. With 100 bytes left after the list
        // header, at most 100 / 20 = 5 entries fit.
        if (count > (size - listOffset - 8) / entrySize)
            return std::nullopt;

        std::vector<Chunk> chunks;

        for (size_t i = 0; i < count; ++i)
        {
            const auto* entry = bytes + listOffset + 8 + i * entrySize;
            const auto offset = (size_t) juce::ByteOrder::littleEndianInt64 (entry + 4);
            const auto length = (size_t) juce::ByteOrder::littleEndianInt64 (entry + 12);

            // Checked as two comparisons so that offset + length cannot overflow; each chunk must
            // lie wholly inside the preset.
            if (offset > size || length > size - offset)
                return std::nullopt;

            chunks.push_back ({ juce::String (entry, 4), juce::MemoryBlock (bytes + offset, length) });
        }

        return chunks;
    }

    juce::MemoryBlock writePreset (const juce::MemoryBlock& templatePreset, const std::vector<Chunk>& chunks)
    {
        juce::MemoryOutputStream out;
        // The template's first 40 bytes are reused. The offset field starts as a zero placeholder
        // and is patched once the list's position is known.
        out.write (templatePreset.getData(), listOffsetField); // "VST3", version and class ID
        out.writeInt64 (0);

        std::vector<std::pair<juce::int64, juce::int64>> placement;

        for (const auto& chunk : chunks)
        {
            // Records where each chunk's bytes start and how long they are, so the list entries
            // written after the data point at them.
            placement.emplace_back ((juce::int64) out.getPosition(), (juce::int64) chunk.data.getSize());
            out.write (chunk.data.getData(), chunk.data.getSize());
        }

        const auto listOffset = (juce::int64) out.getPosition();
        out.write ("List", 4);
        out.writeInt ((int) chunks.size());

        for (size_t i = 0; i < chunks.size(); ++i)
        {
            out.write (chunks[i].id.toRawUTF8(), 4);
            out.writeInt64 (placement[i].first);
            out.writeInt64 (placement[i].second);
        }

        auto preset = out.getMemoryBlock();
        // Stored little-endian, matching the other fields that MemoryOutputStream writes.
        const auto field = juce::ByteOrder::swapIfBigEndian ((juce::uint64) listOffset);
        std::memcpy (static_cast<char*> (preset.getData()) + listOffsetField, &field, sizeof (field));
        return preset;
    }

    /** Runs use with the instance's VST3 access, which lives only during the visit. */
    template <typename Use>
    void withVst3Client (juce::AudioPluginInstance& instance, Use&& use)
    {
        struct Visitor : public juce::ExtensionsVisitor
        {
            explicit Visitor (Use& u) : useClient (u) {}
            void visitVST3Client (const VST3Client& client) override { useClient (client); }
            Use& useClient;
        };

        // The visitor holds use by reference, which stays valid because the whole visit completes
        // inside getExtensions.
        Visitor visitor (use);
        instance.getExtensions (visitor);
    }
} // namespace

juce::MemoryBlock get (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;

    withVst3Client (instance, [&state] (const juce::ExtensionsVisitor::VST3Client& client)
                    {
        // A malformed preset, or one without a "Comp" chunk, leaves state empty. If there are
        // several "Comp" chunks, the last one wins.
        if (const auto chunks = readChunks (client.getPreset()))
            for (const auto& chunk : *chunks)
                if (chunk.id == "Comp")
                    state = chunk.data; });

    return state;
}

bool set (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
{
    bool accepted = false;

    withVst3Client (instance, [&] (const juce::ExtensionsVisitor::VST3Client& client)
                    {
        // The plug-in's own preset supplies the class ID and the controller's chunk.
        const auto current = client.getPreset();
        auto chunks = readChunks (current);

        if (! chunks)
            return;

        // The new bytes go first and every existing "Comp" chunk is dropped, so the rebuilt preset
        // holds exactly one.
        std::vector<Chunk> replaced { { "Comp", state } };

        for (auto& chunk : *chunks)
            if (chunk.id != "Comp")
                replaced.push_back (std::move (chunk));

        // setPreset's answer becomes the result; accepted stays false when the current preset
        // cannot be parsed.
        accepted = client.setPreset (writePreset (current, replaced)); });

    return accepted;
}
namespace
{
    Steinberg::Vst::IComponent* componentOf (juce::AudioPluginInstance& instance)
    {
        Steinberg::Vst::IComponent* component = nullptr;
        withVst3Client (instance, [&component] (const juce::ExtensionsVisitor::VST3Client& client)
                        { component = client.getIComponentPtr(); });
        return component;
    }
} // namespace

juce::MemoryBlock getFromComponent (juce::AudioPluginInstance& instance)
{
    auto* component = componentOf (instance);

    if (component == nullptr)
        return {};

    // Passing false adopts the reference that new gave the stream, so IPtr releases it at scope
    // end.
    Steinberg::IPtr<Steinberg::MemoryStream> stream (new Steinberg::MemoryStream(), false);

    if (component->getState (stream) != Steinberg::kResultOk)
        return {};

    // The stream's bytes are copied out into the returned block before the stream is released.
    return { stream->getData(), (size_t) stream->getSize() };
}

bool setOnComponent (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state)
{
    auto* component = componentOf (instance);

    if (component == nullptr)
        return false;

    // The stream reads the block in place; the component reads it all before setState returns.
    auto copy = state;
    Steinberg::IPtr<Steinberg::MemoryStream> stream (new Steinberg::MemoryStream (copy.getData(), (Steinberg::TSize) copy.getSize()), false);
    return component->setState (stream) == Steinberg::kResultOk;
}
} // namespace ComponentState
