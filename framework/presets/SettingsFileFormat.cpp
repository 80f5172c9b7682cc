#include "SettingsFileFormat.h"

#include "SafeXml.h"
#include "XmlCharacters.h"

#include <limits>

namespace
{
constexpr const char* fileTag = "PROPERTIES";
constexpr const char* valueTag = "VALUE";
constexpr const char* nameAttribute = "name";
constexpr const char* valueAttribute = "val";

/** The text of a value that is XML, on one line. Not JUCE's singleLine()
    format: its writer hands a null line end to strlen for an element with
    children that follows text (JUCE 7.0.5), so this one has an empty line
    end, which indents nested elements with spaces but never reads a null. */
juce::String textOfXmlValue (const juce::XmlElement& element)
{
    auto format = juce::XmlElement::TextFormat().withoutHeader();
    format.newLineChars = "";
    format.lineWrapLength = std::numeric_limits<int>::max();
    return element.toString (format);
}
} // namespace

namespace SettingsFileFormat
{
std::optional<Values> read (const juce::String& text)
{
    const auto root = SafeXml::parse (text);

    if (root == nullptr || ! root->hasTagName (fileTag))
        return std::nullopt;

    Values values;

    for (const auto* element : root->getChildWithTagNameIterator (valueTag))
    {
        const auto name = element->getStringAttribute (nameAttribute);

        if (name.isEmpty())
            continue;

        const auto* child = element->getFirstChildElement();
        values[name] = child != nullptr ? textOfXmlValue (*child) : element->getStringAttribute (valueAttribute);
    }

    return values;
}

juce::MemoryBlock write (const Values& values)
{
    juce::XmlElement root (fileTag);

    // Back to front with prepends: appending walks the whole child list each time.
    for (auto entry = values.rbegin(); entry != values.rend(); ++entry)
    {
        auto* element = new juce::XmlElement (valueTag);
        element->setAttribute (nameAttribute, XmlCharacters::withDisallowedReplaced (entry->first));
        element->setAttribute (valueAttribute, XmlCharacters::withDisallowedReplaced (entry->second));
        root.prependChildElement (element);
    }

    juce::MemoryOutputStream bytes;
    root.writeTo (bytes, {});
    return bytes.getMemoryBlock();
}

juce::int64 writtenSizeOf (const juce::String& value)
{
    const juce::String name ("v");
    return (juce::int64) write ({ { name, value } }).getSize() - (juce::int64) write ({ { name, {} } }).getSize();
}
} // namespace SettingsFileFormat
