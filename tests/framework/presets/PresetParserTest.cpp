/*
 * Tests the preset parser: the exact text it writes, how it reads property-list text back into a
 * parameter state, and how it reads pack information. Also tests the number text that the parser
 * uses for both directions, and the size-capped file reader. Most tests read with ParserFixture,
 * which passes the fake processor's current state as the defaults and its parameter list as the
 * schema. A written text is then checked as a string, read back, or loaded into the processor. Bad
 * input is expected to fall back to the defaults rather than fail, and one test has an external
 * Python plistlib check the written XML when it is available.
 */
#include "PresetParser.h"
#include "PlistNumberText.h"
#include "PresetFileText.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace
{
// Wraps dictionary entries in a full property-list header, XML declaration and DOCTYPE included,
// so the reader is fed the form a system-written file has rather than the form the parser writes.
juce::String applePlist (const juce::String& dictionaryBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n"
           + dictionaryBody + "</dict>\n</plist>\n";
}

juce::String stateValue (const juce::ValueTree& state, const juce::String& parameterID)
{
    // An id with no child gives an invalid tree, whose property is a void var, so the result is
    // then an empty string rather than a failure.
    return state.getChildWithProperty ("id", parameterID).getProperty ("value").toString();
}

struct ParserFixture : public ::testing::Test
{
    ParsedPreset readText (const juce::String& text)
    {
        // The processor's own copied state serves as the defaults, so any key a text leaves out or
        // gets wrong reads back as the processor's current value.
        return parser.readText (processor.parameters.copyState(), text, &processor.parameterList);
    }

    FakePresetProcessor processor;
    PresetParser parser;
};

/** A list with a linked parameter and a stepped text parameter, which the reverb does not have. */
class SteppedAndLinkedList : public ParameterList
{
public:
    SteppedAndLinkedList()
    {
        // byIndex is sized for the two indices, 0 and 1, that the addParameter calls below use.
        byIndex.resize (2, nullptr);
        auto linked = makeParameterSpec (0.0f, 2.0f, ParameterUnit::plain);
        // The link names stand for the values by position: Sine is 0, Saw is 1 and Square is 2,
        // over the 0 to 2 range.
        linked.links = std::make_shared<ParameterLinks> (ParameterLinks { { "Sine", nullptr }, { "Saw", nullptr }, { "Square", nullptr } });
        addParameter (0, "Shape", linked, 0.0f);
        addParameter (1, "Steps", makeParameterSpec (1.0f, 8.0f, ParameterUnit::integer, { 0x20 }), 1.0f);
    }

    std::vector<std::int64_t> getIndexList() override { return {}; }
};

/** Switches the process's number formatting to a locale with a decimal comma where the system
    has one, and back when it goes. */
struct DecimalCommaLocale
{
    DecimalCommaLocale()
    {
        // The returned name is copied into the std::string at once, because the C library may
        // overwrite that buffer on the next setlocale call.
        const auto* previous = std::setlocale (LC_NUMERIC, nullptr);
        saved = previous != nullptr ? previous : "C";

        // The list tries two locales that use a decimal comma and then falls back to "C", so the
        // tests still run on systems that have neither; the loop stops at the first one accepted.
        for (const auto* name : { "de_DE.UTF-8", "fr_FR.UTF-8", "C" })
            if (std::setlocale (LC_NUMERIC, name) != nullptr)
                break;
    }

    // Restores the saved locale, so a failing expectation cannot leave later tests in another
    // process locale.
    ~DecimalCommaLocale() { std::setlocale (LC_NUMERIC, saved.c_str()); }

    std::string saved;
};

// Builds a tree with the same shape as the parameter state: one PARAM child per pair, holding id
// and a double value, in the order given.
juce::ValueTree stateFor (std::initializer_list<std::pair<const char*, double>> values)
{
    juce::ValueTree state ("Parameters");

    for (const auto& [identifier, value] : values)
        state.appendChild (juce::ValueTree ("PARAM", { { "id", identifier }, { "value", value } }), nullptr);

    return state;
}
} // namespace

TEST (PlistNumberText, FormatsSixSignificantDigitsInTheClassicLocale)
{
    // The expected texts follow six significant digits in the style of %g. For example, 123456.7
    // rounds to 123457, and 1000000 needs a seventh digit, so it becomes 1e+06.
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "0" },
        { 20.0015f, "20.0015" },
        { 16018.0f, "16018" },
        { -6.0f, "-6" },
        { 1000000.0f, "1e+06" },
        { 0.000015f, "1.5e-05" },
        { 0.1f, "0.1" },
        { -90.0f, "-90" },
        { 3.2f, "3.2" },
        { 3.6f, "3.6" },
        { 123456.7f, "123457" },
    };

    // Whatever the process locale, the decimal point stays a point.
    const DecimalCommaLocale locale;

    for (const auto& [value, expected] : cases)
        EXPECT_EQ (PlistNumberText::format (value), expected) << value;
}

TEST (PlistNumberText, ParsesOnlyWholeFiniteNumbers)
{
    // "-0" parses to negative zero, which compares equal to 0.0. The value with surrounding spaces
    // shows that outer whitespace is allowed.
    const std::pair<const char*, double> numbers[] = {
        { " 3.5999999046325684 ", 3.5999999046325684 },
        { "-100.0", -100.0 },
        { "+2", 2.0 },
        { "1e+06", 1.0e6 },
        { "2.5E-3", 0.0025 },
        { ".5", 0.5 },
        { "-0", 0.0 },
    };

    // Whatever the process locale, the decimal point is a point and a comma is no number.
    const DecimalCommaLocale locale;

    for (const auto& [text, expected] : numbers)
        EXPECT_EQ (PlistNumberText::parse (text), expected) << text;

    // Each of these is refused: signs without digits, a bare exponent, hexadecimal, a decimal
    // comma, NaN and infinity, and exponents that overflow a double, such as 1e999.
    for (const auto* text : { "", "  ", "abc", "4.5x", "1.2.3", "e5", "+-5", "-+5", "++5", "+", "-", ".", "1e", "0x10", "1,5",
                              "nan", "-nan", "inf", "-inf", "infinity", "1e999", "1e9999999999", "-1e9999999999", "--1", "1 2" })
        EXPECT_FALSE (PlistNumberText::parse (text).has_value()) << text;
}

TEST_F (ParserFixture, WritesTheExactFileText)
{
    processor.setValue ("InputGain", 4.5f);
    // An empty category list must leave out the Categories key entirely, as the check further down
    // confirms.
    const auto text = parser.writeText (processor.getState(), &processor.parameterList, {});

    // The written form uses CRLF line endings, a blank line after the declaration, two-space
    // indentation and no DOCTYPE.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<plist version=\"1.0\">\r\n  <dict>\r\n"
                                  "    <key>DuckingAttack</key>\r\n    <real>20</real>\r\n"));
    EXPECT_TRUE (text.contains ("\r\n    <key>InputGain</key>\r\n    <real>4.5</real>\r\n"));
    EXPECT_TRUE (text.contains ("\r\n    <key>ReverbTime</key>\r\n    <real>3.2</real>\r\n"));
    EXPECT_TRUE (text.endsWith ("    <real>1</real>\r\n  </dict>\r\n</plist>\r\n"));
    EXPECT_FALSE (text.contains ("Categories"));
    EXPECT_FALSE (text.contains ("DOCTYPE"));
    // Once every CRLF is removed, no bare line feed may remain.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    // Splitting on line feeds counts 4 header lines, 2 lines for each of the 17 parameters, and 3
    // more at the end.
    EXPECT_EQ (juce::StringArray::fromTokens (text, "\n", "").size(), 4 + 2 * 17 + 3);
}

TEST_F (ParserFixture, WritesCategoriesFirstInLowerCase)
{
    const auto text = parser.writeText (processor.getState(), &processor.parameterList, { "Ambient", "Pad" });

    EXPECT_TRUE (text.contains ("  <dict>\r\n    <key>Categories</key>\r\n    <array>\r\n      <string>ambient</string>\r\n"
                                "      <string>pad</string>\r\n    </array>\r\n    <key>DuckingAttack</key>"));

    // Categories are written lower-cased, so reading them back gives "ambient" and "pad", not the
    // names as passed in.
    EXPECT_EQ (PresetParser::readCategoriesFromText (text), (std::vector<juce::String> { "ambient", "pad" }));
}

TEST_F (ParserFixture, ReadsAppleStyleAndOwnFormatToTheSameValues)
{
    const auto appleText = applePlist ("\t<key>RoomSize</key>\n\t<real>47.5</real>\n"
                                       "\t<key>ReverbTime</key>\n\t<real>3.5999999046325684</real>\n"
                                       "\t<key>Freeze</key>\n\t<integer>1</integer>\n");

    // This is a round trip: the header-wrapped text is read, the state is loaded into the
    // processor, written in the parser's own format, and read again. HFDamp is absent from the
    // input, so both reads must keep the same default for it.
    auto parsed = readText (appleText);
    processor.setState (parsed.state);
    const auto written = parser.writeText (processor.getState(), &processor.parameterList, {});
    const auto reread = readText (written);

    for (const auto* identifier : { "RoomSize", "ReverbTime", "Freeze", "HFDamp" })
        EXPECT_FLOAT_EQ ((float) stateValue (parsed.state, identifier).getDoubleValue(),
                         (float) stateValue (reread.state, identifier).getDoubleValue())
            << identifier;

    // The file's 3.5999999046325684 becomes the float 3.6, and six significant digits write that
    // float as "3.6".
    EXPECT_FLOAT_EQ (processor.getValue ("ReverbTime"), 3.6f);
    EXPECT_FLOAT_EQ (processor.getValue ("Freeze"), 1.0f);
    EXPECT_TRUE (written.contains ("<real>3.6</real>"));
}

TEST_F (ParserFixture, ReadsValuesAsNumbersAndIgnoresWhatItDoesNotKnow)
{
    const auto parsed = readText (applePlist ("\t<key>Unknown</key>\n\t<real>5</real>\n"
                                              "\t<key>InputGain</key>\n\t<real>4.5</real>\n"
                                              "\t<key>PreDelay</key>\n\t<true/>\n"
                                              "\t<real>7</real>\n"
                                              "\t<key>RoomSize</key>\n\t<string>big</string>\n"
                                              "\t<key>EffectDryWet</key>\n\t<real>80</real>\n"));

    EXPECT_EQ (stateValue (parsed.state, "InputGain"), "4.5");
    // Values are stored as numbers, not as the file's text, so 80 reads back in the var's double
    // form "80.0".
    EXPECT_EQ (stateValue (parsed.state, "EffectDryWet"), "80.0");
    // A string where a number belongs leaves RoomSize at the processor's default.
    EXPECT_EQ (stateValue (parsed.state, "RoomSize"), stateValue (processor.getState(), "RoomSize"));
    // A value after a non-value element still belongs to the last key.
    EXPECT_EQ (stateValue (parsed.state, "PreDelay"), "7.0");
    // A key outside the parameter list adds no child to the state.
    EXPECT_FALSE (parsed.state.getChildWithProperty ("id", "Unknown").isValid());
}

TEST_F (ParserFixture, NumbersAreReadAndWrittenByThePresetReaderAlone)
{
    // JUCE's own number reader reads "0e400" as inf and overflows on the huge exponent.
    const auto parsed = readText (applePlist ("<key>PreDelay</key><real>0e400</real>"
                                              "<key>InputFilterType</key><real>0E20000000000</real>"));
    // Both exponents are read by the preset reader as zero, and the result is stored as a double
    // rather than as text.
    const auto preDelay = parsed.state.getChildWithProperty ("id", "PreDelay").getProperty ("value");
    EXPECT_TRUE (preDelay.isDouble());
    EXPECT_EQ ((double) preDelay, 0.0);
    EXPECT_EQ ((double) parsed.state.getChildWithProperty ("id", "InputFilterType").getProperty ("value"), 0.0);
    EXPECT_TRUE (parser.writeText (parsed.state, &processor.parameterList, {}).contains ("<key>PreDelay</key>\r\n    <real>0</real>"));

    // A tree that holds text (as one made from XML does) is written as that reader reads it:
    // a text it refuses leaves its key out, a number beyond what a file holds is clamped.
    auto state = stateFor ({ { "PreDelay", 0.0 }, { "RoomSize", 0.0 }, { "HFDamp", 1.0e300 } });
    // Setting these values as strings mimics a tree made from XML. "0e400" is accepted as 0, while
    // "1e999" is refused, so RoomSize is left out of the written text.
    state.getChildWithProperty ("id", "PreDelay").setProperty ("value", "0e400", nullptr);
    state.getChildWithProperty ("id", "RoomSize").setProperty ("value", "1e999", nullptr);
    const auto text = parser.writeText (state, &processor.parameterList, {});
    EXPECT_TRUE (text.contains ("<key>PreDelay</key>\r\n    <real>0</real>")) << text;
    EXPECT_FALSE (text.contains ("RoomSize")) << text;
    // 1e300 is beyond a float's range, so it is clamped to the largest float, which six
    // significant digits write as 3.40282e+38.
    EXPECT_TRUE (text.contains ("<key>HFDamp</key>\r\n    <real>3.40282e+38</real>")) << text;
}

// A ValueTree keeps a value within double precision's epsilon of the new one: a file's -0 or
// 1e-20 over a default of 0 is still the file's value, and writes as the file has it (a preset
// read back must write the same text again).
TEST_F (ParserFixture, ANumberWithinDoublePrecisionOfTheDefaultIsKeptAsTheFileHasIt)
{
    for (const auto* number : { "-0", "1e-20", "-1e-30" })
    {
        // Each number is read over a default of 0 and written again; the test expects the text to
        // match the original exactly, sign and exponent included.
        const auto parsed = readText (applePlist (juce::String ("<key>InputFilterGain</key><real>") + number + "</real>"));
        const auto text = parser.writeText (parsed.state, &processor.parameterList, {});
        EXPECT_TRUE (text.contains (juce::String ("<key>InputFilterGain</key>\r\n    <real>") + number + "</real>")) << text;
    }
}

TEST_F (ParserFixture, TextThatXmlCannotHoldIsWrittenAsTheReplacementCharacter)
{
    // Character 1 and U+FFFE cannot appear in XML text, so each must come back as U+FFFD, after
    // the rest of the category has been lower-cased.
    const auto category = "Pad" + juce::String::charToString (1) + juce::String::charToString (0xfffe);
    const auto text = parser.writeText (processor.getState(), &processor.parameterList, { category });
    EXPECT_EQ (PresetParser::readCategoriesFromText (text),
               (std::vector<juce::String> { "pad" + juce::String::charToString (0xfffd) + juce::String::charToString (0xfffd) }));
}

TEST_F (ParserFixture, BadFilesLoadAsTheDefaultStateWithoutFollowingAnything)
{
    // A file the DTD would pull in: its content must never reach the preset.
    const auto secret = juce::File::createTempFile ("dtd");
    // The temporary file holds an entity definition; none of its content may reach any parameter.
    writeTextFile (secret, "<!ENTITY leak \"66\">");
    const auto defaults = processor.getState();

    // The cases are: empty text, text that is not XML, a truncated document, a plist with no dict,
    // a dict whose values are all empty or unusable, an external DTD, an external parameter
    // entity, a self-referencing entity, and an unfinished DOCTYPE.
    const juce::String cases[] = {
        "",
        "not xml at all",
        "<?xml version=\"1.0\"?><plist><dict><key>InputGain</key><real>4.5",
        "<plist/>",
        applePlist ("\t<key>InputGain</key>\n\t<real></real>\n\t<key>RoomSize</key>\n\t<real>nan</real>\n"
                    "\t<key>PreDelay</key>\n\t<real>inf</real>\n\t<key>HFDamp</key>\n\t<real>1e999</real>\n\t<key/>\n\t<real/>\n"),
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"" + secret.getFullPathName() + "\">\n"
                                                                                          "<plist><dict><key>InputGain</key><real>&leak;</real></dict></plist>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY % ext SYSTEM \"" + secret.getFullPathName() + "\"> %ext;]>\n"
                                                                                                          "<plist><dict><key>RoomSize</key><real>&leak;</real></dict></plist>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY a \"&a;&a;\"> <!ENTITY b \"1\">]>\n"
        "<plist><dict><key>RoomSize</key><real>&a;</real><key>PreDelay</key><real>&b;</real></dict></plist>",
        "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [\n<!ENTITY unfinished \"oops\">\n<plist><dict><key>RoomSize</key><real>9</real></dict></plist>",
    };

    for (const auto& text : cases)
    {
        const auto parsed = readText (text);

        // Every parameter of each parsed state is compared with the default captured before any
        // read.
        for (const auto& child : defaults)
        {
            const auto identifier = child.getProperty ("id").toString();
            EXPECT_EQ (stateValue (parsed.state, identifier).getDoubleValue(), (double) child.getProperty ("value"))
                << identifier << " in: " << text;
        }
    }

    secret.deleteFile();
}

TEST (PresetFileText, ReadsFilesWithASizeCap)
{
    PresetSandbox sandbox;
    const auto small = sandbox.getDocuments().getChildFile ("small.rbprs");
    const auto large = sandbox.getDocuments().getChildFile ("large.rbprs");
    writeTextFile (small, "<plist/>");
    // The large file is one byte over maximumSize, so readFile must give empty text instead of a
    // cut-off prefix.
    writeTextFile (large, juce::String::repeatedString ("x", (int) PresetFileText::maximumSize + 1));

    EXPECT_EQ (PresetFileText::readFile (small), "<plist/>");
    EXPECT_EQ (PresetFileText::readFile (large), "");
    // A directory and a missing file also read as empty text.
    EXPECT_EQ (PresetFileText::readFile (sandbox.getDocuments()), "");
    EXPECT_EQ (PresetFileText::readFile (sandbox.getDocuments().getChildFile ("missing")), "");

    const char invalidUtf8[] = { '<', 'p', '>', (char) 0xf0, (char) 0x28 };
    juce::MemoryInputStream notText (invalidUtf8, sizeof (invalidUtf8), false);
    // Bytes that are not valid UTF-8 make readStream give empty text rather than a partly decoded
    // string.
    EXPECT_EQ (PresetFileText::readStream (notText), "");

    juce::MemoryBlock largeBytes;
    ASSERT_TRUE (large.loadFileAsData (largeBytes));
    // The stream reader applies the same size cap as the file reader.
    juce::MemoryInputStream tooLong (largeBytes, false);
    EXPECT_EQ (PresetFileText::readStream (tooLong), "");
}

TEST (PresetParserLinks, NamedLinksAndSteppedTextsReadAndWriteAsStrings)
{
    SteppedAndLinkedList list;
    PresetParser parser;
    const auto defaults = stateFor ({ { "Shape", 0.0 }, { "Steps", 1.0 } });

    const auto parsed = parser.readText (defaults,
                                         applePlist ("<key>Shape</key><string>Square</string><key>Steps</key><string>5</string>"),
                                         &list);
    // "Square" is matched by name and stored as its index, 2, while the stepped text "5" is stored
    // as the number 5.
    EXPECT_EQ (stateValue (parsed.state, "Shape"), "2.0");
    EXPECT_EQ (stateValue (parsed.state, "Steps"), "5.0");

    // An unknown link name changes nothing; an unknown step falls back to 0.
    const auto unknown = parser.readText (defaults,
                                          applePlist ("<key>Shape</key><string>Noise</string><key>Steps</key><string>99</string>"),
                                          &list);
    // "Noise" matches no link name, so the default 0 is kept. "99" matches no step, so the value
    // becomes 0 rather than the default of 1.
    EXPECT_EQ (stateValue (unknown.state, "Shape"), "0.0");
    EXPECT_EQ (stateValue (unknown.state, "Steps"), "0.0");

    // A stored index outside the link list is clamped, never used as is.
    const auto text = parser.writeText (stateFor ({ { "Shape", 7.0 }, { "Steps", 3.0 } }), &list, {});
    // The stored 7 is clamped to the last link index, 2, so the value is written as the name
    // "Square".
    EXPECT_TRUE (text.contains ("<key>Shape</key>\r\n    <string>Square</string>"));
    EXPECT_TRUE (text.contains ("<key>Steps</key>\r\n    <string>3</string>"));
}

TEST (PresetParserPackInfo, ReadsThePackDescription)
{
    PresetParser parser;
    const auto read = [&parser] (const juce::String& text)
    { return parser.readPackInfoText (text); };

    const auto info = read (applePlist ("<key>PackDescription_desktop</key><string>Desktop text</string>"
                                        "<key>PackDescription</key><string>Plain text</string>"
                                        "<key>PackName</key><string>Deep Space</string>"
                                        "<key>WebURL</key><string>https://example.com/deep</string>"
                                        "<key>PackageURL</key><string>https://example.com/deep.zip</string>"
                                        "<key>TavrixPack</key><true/>"));
    // directoryType is 3 both here and for empty text, and this test checks no other value.
    EXPECT_EQ (info.directoryType, 3);
    EXPECT_EQ (info.name, "Deep Space");
    // When both description keys are present, the one with the _desktop suffix wins over the plain
    // one.
    EXPECT_EQ (info.description, "Desktop text");
    EXPECT_EQ (info.webAddress.toString (false), "https://example.com/deep");
    EXPECT_EQ (info.packageAddress.toString (false), "https://example.com/deep.zip");
    EXPECT_TRUE (info.isPack);

    const auto plain = read (applePlist ("<key>PackDescription</key><string>Plain text</string>"));
    EXPECT_EQ (plain.description, "Plain text");
    // Without the pack key set to true, isPack stays false, as it also does for text that is not
    // XML.
    EXPECT_FALSE (plain.isPack);
    EXPECT_EQ (read ("").directoryType, 3);
    EXPECT_FALSE (read ("garbage").isPack);
}

TEST_F (ParserFixture, WrittenFilesAreValidPropertyLists)
{
#ifdef TAVRIX_PYTHON3
    const juce::File python (TAVRIX_PYTHON3);

    if (! python.existsAsFile())
        GTEST_SKIP() << "python3 not available";

    PresetSandbox sandbox;
    // These two values test digits that a float-to-text round trip could lose: 16018 and 20.0015
    // must survive the external parse exactly.
    processor.setValue ("HFDamp", 16018.0f);
    processor.setValue ("InputFilterFrequency", 20.0015f);
    const auto presetFile = sandbox.getDocuments().getChildFile ("check.rbprs");
    writeTextFile (presetFile, {});
    // The element tree from parser.write is saved with XmlElement::writeTo, not writeText, so this
    // test checks the tree itself as a property list.
    const std::unique_ptr<juce::XmlElement> xml (parser.write (processor.getState(), &processor.parameterList, { "Ambient", "Pad" }));
    ASSERT_TRUE (xml->writeTo (presetFile, {}));

    const auto script = "import plistlib,sys\n"
                        "d=plistlib.load(open(sys.argv[1],'rb'))\n"
                        "print(d['Categories'], d['HFDamp'], d['InputFilterFrequency'], d['ReverbTime'], len(d))\n";
    juce::ChildProcess child;
    ASSERT_TRUE (child.start (juce::StringArray { python.getFullPathName(), "-c", script, presetFile.getFullPathName() }));
    const auto output = child.readAllProcessOutput().trim();
    // 18 entries means Categories plus the 17 parameters.
    EXPECT_EQ (output, "['ambient', 'pad'] 16018.0 20.0015 3.2 18");
#else
    GTEST_SKIP() << "python3 not available";
#endif
}
