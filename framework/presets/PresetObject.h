#pragma once

#include <juce_core/juce_core.h>

/** What the preset lists show: a preset or a directory. Names of presets and
    folder directories are upper case. */
class PresetObject
{
public:
    explicit PresetObject (juce::String objectName) : name (std::move (objectName)) {}
    virtual ~PresetObject() = default;

    PresetObject (const PresetObject&) = delete;
    PresetObject& operator= (const PresetObject&) = delete;

    juce::String name;
    /** 0 for a Preset, 1 for a PresetDirectory. */
    int isDirectory = 0;
    /** File path of a preset file or of a directory's folder; empty otherwise. */
    juce::String path;
};
