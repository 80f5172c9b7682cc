#pragma once

#include "PackInfo.h"
#include "PresetObject.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

class Preset;
class PresetDirectory;

/** Told by a directory when its content changed (implemented by the preset manager). */
class PresetDirectoryDelegate
{
public:
    virtual ~PresetDirectoryDelegate() = default;
    virtual void directoryUpdated (PresetDirectory* directory) = 0;
};

/** A list of presets in the browser: one of the three fixed lists ("ALL",
    "USER", "FAVOURITES") or a folder or pack. Owned by the preset manager;
    message thread only. */
class PresetDirectory : public PresetObject
{
public:
    /** Fixed form: types 0, 1 and 2 are named "ALL", "USER" and "FAVOURITES"
        whatever name is given; any other type keeps the name. */
    PresetDirectory (int type, juce::String directoryName);

    /** Folder form (type 3): named after the folder path's last component, upper-cased. */
    explicit PresetDirectory (const juce::String& folderPath);

    int getType() const noexcept { return packInfo.directoryType; }
    bool isPack() const noexcept { return packInfo.isPack; }

    /** Null for the fixed directories. */
    PresetDirectoryDelegate* delegate = nullptr;
    PackInfo packInfo;
    juce::Image packImage;
    /** The presets whose parent this is, in creation order; not owned. */
    std::vector<Preset*> presets;
};

/** The last component of a path, splitting at either kind of slash. */
juce::String lastPathComponent (const juce::String& path);
