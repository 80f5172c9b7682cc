/*
 * Tests SafeXml::parse against juce::parseXML on well-formed documents and checks that it returns
 * null for malformed input, for any entity declaration, for undeclared entities, and for documents
 * past its depth, attribute or name caps. It also runs the deepest accepted tree through ValueTree
 * conversion on a thread with a small stack. The helpers build nested documents, parse a
 * std::string and measure depth along the first-child chain.
 */
#include "SafeXml.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

namespace
{
// Puts all the opening tags before all the closing ones, so nested ("a", 2) gives "<a><a></a></a>"
// and a depth of 0 gives an empty string.
std::string nested (const std::string& tag, int depth)
{
    std::string open, close;

    for (int i = 0; i < depth; ++i)
    {
        open += "<" + tag + ">";
        close += "</" + tag + ">";
    }

    return open + close;
}

// Passes the bytes and their length rather than a C string, so an empty std::string reaches the
// parser as zero bytes.
std::unique_ptr<juce::XmlElement> parse (const std::string& text)
{
    return SafeXml::parse (text.data(), text.size());
}

// Counts the root as level 1 and follows only the first child at each level, so siblings are never
// visited; for a tree built by nested this equals the depth argument.
int depthOf (const juce::XmlElement& root)
{
    int depth = 1;

    for (auto* element = root.getFirstChildElement(); element != nullptr; element = element->getFirstChildElement())
        ++depth;

    return depth;
}
} // namespace

TEST (SafeXml, ValidDocumentsGiveTheTreeJucesParserGives)
{
    // Between them the documents cover CRLF and bare CR line breaks, a DOCTYPE, predefined and
    // character references, comments, CDATA, processing instructions inside and outside the root,
    // a byte order mark, leading white space and prefixed names.
    const char* const documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<plist version=\"1.0\">\r\n  <dict>\r\n    <key>InputGain</key>\r\n"
        "    <real>4.5</real>\r\n  </dict>\r\n</plist>\r\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n\t<key>A</key>\n\t<real>1</real>\n</dict>\n</plist>\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters PresetName=\"Hall &amp; &lt;More&gt; &quot;x&quot; &#233;&#128512;&#9;&#10;\" "
        "HasPresetBeenModified=\"1\"><PARAM id=\"A\" value=\"2\"/><PARAM id=\"B\" value=\"-3.5\"/></Parameters>",
        "<a>  text &amp; more <!-- a comment --> after<b/>tail &#x41;&#66;</a>",
        "<a><![CDATA[ <raw> & ]]><![CDATA[]]>  <b x='single'>in b</b>\n  \n</a>",
        "<?xml version=\"1.0\"?>\n<!-- before -->\n<?pi before?>\n<a>\n  <?pi inside?>\n  <b/>\n</a>\n<!-- after -->\n",
        "\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xc3\xa9t\xc3\xa9</a>",
        "\n  <?xml version=\"1.0\"?><a ns:x=\"1\"><ns:b/></a>",
        "<a>line one\r\nline two\rline three</a>",
    };

    for (const auto* text : documents)
    {
        const auto ours = SafeXml::parse (text, std::strlen (text));
        const auto juces = juce::parseXML (juce::String::createStringFromData (text, (int) std::strlen (text)));
        ASSERT_NE (juces, nullptr) << text;
        ASSERT_NE (ours, nullptr) << text;
        // The false argument makes attribute order count; the toString comparison on the next line
        // also requires both trees to write back identical text.
        EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false)) << text << "\nours:  " << ours->toString() << "\njuce's: " << juces->toString();
        EXPECT_EQ (ours->toString(), juces->toString()) << text;
    }
}

TEST (SafeXml, RefusesHostileAndMalformedDocuments)
{
    // Each name is printed when its input is not refused, so a failure names the case.
    const std::pair<const char*, std::string> cases[] = {
        { "unterminated character reference (over-read in JUCE's parser)", "<y>&#x" },
        { "self-referencing entity", "<?xml version=\"1.0\"?><!DOCTYPE Parameters [<!ENTITY a \"&a;\">]><Parameters>&a;</Parameters>" },
        { "any declared entity", "<!DOCTYPE a [<!ENTITY b \"1\">]><a>&b;</a>" },
        { "unused entity declaration", "<!DOCTYPE a [<!ENTITY b \"1\">]><a/>" },
        { "external entity", "<!DOCTYPE a [<!ENTITY b SYSTEM \"/etc/passwd\">]><a>&b;</a>" },
        { "parameter entity", "<!DOCTYPE a [<!ENTITY % p SYSTEM \"/etc/passwd\"> %p;]><a/>" },
        { "undeclared entity behind an external DTD", "<!DOCTYPE a SYSTEM \"x.dtd\"><a>&nope;</a>" },
        { "undeclared entity behind an external DTD, in an attribute", "<!DOCTYPE a SYSTEM \"x.dtd\"><a b=\"A&u;B\"/>" },
        { "undeclared entity behind a public DTD, in a plist attribute", "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\"><plist version=\"&u;\"/>" },
        { "undeclared entity behind a parameter entity reference, in an attribute", "<!DOCTYPE a [%p;]><a b=\"&u;\"/>" },
        { "undeclared entity after a predefined one, in an attribute", "<!DOCTYPE a SYSTEM \"x.dtd\"><a b=\"&amp;&#38;&u;\"/>" },
        { "undeclared entity in an attribute default", "<!DOCTYPE a SYSTEM \"x.dtd\" [<!ATTLIST a b CDATA \"&u;\">]><a/>" },
        { "undeclared entity in a fixed attribute value", "<!DOCTYPE a SYSTEM \"x.dtd\" [<!ATTLIST a b CDATA #IMPLIED c CDATA #FIXED '&u;'>]><a/>" },
        { "undeclared entity", "<a>&nope;</a>" },
        { "undeclared entity in an attribute", "<a b=\"&nope;\"/>" },
        { "entity in the wrong case", "<a>&AMP;</a>" },
        { "forbidden character reference", "<a>&#0;</a>" },
        { "nesting past the cap", nested ("a", SafeXml::maximumDepth + 1) },
        { "too many attributes", []
          {
              std::string text ("<a");
              // The loop runs with i from 0 to maximumAttributes inclusive, which writes
              // maximumAttributes + 1 attributes: one over the cap.
              for (int i = 0; i <= SafeXml::maximumAttributes; ++i)
                  text += " x" + std::to_string (i) + "=\"\"";
              return text + "/>";
          }() },
        { "too many different names", []
          {
              std::string text ("<a>");
              // The loop writes maximumNames distinct child tags, b0 up to one below the cap; with
              // the root's "a" that makes maximumNames + 1 different names.
              for (int i = 0; i < SafeXml::maximumNames; ++i)
                  text += "<b" + std::to_string (i) + "/>";
              return text + "</a>";
          }() },
        { "unclosed element", "<a><b></a>" },
        { "truncated", "<plist><dict><key>A</key><real>1" },
        { "junk after the root", "<a/>junk" },
        { "two roots", "<a/><b/>" },
        { "duplicate attribute", "<a x=\"1\" x=\"2\"/>" },
        { "unquoted attribute", "<a x=1/>" },
        { "empty", "" },
        { "only white space", " \n\t" },
        { "not XML", "this is not xml" },
    };

    // A refusal must be a null result, never a partial tree.
    for (const auto& [name, text] : cases)
        EXPECT_EQ (parse (text), nullptr) << name;
}

TEST (SafeXml, PredefinedAndCharacterReferencesReadBehindAnExternalDtd)
{
    // The DOCTYPE names an external DTD and declares attribute defaults, yet no entity; as the
    // expected values show, a character reference that yields "&" stays text, so the "u;" after it
    // is not taken as an entity reference.
    const auto xml = parse ("<!DOCTYPE a SYSTEM \"x.dtd\" [<!ATTLIST a c CDATA \"&lt;\" d CDATA #FIXED 'x&amp;' e CDATA #IMPLIED>]><a b=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#38;u;\">&amp;&#38;u;</a>");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("b"), "&<>\"'AB&u;");
    EXPECT_EQ (xml->getAllSubText(), "&&u;");
}

TEST (SafeXml, TextAfterAProcessingInstructionReads)
{
    // This well-formed document sent JUCE's parser into an endless loop.
    const auto xml = parse ("<plist><dict><?x?>a</dict></plist>");
    // This is an assertion, so a null result stops here before the dereference on the next line.
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getFirstChildElement()->getAllSubText(), "a");
}

TEST (SafeXml, DepthIsCappedAndTheDeepestTreeIsSafeOnASmallStack)
{
    // 200,000 levels overflowed the stack in JUCE's parser; here they are refused.
    EXPECT_EQ (parse (nested ("a", 200000)), nullptr);

    // The deepest accepted tree goes through every recursive walk it meets
    // (JUCE's writer, ValueTree conversion both ways, destruction) on a thread
    // with a quarter of the 1 MB stack that Windows gives its threads.
    struct DeepTreeThread : public juce::Thread
    {
        // The second argument sets the stack size to 256 * 1024 = 262,144 bytes.
        DeepTreeThread() : juce::Thread ("deep tree", 256 * 1024) {}

        void run() override
        {
            // The parse, the depth count, the ValueTree conversions and the destruction of xml and
            // tree at the end of run all use this thread's stack.
            auto xml = parse (nested ("Parameters", SafeXml::maximumDepth));
            // A refused document leaves depth at 0, which the check of depth after the thread
            // exits then reports.
            depth = xml != nullptr ? depthOf (*xml) : 0;

            if (xml != nullptr)
            {
                const auto tree = juce::ValueTree::fromXml (*xml);
                // A written length above zero shows that the writer finished walking the whole
                // tree.
                written = tree.createXml()->toString().length();
            }
        }

        // These fields are read only after waitForThreadToExit has returned, so the thread is no
        // longer writing them.
        int depth = 0;
        int written = 0;
    } thread;

    ASSERT_TRUE (thread.startThread());
    // The wait is capped at 60000 ms; if the thread has not exited by then, the assertion stops
    // the test before the fields are read.
    ASSERT_TRUE (thread.waitForThreadToExit (60000));
    EXPECT_EQ (thread.depth, SafeXml::maximumDepth);
    EXPECT_GT (thread.written, 0);
}
