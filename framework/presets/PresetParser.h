#pragma once

#include "PackInfo.h"

#include <juce_data_structures/juce_data_structures.h>

#include <map>
#include <memory>
#include <vector>

class ParameterList;

/** A preset as read from a file: the default state with the file's values applied. */
struct ParsedPreset
{
    juce::ValueTree state;
    /** Key to text, for the keys the parser collects as strings. */
    std::map<juce::String, juce::String> stringValues;
};

/** Reads and writes presets as XML property lists: "plist" holding one "dict"
    of "key" elements, each followed by its value ("real", "integer",
    "string", or an "array" of category strings).

    Documents are read with SafeXml and handed over as their root element
    (null when the text was refused). Message thread or background threads;
    allocates, never on the audio thread. */
class PresetParser
{
public:
    PresetParser() = default;
    virtual ~PresetParser() = default;

    /** A deep copy of defaultState with the file's values applied, as the
        numbers PlistNumberText::parse reads (a "string" value as its index).
        Keys that name no parameter, unknown elements and numbers that are
        empty or not finite are ignored; a null root or one without a
        dictionary gives the default state unchanged. */
    virtual ParsedPreset read (juce::ValueTree defaultState, const juce::XmlElement* root, ParameterList* list);

    /** The state as a property list, categories first (lower case), then one key
        per state child in the tree's order; a value that holds no finite
        number (see PlistNumberText::finiteNumber) is left out. Characters that
        XML cannot hold are written as U+FFFD. The caller owns the result. */
    virtual juce::XmlElement* write (juce::ValueTree state, ParameterList* list, std::vector<juce::String> categories);

    /** Products add their own keys to a written dictionary here. */
    virtual void writeExtraKeys (juce::XmlElement& dict);

    /** The description of a pack folder ("packInfo.plist"). */
    virtual PackInfo readPackInfo (const juce::XmlElement* root);

    /** Hooks around the host state; nothing to do for this product. onSaveState may be called on
        any thread (with the caller's own copy of the tree); onLoadState on the message thread. */
    virtual void onSaveState (juce::ValueTree& state);
    virtual void onLoadState (const juce::XmlElement& xml);

    /** True when a parsed document is a property list: its root element is "plist". Any other
        well-formed document (a web page saved under the preset extension) is not a preset. */
    static bool isPropertyList (const juce::XmlElement* root);

    /** Whole-file conveniences: the text parsed with SafeXml, then read. */
    ParsedPreset readText (const juce::ValueTree& defaultState, const juce::String& text, ParameterList* list);
    PackInfo readPackInfoText (const juce::String& text);

    /** The whole preset file text (declaration, CRLF line ends) that write produces. */
    juce::String writeText (const juce::ValueTree& state, ParameterList* list, const std::vector<juce::String>& categories);

    /** Keys whose "string" values are collected as text into ParsedPreset::stringValues. */
    std::vector<juce::String> stringKeys;

    /** Reads the lower-case "Categories" list of a preset; empty when there is none. */
    static std::vector<juce::String> readCategories (const juce::XmlElement* root);

    /** The same from a file's text. */
    static std::vector<juce::String> readCategoriesFromText (const juce::String& text);
};
