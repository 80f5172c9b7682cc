#pragma once

// A sandbox with a settings folder in which tests leave set-aside files as
// other instances, other clocks and other programs would, and hold the
// settings lock as another process would.

#include "InterProcessFileLock.h"
#include "PresetTestSupport.h"
#include "SetAsideFavourites.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct SetAsideSandbox
{
    static constexpr std::chrono::milliseconds noWait { 0 };

    PresetSandbox sandbox;
    PluginSettingsStore store { noWait };

    SetAsideSandbox() { EXPECT_TRUE (store.getFile().getParentDirectory().createDirectory()); }

    juce::File fileNamed (const juce::String& name) const { return store.getFile().getSiblingFile (name); }

    /** A name of the form the plug-in makes, with a fixed identifier. */
    juce::File setAsideFile (char digit = '0') const
    {
        return fileNamed ("TAVRIX Reverb.settings." + juce::String::repeatedString (juce::String::charToString (digit), 32) + ".setaside");
    }

    /** Where a refused set-aside file is kept once moved aside, its name followed by the reason. */
    static juce::File movedAside (const juce::File& file, const char* reason)
    {
        return file.getSiblingFile (file.getFileName() + "." + reason);
    }

    static std::string changesText (const std::string& order, const std::string& marked, const std::string& unmarked = {})
    {
        return "<PROPERTIES><VALUE name=\"order\" val=\"" + order + "\"/><VALUE name=\"marked\" val=\"" + marked
               + "\"/><VALUE name=\"unmarked\" val=\"" + unmarked + "\"/></PROPERTIES>";
    }

    std::unique_ptr<InterProcessFileLock> holdTheLock() const
    {
        auto lock = std::make_unique<InterProcessFileLock> (store.getLockFile(), noWait);
        EXPECT_TRUE (lock->isLocked());
        return lock;
    }

    juce::Array<juce::File> setAsideFileList() const
    {
        return store.getFile().getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*.setaside");
    }

    int setAsideFiles() const { return setAsideFileList().size(); }

    static bool hasBytes (const juce::File& file, const std::string& bytes)
    {
        juce::MemoryBlock read;
        return file.loadFileAsData (read) && read == juce::MemoryBlock (bytes.data(), bytes.size());
    }

    static void writeBytes (const juce::File& file, const std::string& bytes)
    {
        ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size())) << file.getFullPathName();
    }
};
