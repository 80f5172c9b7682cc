/*
 * Tests characters against the XML 1.0 allowed ranges, in a String, in raw UTF-8 or in every
 * attribute of an element tree. The String overload decodes through the UTF-8 one. The replacing
 * functions rebuild text with U+FFFD in place of each disallowed character. Both tree functions
 * walk the tree with forEachElement, which uses an explicit stack instead of recursion.
 */
#include "XmlCharacters.h"

#include <vector>

namespace
{
constexpr juce::juce_wchar replacementCharacter = 0xfffd;

/** Calls visit (element) for every element of the tree, the root first,
    without recursing (a tree read by SafeXml may be deep). Stops when visit
    returns false; returns false then. */
template <typename Element, typename Visitor>
bool forEachElement (Element& root, Visitor&& visit)
{
    // Children go on the stack in order, so the last child is visited first. The callers need
    // every element, not document order.
    std::vector<Element*> pending { &root };

    while (! pending.empty())
    {
        auto* element = pending.back();
        pending.pop_back();

        if (! visit (*element))
            return false;

        for (auto* child : element->getChildIterator())
            pending.push_back (child);
    }

    return true;
}
} // namespace

namespace XmlCharacters
{
bool isAllowed (juce::juce_wchar character) noexcept
{
    const auto c = (juce::uint32) character;
    // Excluded: controls below 0x20 other than tab, LF and CR, the surrogates U+D800-U+DFFF,
    // U+FFFE, U+FFFF, and everything above U+10FFFF. For example 0x1 and 0xfffe fail.
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
           || (c >= 0x10000 && c <= 0x10ffff);
}

bool areAllAllowed (const juce::String& text) noexcept
{
    return areAllAllowed (text.toUTF8());
}

bool areAllAllowed (juce::CharPointer_UTF8 text) noexcept
{
    // getAndAdvance yields 0 at the terminator, which ends the loop.
    while (const auto character = text.getAndAdvance())
        if (! isAllowed (character))
            return false;

    return true;
}

bool areAllAllowed (const juce::XmlElement& root)
{
    // A text element holds its text as an attribute too.
    return forEachElement (root, [] (const juce::XmlElement& element)
                           {
        for (int i = 0; i < element.getNumAttributes(); ++i)
            if (! areAllAllowed (element.getAttributeValue (i)))
                return false;

        return true; });
}

juce::String withDisallowedReplaced (const juce::String& text)
{
    // Most text needs no change and is returned without building a new string.
    if (areAllAllowed (text))
        return text;

    juce::String result;
    // Small headroom: each U+FFFD takes three UTF-8 bytes, where a control character it replaces
    // takes one.
    result.preallocateBytes (text.getNumBytesAsUTF8() + 8);

    for (auto character : text)
        result << juce::String::charToString (isAllowed (character) ? character : replacementCharacter);

    return result;
}

void replaceDisallowed (juce::XmlElement& root)
{
    forEachElement (root, [] (juce::XmlElement& element)
                    {
        for (int i = 0; i < element.getNumAttributes(); ++i)
            element.setAttribute (element.getAttributeName (i), withDisallowedReplaced (element.getAttributeValue (i)));

        return true; });
}
} // namespace XmlCharacters
