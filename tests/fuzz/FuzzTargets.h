#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

/** The readers of outside input, each fed arbitrary bytes: the bodies of the
    libFuzzer targets and of the corpus replay that CTest runs. Each returns
    normally for any input; a hang, crash or sanitizer report is a finding, and
    so is a result the plug-in could not read again (the target aborts). */
namespace FuzzTargets
{
/** What a reader made of its input: nothing when it refused it, otherwise
    names and value texts of what it read, which the corpus replay checks. */
using Reading = std::optional<std::map<juce::String, juce::String>>;

/** A preset file: read with the size cap (any document but a property list is
    refused, as the preset manager refuses it), then its values and categories, and
    written again; what is written must read back to the values it holds
    (the values read back write the same values again). Reads parameter IDs,
    "Categories" (joined by ",") and the collected string keys. */
Reading presetFile (const std::uint8_t* data, std::size_t size);

/** A host state blob, handed to the plug-in's processor as a host does (it
    is made once and kept, its folders in a sandbox). Reads the state the host gets back: the root's
    attributes and each parameter ID, plus "Preset", the preset selected. */
Reading stateBlob (const std::uint8_t* data, std::size_t size);

/** A pack description file ("packInfo.plist"): "Name", "Description",
    "WebAddress", "PackageAddress", "IsPack". */
Reading packInfo (const std::uint8_t* data, std::size_t size);

/** The plug-in's settings file, read as the settings store reads it, then
    written and read again, which must give the same values. Reads its values
    by name. */
Reading settingsFile (const std::uint8_t* data, std::size_t size);
} // namespace FuzzTargets
