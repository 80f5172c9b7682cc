#include "FuzzTargets.h"

#include "OnlineInfoQuery.h"
#include "PlatformFolders.h"
#include "PluginSettingsStore.h"
#include "PresetFileText.h"
#include "PresetParser.h"
#include "ReverbProcessor.h"
#include "SafeXml.h"
#include "SettingsFileFormat.h"
#include "StateBlob.h"
#include "UniqueTemporaryFolder.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace FuzzTargets
{
namespace
{
    /** No state can carry this preset name (XML has no U+0001), so it still
        stands after a state load only when the processor refused the state. */
    const juce::String notLoaded ("\x01 not loaded");

    /** The web query gets no address and every user folder points into a
        temporary folder while the processor lives. */
    struct Sandbox
    {
        Sandbox() { OnlineInfoQuery::setEndpointOverride (juce::String()); }
        ~Sandbox() { root.deleteRecursively(); }

        juce::File root = createUniqueTemporaryFolder ("tavrix-fuzz");
        PlatformFolders::ScopedSandbox folders { root };
    };

    struct Plugin
    {
        juce::ScopedJuceInitialiser_GUI juce;
        Sandbox sandbox;
        ReverbProcessor processor;
        const juce::ValueTree defaultState = processor.getState().createCopy();
    };

    /** Made on first use and kept: making it reads the factory presets. */
    Plugin& plugin()
    {
        static Plugin instance;
        return instance;
    }

    juce::String textOf (const std::uint8_t* data, std::size_t size, juce::int64 sizeLimit = PresetFileText::maximumSize)
    {
        juce::MemoryInputStream stream (data, size, false);
        return PresetFileText::readStream (stream, sizeLimit);
    }

    int clampedSize (std::size_t size)
    {
        return (int) std::min (size, (std::size_t) INT_MAX);
    }

    /** A result the plug-in cannot read back is a finding like a crash. */
    void require (bool condition)
    {
        if (! condition)
            std::abort();
    }
} // namespace

Reading presetFile (const std::uint8_t* data, std::size_t size)
{
    auto& p = plugin();
    const auto root = SafeXml::parse (textOf (data, size));

    // The preset manager refuses any document but a property list.
    if (! PresetParser::isPropertyList (root.get()))
        return std::nullopt;

    auto& parser = p.processor.getPresetManager().getParser();
    auto* list = p.processor.getParameterList();
    const auto parsed = parser.read (p.defaultState, root.get(), list);
    const auto categories = PresetParser::readCategories (root.get());

    // What is written must read back to the values it states: the values read
    // back write the same values again (one dropped or changed would not).
    const auto written = parser.writeText (parsed.state, list, categories);
    const auto reread = parser.readText (p.defaultState, written, list);
    require (parser.writeText (reread.state, list, {}) == parser.writeText (parsed.state, list, {}));

    Reading::value_type values (parsed.stringValues);

    for (const auto& child : parsed.state)
        values[child["id"].toString()] = child["value"].toString();

    juce::StringArray joined;

    for (const auto& category : categories)
        joined.add (category);

    values["Categories"] = joined.joinIntoString (",");
    return values;
}

Reading stateBlob (const std::uint8_t* data, std::size_t size)
{
    auto& p = plugin();
    auto& presets = p.processor.getPresetManager();
    // An accepted state sets every parameter, the preset and its flags, so a
    // run does not depend on the runs before it.
    presets.currentPresetName = notLoaded;

    p.processor.setStateInformation (data, clampedSize (size));

    if (presets.currentPresetName == notLoaded)
        return std::nullopt;

    juce::MemoryBlock handedBack;
    p.processor.getStateInformation (handedBack);
    const auto xml = StateBlob::read (handedBack.getData(), (int) handedBack.getSize());
    require (xml != nullptr);

    Reading::value_type values;

    for (int i = 0; i < xml->getNumAttributes(); ++i)
        values[xml->getAttributeName (i)] = xml->getAttributeValue (i);

    for (const auto* parameter : xml->getChildIterator())
        values[parameter->getStringAttribute ("id")] = parameter->getStringAttribute ("value");

    values["Preset"] = presets.currentPreset != nullptr ? presets.currentPreset->name : juce::String();
    return values;
}

Reading packInfo (const std::uint8_t* data, std::size_t size)
{
    const auto root = SafeXml::parse (textOf (data, size));

    if (root == nullptr)
        return std::nullopt;

    const auto info = plugin().processor.getPresetManager().getParser().readPackInfo (root.get());
    return Reading::value_type { { "Name", info.name },
                                 { "Description", info.description },
                                 { "WebAddress", info.webAddress.toString (true) },
                                 { "PackageAddress", info.packageAddress.toString (true) },
                                 { "IsPack", info.isPack ? "1" : "0" } };
}

Reading settingsFile (const std::uint8_t* data, std::size_t size)
{
    const auto values = SettingsFileFormat::read (textOf (data, size, PluginSettingsStore::maximumFileSize));

    if (! values.has_value())
        return std::nullopt;

    // Saving favourites writes every value back: none may change on the way.
    const auto written = SettingsFileFormat::write (*values);
    require (SettingsFileFormat::read (written.toString()) == values);
    return *values;
}
} // namespace FuzzTargets
