#include "SafeXml.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace SafeXml
{
namespace
{
    /** Builds the tree from expat's events. Children are collected per open
        element and linked when it closes, front to back with O(1) prepends,
        because appending to a juce::XmlElement walks its whole child list. */
    class TreeBuilder
    {
    public:
        TreeBuilder (XML_Parser p, const char* documentToUse, size_t documentSize)
            : parser (p), document (documentToUse), documentBytes (documentSize)
        {
        }

        std::unique_ptr<juce::XmlElement> takeRoot() { return failed ? nullptr : std::move (root); }

        void refuse()
        {
            if (! failed)
                XML_StopParser (parser, XML_FALSE);

            failed = true;
        }

        void startElement (const XML_Char* name, const XML_Char** attributes)
        {
            if (failed)
                return;

            if ((int) open.size() >= maximumDepth)
                return refuse();

            // Only the attributes written in the document: defaults that a DTD
            // declares are left out, as JUCE's parser never applied them.
            const auto specified = XML_GetSpecifiedAttributeCount (parser);

            if (specified < 0 || specified / 2 > maximumAttributes)
                return refuse();

            for (int i = 0; i < specified; i += 2)
                if (! isKnownName (attributes[i]))
                    return refuse();

            if (! isKnownName (name))
                return refuse();

            const auto startTag = rawTextFromCurrentEvent();

            if (startTag.empty() || refersToUndeclaredEntity (startTag))
                return refuse();

            flushText();
            auto element = std::make_unique<juce::XmlElement> (juce::String::fromUTF8 (name));

            for (int i = 0; i + 1 < specified; i += 2)
                element->setAttribute (juce::Identifier (juce::String::fromUTF8 (attributes[i])),
                                       juce::String::fromUTF8 (attributes[i + 1]));

            open.push_back ({ std::move (element), {} });
        }

        void endElement()
        {
            if (failed || open.empty())
                return;

            flushText();
            auto closed = std::move (open.back());
            open.pop_back();

            for (auto child = closed.children.rbegin(); child != closed.children.rend(); ++child)
                closed.element->prependChildElement (child->release());

            if (open.empty())
                root = std::move (closed.element);
            else
                open.back().children.push_back (std::move (closed.element));
        }

        void characters (const XML_Char* data, int length)
        {
            if (! failed)
                text.append (data, (size_t) length);
        }

        void startCdata()
        {
            flushText();
        }

        /** A CDATA section is a text element of its own, even when empty. */
        void endCdata()
        {
            if (failed || open.empty())
                return;

            open.back().children.push_back (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (juce::String::fromUTF8 (text.data(), (int) text.size()))));
            text.clear();
        }

        /** Text ends at elements, CDATA sections and processing instructions,
            not at comments; text that is only whitespace is dropped. */
        void flushText()
        {
            if (failed || text.empty() || open.empty())
                return text.clear();

            const auto content = juce::String::fromUTF8 (text.data(), (int) text.size());
            text.clear();

            if (content.containsNonWhitespaceChars())
                open.back().children.push_back (std::unique_ptr<juce::XmlElement> (juce::XmlElement::createTextElement (content)));
        }

        /** A default value that names an undeclared entity: defaults are
            never applied, but the rule holds wherever a reference stands.
            Expat reports the declaration with an empty event at the value's
            opening quote. */
        void attributeDeclaration (const XML_Char* defaultValue)
        {
            if (failed || defaultValue == nullptr)
                return;

            auto literal = rawTextFromCurrentEvent();

            if (literal.empty() || (literal.front() != '"' && literal.front() != '\''))
                return refuse();

            literal = literal.substr (0, literal.find (literal.front(), 1));

            if (refersToUndeclaredEntity (literal))
                refuse();
        }

    private:
        /** The raw bytes of the current event; for an event without a
            length (a declaration), the document from the event on. */
        std::string_view rawTextFromCurrentEvent() const
        {
            const auto start = XML_GetCurrentByteIndex (parser);
            const auto length = XML_GetCurrentByteCount (parser);

            if (start < 0 || length < 0 || (size_t) start + (size_t) length > documentBytes)
                return {};

            const std::string_view rest (document + start, documentBytes - (size_t) start);
            return length > 0 ? rest.substr (0, (size_t) length) : rest;
        }

        /** After a DOCTYPE with an external subset, expat drops a reference
            to an undeclared entity inside an attribute value without a word
            (it might be declared in the subset it never reads), and only
            reports those in text. Declared entities are refused, so any
            reference in raw markup (a start tag or a default value, where
            '&' only ever starts one) other than a character reference or one
            of the five predefined entities is such a one. */
        static bool refersToUndeclaredEntity (std::string_view raw)
        {
            for (auto ampersand = raw.find ('&'); ampersand != std::string_view::npos; ampersand = raw.find ('&', ampersand + 1))
            {
                const auto rest = raw.substr (ampersand + 1);

                if (rest.empty() || rest.front() == '#')
                    continue;

                const auto name = rest.substr (0, rest.find (';'));

                if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos")
                    return true;
            }

            return false;
        }

        /** Records the name; false once there are too many different ones. */
        bool isKnownName (const XML_Char* name)
        {
            names.insert (name);
            return (int) names.size() <= maximumNames;
        }

        struct OpenElement
        {
            std::unique_ptr<juce::XmlElement> element;
            std::vector<std::unique_ptr<juce::XmlElement>> children;
        };

        XML_Parser parser;
        const char* document;
        size_t documentBytes;
        std::vector<OpenElement> open;
        std::unique_ptr<juce::XmlElement> root;
        std::string text;
        std::unordered_set<std::string> names;
        bool failed = false;
    };

    /** Runs one event on the builder. Nothing may unwind through expat's C
        frames: an exception (an allocation that failed) stops the parser and
        refuses the document. */
    template <typename Event>
    void handle (void* userData, Event&& event) noexcept
    {
        auto& builder = *static_cast<TreeBuilder*> (userData);

        try
        {
            event (builder);
        }
        catch (...)
        {
            builder.refuse();
        }
    }

    void XMLCALL onStartElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        handle (userData, [&] (TreeBuilder& b) { b.startElement (name, attributes); });
    }

    void XMLCALL onEndElement (void* userData, const XML_Char*)
    {
        handle (userData, [] (TreeBuilder& b) { b.endElement(); });
    }

    void XMLCALL onCharacters (void* userData, const XML_Char* data, int length)
    {
        handle (userData, [&] (TreeBuilder& b) { b.characters (data, length); });
    }

    void XMLCALL onStartCdata (void* userData)
    {
        handle (userData, [] (TreeBuilder& b) { b.startCdata(); });
    }

    void XMLCALL onEndCdata (void* userData)
    {
        handle (userData, [] (TreeBuilder& b) { b.endCdata(); });
    }

    void XMLCALL onProcessingInstruction (void* userData, const XML_Char*, const XML_Char*)
    {
        handle (userData, [] (TreeBuilder& b) { b.flushText(); });
    }

    /** Entity declarations are how documents expand without bound or reach
        for outside files: a document that has one is refused. */
    void XMLCALL onEntityDeclaration (void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*)
    {
        handle (userData, [] (TreeBuilder& b) { b.refuse(); });
    }

    /** A reference to an entity that was never declared, in text. */
    void XMLCALL onSkippedEntity (void* userData, const XML_Char*, int)
    {
        handle (userData, [] (TreeBuilder& b) { b.refuse(); });
    }

    void XMLCALL onAttributeDeclaration (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char* defaultValue, int)
    {
        handle (userData, [&] (TreeBuilder& b) { b.attributeDeclaration (defaultValue); });
    }

    struct ParserDeleter
    {
        void operator() (XML_Parser parser) const { XML_ParserFree (parser); }
    };

    bool isXmlWhitespace (char c)
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }
} // namespace

std::unique_ptr<juce::XmlElement> parse (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr)
        return nullptr;

    // A byte order mark and white space before the declaration are accepted,
    // as they always were; expat alone would refuse the latter.
    if (numBytes >= 3 && std::memcmp (utf8, "\xef\xbb\xbf", 3) == 0)
    {
        utf8 += 3;
        numBytes -= 3;
    }

    while (numBytes > 0 && isXmlWhitespace (*utf8))
    {
        ++utf8;
        --numBytes;
    }

    if (numBytes == 0 || numBytes > (size_t) INT_MAX)
        return nullptr;

    // The encoding is given, so a declaration naming another one is not followed.
    const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser (XML_ParserCreate ("UTF-8"));

    if (parser == nullptr)
        return nullptr;

    TreeBuilder builder (parser.get(), utf8, numBytes);
    XML_SetUserData (parser.get(), &builder);
    XML_SetElementHandler (parser.get(), onStartElement, onEndElement);
    XML_SetCharacterDataHandler (parser.get(), onCharacters);
    XML_SetCdataSectionHandler (parser.get(), onStartCdata, onEndCdata);
    XML_SetProcessingInstructionHandler (parser.get(), onProcessingInstruction);
    XML_SetEntityDeclHandler (parser.get(), onEntityDeclaration);
    XML_SetSkippedEntityHandler (parser.get(), onSkippedEntity);
    XML_SetAttlistDeclHandler (parser.get(), onAttributeDeclaration);
    XML_SetParamEntityParsing (parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    if (XML_Parse (parser.get(), utf8, (int) numBytes, XML_TRUE) != XML_STATUS_OK)
        return nullptr;

    return builder.takeRoot();
}

std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
{
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace SafeXml
