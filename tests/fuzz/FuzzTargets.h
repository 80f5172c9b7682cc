#pragma once

#include <cstddef>
#include <cstdint>

/** The readers of outside input, each fed arbitrary bytes: the bodies of the
    libFuzzer targets and of the corpus replay that CTest runs. Each returns
    normally for any input; a hang, crash or sanitizer report is a finding. */
namespace FuzzTargets
{
/** A preset file: read with the size cap, then its values and categories. */
void presetFile (const std::uint8_t* data, std::size_t size);

/** A host state blob: read, turned into the parameter tree, sanitised and written again. */
void stateBlob (const std::uint8_t* data, std::size_t size);

/** A pack description file ("packInfo.plist"). */
void packInfo (const std::uint8_t* data, std::size_t size);
} // namespace FuzzTargets
