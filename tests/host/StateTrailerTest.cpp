// JUCE's VST3 wrapper appends "<int64 0> <private data> <int64 size> JUCEPrivateData" to the
// plug-in's own state and reads that trailer back from the end of every state a host hands in.
// These tests hand the real plug-in component states with damaged trailers, through JUCE's VST3
// hosting, as a host restoring a project would.
#include "PluginHosting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>

namespace
{
const juce::File bundle { juce::String (TAVRIX_BUILT_VST3_PATH) };
constexpr const char* trailerIdentifier = "JUCEPrivateData";
constexpr size_t identifierSize = 15;
constexpr size_t trailerHeaderSize = identifierSize + 2 * sizeof (juce::uint64); // the identifier and both int64s

std::unique_ptr<juce::AudioPluginInstance> load()
{
    auto loaded = PluginHosting::loadVst3 (bundle, 48000.0, 512);
    EXPECT_NE (loaded.instance, nullptr) << loaded.error;
    return std::move (loaded.instance);
}

juce::AudioProcessorParameter& parameter (juce::AudioPluginInstance& plugin, const juce::String& id)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (100) == id)
            return *p;

    throw std::runtime_error ("no parameter " + id.toStdString());
}

std::map<juce::String, float> parameterValues (juce::AudioPluginInstance& plugin)
{
    std::map<juce::String, float> values;
    for (auto* p : plugin.getParameters())
        values[p->getName (100)] = p->getValue();
    return values;
}

void expectValues (const std::map<juce::String, float>& actual, const std::map<juce::String, float>& expected)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (const auto& [id, value] : expected)
        EXPECT_NEAR (actual.at (id), value, 1.0e-6f) << id;
}

/** The component's own state (what JuceVST3Component::getState writes), out of the host's wrapping. */
juce::MemoryBlock componentState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState, component;
    plugin.getStateInformation (hostState);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    const auto* child = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
    EXPECT_TRUE (child != nullptr && component.fromBase64Encoding (child->getAllSubText()));
    return component;
}

/** Hands bytes to the component's setState the way JUCE's host restores a saved instance. */
void setComponentState (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& bytes)
{
    juce::XmlElement xml ("VST3PluginState");
    xml.createNewChildElement ("IComponent")->addTextElement (bytes.toBase64Encoding());
    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (xml, hostState);
    plugin.setStateInformation (hostState.getData(), (int) hostState.getSize());
}

juce::uint64 trailerSizeField (const juce::MemoryBlock& state)
{
    juce::uint64 size;
    std::memcpy (&size, static_cast<const char*> (state.getData()) + state.getSize() - identifierSize - sizeof (size), sizeof (size));
    return juce::ByteOrder::swapIfBigEndian (size);
}

/** The plug-in's part of a component state written by JUCE: everything before the trailer. */
juce::MemoryBlock withoutTrailer (const juce::MemoryBlock& state)
{
    const auto privateDataSize = trailerSizeField (state);
    EXPECT_LE (privateDataSize + trailerHeaderSize, state.getSize());
    return { state.getData(), state.getSize() - trailerHeaderSize - (size_t) privateDataSize };
}

/** pluginPart, then JUCE's trailer around privateData, with the given size field. */
juce::MemoryBlock withTrailer (const juce::MemoryBlock& pluginPart, const juce::MemoryBlock& privateData, juce::uint64 sizeField)
{
    juce::MemoryOutputStream out;
    out.write (pluginPart.getData(), pluginPart.getSize());
    out.writeInt64 (0);
    out.write (privateData.getData(), privateData.getSize());
    out.writeInt64 ((juce::int64) sizeField);
    out << trailerIdentifier;
    return out.getMemoryBlock();
}

juce::MemoryBlock withClaimedSize (const juce::MemoryBlock& pluginPart, juce::uint64 claimedSize)
{
    return withTrailer (pluginPart, {}, claimedSize);
}

/** Private data in ValueTree's binary form: the tree's type, then what body writes. */
juce::MemoryBlock withPrivateData (const juce::MemoryBlock& pluginPart, const std::function<void (juce::MemoryOutputStream&)>& body)
{
    juce::MemoryOutputStream privateData;
    privateData << trailerIdentifier;
    privateData.writeByte (0);
    body (privateData);
    return withTrailer (pluginPart, privateData.getMemoryBlock(), privateData.getDataSize());
}

/** Sized right, but ValueTree's reader loops 2^31 times over the exhausted data. */
juce::MemoryBlock withPrivateDataCounting2Pow31Properties (const juce::MemoryBlock& pluginPart)
{
    return withPrivateData (pluginPart, [] (juce::MemoryOutputStream& out)
                            { out.writeCompressedInt (0x7fffffff); });
}

/** Sized right, but ValueTree's reader recurses once per level (1 MB of data). */
juce::MemoryBlock withPrivateDataNested200000Deep (const juce::MemoryBlock& pluginPart)
{
    return withPrivateData (pluginPart, [] (juce::MemoryOutputStream& out)
                            {
        out.writeCompressedInt (0); // no properties

        for (int level = 0; level < 200000; ++level)
        {
            out.writeCompressedInt (1); // one child: type "a", no properties
            out << "a";
            out.writeByte (0);
            out.writeCompressedInt (0);
        }

        out.writeCompressedInt (0); });
}

/** A state with settings other than the defaults, and the values the plug-in reports for them. */
struct SourceState
{
    juce::MemoryBlock component;
    std::map<juce::String, float> values;
};

SourceState makeSourceState (bool bypassed)
{
    auto source = load();
    for (const auto& [id, normalised] : { std::pair { "RoomSize", 0.8f }, { "ReverbTime", 0.4f }, { "PreDelay", 0.3f }, { "EffectDryWet", 0.7f } })
        parameter (*source, id).setValueNotifyingHost (normalised);
    parameter (*source, "Bypass").setValueNotifyingHost (bypassed ? 1.0f : 0.0f);
    return { componentState (*source), parameterValues (*source) };
}

struct DamagedTrailer
{
    const char* name;
    // The damaged state, from the plug-in's part of a valid one.
    juce::MemoryBlock (*make) (const juce::MemoryBlock& pluginPart);
};

void PrintTo (const DamagedTrailer& trailer, std::ostream* out)
{
    *out << trailer.name;
}

class DamagedStateTrailer : public testing::TestWithParam<DamagedTrailer>
{
};
} // namespace

TEST (RealHostStateTrailer, StateWithJucesTrailerRoundTripsWithBypass)
{
    const auto source = makeSourceState (true);
    ASSERT_GT (source.component.getSize(), trailerHeaderSize);
    ASSERT_EQ (std::memcmp (static_cast<const char*> (source.component.getData()) + source.component.getSize() - identifierSize, trailerIdentifier, identifierSize), 0);
    ASSERT_GT (trailerSizeField (source.component), 0u) << "JUCE stores the bypass state in the trailer";
    ASSERT_EQ (source.values.at ("Bypass"), 1.0f);

    auto restored = load();
    ASSERT_NE (restored, nullptr);
    setComponentState (*restored, source.component);

    expectValues (parameterValues (*restored), source.values);
}

// Without the bound on the size field, the large sizes sent JUCE's private-data reader outside the
// state (the host crashed) and the sizes that wrap handed the plug-in's reader a negative size.
// A trailer that cannot fit counts as absent: the whole state goes to the plug-in's reader, which
// reads its own part and ignores what follows it. Private data other than what JUCE writes used to
// stall or crash ValueTree's reader and is now ignored. Either way the bypass state is left alone.
TEST_P (DamagedStateTrailer, LeavesTheHostRunningAndLoadsThePluginsPart)
{
    const auto source = makeSourceState (false);
    const auto pluginPart = withoutTrailer (source.component);
    const auto damaged = GetParam().make (pluginPart);

    auto target = load();
    ASSERT_NE (target, nullptr);
    parameter (*target, "Bypass").setValueNotifyingHost (1.0f);
    auto expected = source.values;
    expected["Bypass"] = 1.0f;

    setComponentState (*target, damaged);

    expectValues (parameterValues (*target), expected);
}

INSTANTIATE_TEST_SUITE_P (RealHostStateTrailer,
                          DamagedStateTrailer,
                          testing::Values (
                              DamagedTrailer { "Size2Pow32Plus16", [] (const juce::MemoryBlock& part)
                                               { return withClaimedSize (part, (1ull << 32) + 16); } },
                              DamagedTrailer { "Size2Pow40Plus16", [] (const juce::MemoryBlock& part)
                                               { return withClaimedSize (part, (1ull << 40) + 16); } },
                              DamagedTrailer { "Size2Pow45Plus16", [] (const juce::MemoryBlock& part)
                                               { return withClaimedSize (part, (1ull << 45) + 16); } },
                              DamagedTrailer { "Size0x80000010", [] (const juce::MemoryBlock& part)
                                               { return withClaimedSize (part, 0x80000010ull); } },
                              // Covers every byte before the size field, the leading zero included.
                              DamagedTrailer { "SizeWrapsThePluginsSize", [] (const juce::MemoryBlock& part)
                                               { return withClaimedSize (part, part.getSize() + sizeof (juce::int64)); } },
                              DamagedTrailer { "SizeWrapsThePrivateDataOffset", [] (const juce::MemoryBlock& part)
                                               { return withClaimedSize (part, std::numeric_limits<juce::uint64>::max()); } },
                              DamagedTrailer { "PrivateDataCounting2Pow31Properties", withPrivateDataCounting2Pow31Properties },
                              DamagedTrailer { "PrivateDataNested200000Deep", withPrivateDataNested200000Deep }),
                          [] (const testing::TestParamInfo<DamagedTrailer>& testCase)
                          { return std::string (testCase.param.name); });
