#include "PresetFileWriter.h"

namespace
{
juce::Result failure (const juce::String& reason)
{
    return juce::Result::fail (reason);
}

/** Writes every byte or reports why not: FileOutputStream's own status misses short writes. */
juce::Result writeAll (const juce::File& file, const juce::MemoryBlock& bytes)
{
    juce::FileOutputStream out (file);

    if (! out.openedOk())
        return failure ("Cannot write to the presets folder");

    const auto written = out.write (bytes.getData(), bytes.getSize());
    out.flush();

    // The system's own words when it gave some (a full disk, a size limit), else the likely cause.
    if (out.getStatus().failed())
        return out.getStatus();

    if (! written)
        return failure ("Not enough disk space");

    return juce::Result::ok();
}

/** The file as it lies on disk now: complete and byte for byte the same. */
bool holdsExactly (const juce::File& file, const juce::MemoryBlock& bytes)
{
    if (file.getSize() != (juce::int64) bytes.getSize())
        return false;

    juce::MemoryBlock readBack;
    return file.loadFileAsData (readBack) && readBack == bytes;
}
} // namespace

juce::Result PresetFileWriter::replaceWithVerifiedBytes (const juce::File& target, const juce::MemoryBlock& bytes)
{
    // Not named like a preset, so no rescan lists it, even one left by a crash.
    const auto temporaryFile = target.getParentDirectory().getNonexistentChildFile ("." + target.getFileNameWithoutExtension() + "-saving", ".tmp", false);
    juce::TemporaryFile temporary (target, temporaryFile);

    if (const auto written = writeAll (temporaryFile, bytes); written.failed())
        return written;

    if (! holdsExactly (temporaryFile, bytes))
        return failure ("Not enough disk space");

    if (! temporary.overwriteTargetFileWithTemporary())
        return failure ("Cannot replace the preset file");

    return juce::Result::ok();
}
