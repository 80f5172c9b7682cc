#include "PresetParser.h"

#include "ParameterList.h"
#include "PlistNumberText.h"
#include "SafeXml.h"
#include "XmlCharacters.h"

#include <limits>

namespace
{
/** Flag of a stepped parameter whose values are stored as their text. */
constexpr int steppedTextFlag = 0x20;

bool hasTag (const juce::XmlElement& element, const char* tag)
{
    return element.getTagName() == tag;
}

/** Walks the elements of a property list's dictionary in order, calling
    visit (lastKey, element) for each, "key" elements included (lastKey is
    already their text then). The walk ends when visit returns false. A null
    root has nothing to walk. */
template <typename Visitor>
void forEachDictionaryElement (const juce::XmlElement* root, Visitor&& visit)
{
    const auto* dictionary = root != nullptr ? root->getFirstChildElement() : nullptr;

    if (dictionary == nullptr)
        return;

    juce::String lastKey;

    for (auto* element : dictionary->getChildIterator())
    {
        if (hasTag (*element, "key"))
            lastKey = element->getAllSubText();

        if (! visit (lastKey, *element))
            return;
    }
}

Parameter* findParameter (ParameterList* list, const juce::String& parameterID)
{
    if (list == nullptr)
        return nullptr;

    const auto identifier = parameterID.toStdString();

    for (auto* parameter : list->ordered)
        if (parameter != nullptr && parameter->parameterID == identifier)
            return parameter;

    return nullptr;
}

/** The stored value for a "string" element, or nothing when it names no value. */
std::optional<int> valueForText (const Parameter& parameter, const juce::String& text)
{
    if (parameter.links != nullptr)
    {
        const auto& links = *parameter.links;

        for (size_t i = 0; i < links.size(); ++i)
            if (juce::String (links[i].name) == text)
                return (int) i;

        return std::nullopt;
    }

    if (parameter.hasFlag (steppedTextFlag))
    {
        for (auto step = (int) parameter.min; (float) step <= parameter.max; ++step)
            if (juce::String (parameter.valueToText ((float) step)) == text)
                return step;

        return 0;
    }

    return std::nullopt;
}

void setStateValue (juce::ValueTree& state, const juce::String& parameterID, double value)
{
    auto child = state.getChildWithProperty ("id", parameterID);

    // A ValueTree keeps its value when the new one is within double precision's epsilon of it
    // (0 for -0 or 1e-20): cleared first, the tree holds the file's number as it stands, which
    // writes the same text again whatever value the key had before.
    if (child.isValid())
    {
        child.setProperty ("value", juce::var(), nullptr);
        child.setProperty ("value", value, nullptr);
    }
}

juce::XmlElement* addTextElement (juce::XmlElement& parent, const juce::String& tag, const juce::String& text)
{
    auto* element = parent.createNewChildElement (tag);
    element->addTextElement (text);
    return element;
}

/** The value element written for a parameter's stored value. Values outside
    the range they can be written in are clamped first (converting them as
    they are would overflow, and the file would not read back to them). */
std::pair<juce::String, juce::String> valueElementFor (const Parameter* parameter, double value)
{
    if (parameter != nullptr && parameter->links != nullptr && ! parameter->links->empty())
    {
        // A stored index outside the link list is clamped rather than used as is.
        const auto lastIndex = (int) parameter->links->size() - 1;
        const auto index = (int) juce::jlimit (0.0, (double) lastIndex, value);
        return { "string", juce::String ((*parameter->links)[(size_t) index].name) };
    }

    if (parameter != nullptr && parameter->links == nullptr && parameter->hasFlag (steppedTextFlag))
    {
        const auto step = (int) juce::jlimit ((double) parameter->min, (double) parameter->max, value);
        return { "string", juce::String (parameter->valueToText ((float) step)) };
    }

    const auto largest = (double) std::numeric_limits<float>::max();
    return { "real", PlistNumberText::format ((float) juce::jlimit (-largest, largest, value)) };
}
} // namespace

ParsedPreset PresetParser::read (juce::ValueTree defaultState, const juce::XmlElement* root, ParameterList* list)
{
    ParsedPreset result;
    result.state = defaultState.createCopy();

    forEachDictionaryElement (root, [&] (const juce::String& lastKey, const juce::XmlElement& element)
                              {
        if (hasTag (element, "real") || hasTag (element, "integer"))
        {
            if (const auto number = PlistNumberText::parse (element.getAllSubText()))
                setStateValue (result.state, lastKey, *number);
        }
        else if (hasTag (element, "string"))
        {
            const auto text = element.getAllSubText();

            if (text.isEmpty())
                return true;

            for (const auto& key : stringKeys)
                if (key == lastKey)
                    result.stringValues[lastKey] = text;

            if (auto* parameter = findParameter (list, lastKey))
                if (auto value = valueForText (*parameter, text))
                    setStateValue (result.state, lastKey, (double) *value);
        }

        return true; });

    return result;
}

juce::XmlElement* PresetParser::write (juce::ValueTree state, ParameterList* list, std::vector<juce::String> categories)
{
    auto root = std::make_unique<juce::XmlElement> ("plist");
    root->setAttribute ("version", "1.0");
    auto* dict = root->createNewChildElement ("dict");

    if (! categories.empty())
    {
        addTextElement (*dict, "key", "Categories");
        auto* array = dict->createNewChildElement ("array");

        for (const auto& category : categories)
            addTextElement (*array, "string", category.toLowerCase());
    }

    writeExtraKeys (*dict);

    for (const auto& child : state)
    {
        const auto parameterID = child.getProperty ("id").toString();
        const auto value = PlistNumberText::finiteNumber (child.getProperty ("value"));

        if (! value.has_value())
            continue; // nothing that reads back: the key takes its default

        const auto [tag, text] = valueElementFor (findParameter (list, parameterID), *value);

        addTextElement (*dict, "key", parameterID);
        addTextElement (*dict, tag, text);
    }

    // Categories and products' keys may hold any text; the file must read back whole.
    XmlCharacters::replaceDisallowed (*root);
    return root.release();
}

void PresetParser::writeExtraKeys (juce::XmlElement&) {}

PackInfo PresetParser::readPackInfo (const juce::XmlElement* root)
{
    PackInfo info;
    info.directoryType = PresetDirectoryType::folder;
    bool hasDesktopDescription = false;

    forEachDictionaryElement (root, [&] (const juce::String& lastKey, const juce::XmlElement& element)
                              {
        if (hasTag (element, "key") && lastKey == "TavrixPack")
            info.isPack = true;

        if (! hasTag (element, "string"))
            return true;

        const auto text = element.getAllSubText();

        if (lastKey == "PackName")
            info.name = text;
        else if (lastKey == "PackDescription_desktop")
        {
            info.description = text;
            hasDesktopDescription = true;
        }
        else if (lastKey == "PackDescription" && ! hasDesktopDescription)
            info.description = text;
        else if (lastKey == "WebURL")
            info.webAddress = juce::URL (text);
        else if (lastKey == "PackageURL")
            info.packageAddress = juce::URL (text);

        return true; });

    return info;
}

void PresetParser::onSaveState (juce::ValueTree&) {}

void PresetParser::onLoadState (const juce::XmlElement&) {}

bool PresetParser::isPropertyList (const juce::XmlElement* root)
{
    return root != nullptr && hasTag (*root, "plist");
}

ParsedPreset PresetParser::readText (const juce::ValueTree& defaultState, const juce::String& text, ParameterList* list)
{
    return read (defaultState, SafeXml::parse (text).get(), list);
}

PackInfo PresetParser::readPackInfoText (const juce::String& text)
{
    return readPackInfo (SafeXml::parse (text).get());
}

juce::String PresetParser::writeText (const juce::ValueTree& state, ParameterList* list, const std::vector<juce::String>& categories)
{
    const std::unique_ptr<juce::XmlElement> xml (write (state, list, categories));
    return xml->toString();
}

std::vector<juce::String> PresetParser::readCategories (const juce::XmlElement* root)
{
    std::vector<juce::String> categories;

    forEachDictionaryElement (root, [&categories] (const juce::String& lastKey, const juce::XmlElement& element)
                              {
        if (! hasTag (element, "array") || lastKey != "Categories")
            return true;

        for (auto* entry : element.getChildIterator())
        {
            const auto text = entry->getAllSubText();

            if (text.isNotEmpty())
                categories.push_back (text.toLowerCase());
        }

        return false; });

    return categories;
}

std::vector<juce::String> PresetParser::readCategoriesFromText (const juce::String& text)
{
    return readCategories (SafeXml::parse (text).get());
}
