/*
 * Tests how the reverb processor saves and restores its state for a host: the parameters the host
 * sees, the layout of the saved blob, round trips, and how malformed, oversized, hostile or
 * duplicated input is refused or cleaned. Blobs are built with the fixture's blobOf, or written
 * byte by byte where JUCE's parser cannot take them, and are read back through xmlOf or StateBlob.
 * Most checks compare valuesOf before and after a restore, so a refused blob must leave every
 * parameter as it was. Two tests also restore or save from a host thread while the message thread
 * waits.
 */
#include "ReverbProcessorFixture.h"
#include "StateBlob.h"

#include <cmath>
#include <limits>

// The order of this list fixes the indices that later tests pass to getParameterValue: 0
// InputGain, 1 PreDelay, 5 ReverbTime, 6 RoomSize, 8 EffectDryWet, 9 Freeze, 10
// FreqShifterFrequency.
TEST_F (ReverbProcessorFixture, HostSeesSeventeenParametersNamedByTheirIds)
{
    ReverbProcessor processor;
    juce::StringArray names;

    // A length limit of 100 is longer than any ID, so no name is shortened before the comparison.
    for (auto* parameter : processor.getParameters())
        names.add (parameter->getName (100));

    const juce::StringArray expected { "InputGain", "PreDelay", "InputFilterFrequency", "InputFilterGain", "InputFilterType", "ReverbTime", "RoomSize", "HFDamp", "EffectDryWet", "Freeze", "FreqShifterFrequency", "FreqShifterDryWet", "SizeModulationRate", "SizeModulationAmount", "DuckingThreshold", "DuckingAttack", "DuckingRelease" };
    EXPECT_EQ (names, expected);
    EXPECT_EQ (processor.getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
}

TEST_F (ReverbProcessorFixture, AFreshInstanceSavesTheDefaultPresetUnmodified)
{
    ReverbProcessor processor;
    const auto blob = stateOf (processor);
    const auto* bytes = static_cast<const unsigned char*> (blob.getData());

    // The blob holds a four-byte marker, the little-endian length of the XML text, the text itself
    // and a terminating zero byte, so a 509-byte blob carries 500 bytes of text; xmlOf relies on
    // the same layout.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto xml = xmlOf (blob);
    ASSERT_NE (xml, nullptr);
    // Later restores read the root tag and these two attributes, and a fresh instance reports the
    // DEFAULT preset as unmodified.
    EXPECT_EQ (xml->getTagName(), "Parameters");
    EXPECT_EQ (xml->getStringAttribute ("PresetName"), "DEFAULT");
    EXPECT_EQ (xml->getStringAttribute ("HasPresetBeenModified"), "0");

    juce::StringArray ids;
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        ids.add (child->getStringAttribute ("id"));

    // Sorting a copy case-sensitively and comparing it shows that the PARAM children are written
    // in ID order, with DuckingAttack first, and not in the host's parameter order.
    auto sorted = ids;
    sorted.sort (false);
    EXPECT_EQ (ids.size(), 17);
    EXPECT_EQ (ids, sorted);
    EXPECT_EQ (ids[0], "DuckingAttack");
}

TEST_F (ReverbProcessorFixture, StateRoundTripsIntoAFreshInstance)
{
    ReverbProcessor source;
    // Both values differ from the defaults, so the restored instance can only match the source if
    // they travel in the blob.
    setPlain (source, "RoomSize", 80.0f);
    setPlain (source, "Freeze", 1.0f);
    const auto blob = stateOf (source);

    ReverbProcessor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (valuesOf (restored), valuesOf (source));
    EXPECT_EQ (restored.getParameterValue (6), 80.0f);
    // The source was changed after DEFAULT was loaded, so the modified flag and the preset name
    // have to come back along with the values.
    EXPECT_TRUE (restored.getPresetManager().modified);
    ASSERT_NE (restored.getPresetManager().currentPreset, nullptr);
    EXPECT_EQ (restored.getPresetManager().currentPreset->name, "DEFAULT");
}

TEST_F (ReverbProcessorFixture, StoredUnmodifiedFlagWinsOverTheRestoreItself)
{
    ReverbProcessor processor;
    const auto blob = blobOf ("<Parameters PresetName=\"Plate\" HasPresetBeenModified=\"0\"><PARAM id=\"RoomSize\" value=\"47.5\"/></Parameters>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_FALSE (processor.getPresetManager().modified);
    EXPECT_EQ (processor.getParameterValue (6), 47.5f);
    ASSERT_NE (processor.getPresetManager().currentPreset, nullptr);
    // The blob spells the name Plate, but it is reported as PLATE, and the next saved state
    // carries that spelling too.
    EXPECT_EQ (processor.getPresetManager().currentPreset->name, "PLATE");
    EXPECT_EQ (xmlOf (stateOf (processor))->getStringAttribute ("PresetName"), "PLATE");
}

TEST_F (ReverbProcessorFixture, MalformedBlobsChangeNothing)
{
    ReverbProcessor processor;
    setPlain (processor, "RoomSize", 80.0f);
    // Forcing modified to true means that a blob which got partway and applied its stored flag of
    // 0 would show up in the check below.
    processor.getPresetManager().modified = true;
    const auto before = valuesOf (processor);

    auto good = blobOf ("<Parameters PresetName=\"Plate\" HasPresetBeenModified=\"0\"><PARAM id=\"RoomSize\" value=\"10\"/></Parameters>");
    auto zeroLength = good;
    // Zeroing bytes 4 to 7 makes the stated text length 0 while the block keeps its full size.
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
    auto brokenXml = good;
    // Starting after the 8 header bytes, each '<' is replaced, so the length stays right but the
    // text no longer parses.
    for (size_t i = 8; i < brokenXml.getSize(); ++i)
        if (brokenXml[i] == '<')
            brokenXml[i] = '{';
    // This blob is well formed, but its root is State rather than Parameters.
    const auto otherRoot = blobOf ("<State PresetName=\"Plate\"><PARAM id=\"RoomSize\" value=\"10\"/></State>");

    // Each case passes the block's data with the given size: 0 and 8 bytes are too short to hold
    // the header and the terminator, and the truncated case drops 20 bytes, so the stated length
    // runs past the bytes actually passed.
    for (const auto& [name, blob, size] : { std::tuple { "empty", good, 0 },
                                            std::tuple { "eight bytes", good, 8 },
                                            std::tuple { "zero length", zeroLength, (int) zeroLength.getSize() },
                                            std::tuple { "truncated", good, (int) good.getSize() - 20 },
                                            std::tuple { "broken XML", brokenXml, (int) brokenXml.getSize() },
                                            std::tuple { "other root", otherRoot, (int) otherRoot.getSize() } })
    {
        processor.setStateInformation (blob.getData(), size);
        EXPECT_EQ (valuesOf (processor), before) << name;
        EXPECT_TRUE (processor.getPresetManager().modified) << name;
        // The preset is left alone as well, so a refused blob must not apply its Plate name or its
        // flag of 0.
        EXPECT_EQ (processor.getPresetManager().currentPreset->name, "DEFAULT") << name;
    }
}

TEST_F (ReverbProcessorFixture, HostileBlobsNeitherHangNorCrashAndChangeNothing)
{
    ReverbProcessor processor;
    setPlain (processor, "RoomSize", 80.0f);
    const auto before = valuesOf (processor);

    // Written byte by byte: JUCE's own parser would hang or crash on them.
    const auto rawBlob = [] (const std::string& text)
    {
        // The layout matches copyXmlToBinary: marker, length of the text, the text, then a zero
        // byte. MemoryOutputStream::writeInt writes little-endian.
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) text.size());
        out.write (text.data(), text.size());
        out.writeByte (0);
        return out.getMemoryBlock();
    };

    // 200,000 opening tags followed by 200,000 closing ones, 5,000,000 bytes in all: the text is
    // well formed but deeply nested.
    const std::string deep = []
    {
        std::string text;
        for (int i = 0; i < 200000; ++i)
            text += "<Parameters>";
        for (int i = 0; i < 200000; ++i)
            text += "</Parameters>";
        return text;
    }();

    // The second case defines an entity that refers to itself, the third ends inside a character
    // reference, and the fourth puts a processing instruction before text.
    for (const auto& [name, text] : { std::pair<const char*, std::string> { "200,000 levels", deep },
                                      { "self-referencing entity", "<?xml version=\"1.0\"?><!DOCTYPE Parameters [<!ENTITY a \"&xa;\">]>"
                                                                   "<Parameters PresetName=\"&a;\"><PARAM id=\"RoomSize\" value=\"10\"/></Parameters>" },
                                      { "unterminated reference", "<Parameters><PARAM id=\"RoomSize\" value=\"10\"/>&#x" },
                                      { "instruction before text", "<plist><dict><?x?>a</dict></plist>" } })
    {
        const auto blob = rawBlob (text);
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        // Each case must be refused whole, so RoomSize keeps 80 even where the text names it with
        // another value.
        EXPECT_EQ (valuesOf (processor), before) << name;
    }
}

// StateBlob::read must agree with JUCE's getXmlFromBinary on what the processor writes, both as a
// tree and as serialised text.
TEST_F (ReverbProcessorFixture, WrittenStatesReadBackAsJucesParserReadsThem)
{
    ReverbProcessor processor;
    setPlain (processor, "ReverbTime", 3.6f);
    // Loading a listed preset after a change means that the compared state holds a preset's name
    // and values rather than just the defaults.
    processor.getPresetManager().loadPreset (processor.getPresetManager().presets.back());
    const auto blob = stateOf (processor);

    const auto ours = StateBlob::read (blob.getData(), (int) blob.getSize());
    const auto juces = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (ours, nullptr);
    ASSERT_NE (juces, nullptr);
    EXPECT_TRUE (ours->isEquivalentTo (juces.get(), false));
    EXPECT_EQ (ours->toString(), juces->toString());
}

TEST_F (ReverbProcessorFixture, LowerCaseRootIsAcceptedAndSavedInItsOwnSpelling)
{
    ReverbProcessor processor;
    const auto blob = blobOf ("<parameters PresetName=\"Default\"><PARAM id=\"RoomSize\" value=\"33\"/></parameters>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (processor.getParameterValue (6), 33.0f);
    // The lower-case root is read, yet a save writes the root as Parameters.
    EXPECT_EQ (xmlOf (stateOf (processor))->getTagName(), "Parameters");
}

TEST_F (ReverbProcessorFixture, BadValuesAreClampedAndUnreadOrMissingOnesTakeTheirDefault)
{
    ReverbProcessor processor;
    // These three are first set away from their defaults, which shows that an unread or missing
    // value takes its default rather than keeping the earlier setting.
    setPlain (processor, "PreDelay", 50.0f);
    setPlain (processor, "InputGain", 6.0f);
    setPlain (processor, "ReverbTime", 5.0f);

    // 250 and -1e30 are out of range and become 100 and -100; nan, inf and lots are not read at
    // all; InputGain is absent, so it returns to 0 instead of keeping 6.
    const auto blob = blobOf ("<Parameters>"
                              "<PARAM id=\"RoomSize\" value=\"250\"/>"
                              "<PARAM id=\"FreqShifterFrequency\" value=\"-1e30\"/>"
                              "<PARAM id=\"PreDelay\" value=\"nan\"/>"
                              "<PARAM id=\"EffectDryWet\" value=\"inf\"/>"
                              "<PARAM id=\"ReverbTime\" value=\"lots\"/>"
                              "</Parameters>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (processor.getParameterValue (6), 100.0f); // RoomSize clamped
    EXPECT_EQ (processor.getParameterValue (10), -100.0f); // FreqShifterFrequency clamped
    EXPECT_NEAR (processor.getParameterValue (1), 10.0f, 0.1f); // PreDelay not read: default
    EXPECT_EQ (processor.getParameterValue (8), 50.0f); // EffectDryWet not read: default
    EXPECT_NEAR (processor.getParameterValue (5), 3.2f, 0.05f); // ReverbTime not read: default
    EXPECT_EQ (processor.getParameterValue (0), 0.0f); // InputGain missing: default

    for (auto value : valuesOf (processor))
        EXPECT_TRUE (std::isfinite (value));
}

TEST_F (ReverbProcessorFixture, OnlyTheFirstReadableValueOfEachKnownParameterReachesTheTree)
{
    ReverbProcessor source;
    setPlain (source, "RoomSize", 30.0f);
    // The source's valid state as single-line text without the XML header, so that plain string
    // replacements can add junk inside the root.
    const auto valid = xmlOf (stateOf (source))->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());

    // The parameter tree applies the last element of an ID, so a trailing duplicate used to win.
    auto junk = valid.replace ("</Parameters>",
                               "<PARAM id=\"RoomSize\" value=\"nan\"/>"
                               "<PARAM id=\"PreDelay\" value=\"7\"><PARAM id=\"ReverbTime\" value=\"0.2\"/></PARAM>"
                               "<PARAM id=\"Unknown\" value=\"1\"/><Other id=\"EffectDryWet\" value=\"5\"/>"
                               "</Parameters>")
                    .replace ("<Parameters ", "<Parameters Extra=\"1\" ");
    // Fails if neither replacement matched, since the restore would then test an unchanged state.
    ASSERT_NE (junk, valid);

    ReverbProcessor processor;
    const auto blob = blobOf (junk);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    // RoomSize keeps 30 from the first element, while the later nan copy, the nested PARAM, the
    // Unknown ID and the Other element are all ignored.
    EXPECT_NEAR (processor.getParameterValue (6), 30.0f, 1.0e-4f); // RoomSize: the first value
    EXPECT_EQ (valuesOf (processor), valuesOf (source));

    for (auto* parameter : processor.getParameters())
    {
        EXPECT_TRUE (std::isfinite (parameter->getValue())) << parameter->getName (100);
        EXPECT_FALSE (parameter->getCurrentValueAsText().containsIgnoreCase ("nan")) << parameter->getName (100);
    }

    // The state handed back is rebuilt from the 17 known parameters alone: the Extra attribute and
    // nested children are not written, so it is exactly as large as the source's.
    const auto handedBack = stateOf (processor);
    const auto xml = xmlOf (handedBack);
    EXPECT_FALSE (xml->toString().containsIgnoreCase ("nan"));
    EXPECT_EQ (xml->getNumChildElements(), 17);
    EXPECT_EQ (xml->getNumAttributes(), 2); // PresetName and HasPresetBeenModified
    for (auto* child : xml->getChildIterator())
        EXPECT_EQ (child->getNumChildElements(), 0);
    EXPECT_EQ (handedBack.getSize(), stateOf (source).getSize());

    // The first value that reads wins, also after one that does not.
    const auto later = blobOf ("<Parameters><PARAM id=\"PreDelay\" value=\"x\"/><PARAM id=\"PreDelay\" value=\"25\"/><PARAM id=\"PreDelay\" value=\"40\"/></Parameters>");
    processor.setStateInformation (later.getData(), (int) later.getSize());
    // x is skipped, 25 is the first value that reads, and the later 40 is ignored.
    EXPECT_NEAR (processor.getParameterValue (1), 25.0f, 0.01f);
}

TEST_F (ReverbProcessorFixture, UnknownChildrenAreDroppedSoStatesAndPresetsStaySmall)
{
    ReverbProcessor fresh;
    const auto normalSize = stateOf (fresh).getSize();

    std::string text ("<Parameters PresetName=\"Default\">"); // juce::String would copy at every append
    // 20,000 unknown IDs come before the one known RoomSize, and the assertion below keeps the
    // blob under StateBlob::maximumSize so that it is not refused for its size.
    for (int i = 0; i < 20000; ++i)
        text += "<PARAM id=\"U" + std::to_string (i) + "\" value=\"1\"/>";
    text += "<PARAM id=\"RoomSize\" value=\"12\"/></Parameters>";

    ReverbProcessor processor;
    const auto blob = blobOf (text);
    ASSERT_LT (blob.getSize(), (size_t) StateBlob::maximumSize);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (processor.getParameterValue (6), 12.0f);
    // A saved state at most 16 bytes larger than a fresh one shows that none of the 20,000 unknown
    // children were kept.
    EXPECT_LE (stateOf (processor).getSize(), normalSize + 16);
    // The tree holds one child for each of the 17 known parameters.
    EXPECT_EQ (processor.getState().getNumChildren(), 17);

    // Preset text written from the same tree stays under 2000 characters for the same reason.
    const auto preset = processor.getPresetManager().getParser().writeText (processor.getState(), processor.getParameterList(), {});
    EXPECT_LT (preset.length(), 2000);
}

TEST_F (ReverbProcessorFixture, NumbersAreReadWholeOrNotAtAll)
{
    // Only a whole number is read. Texts such as 1.2.3, 12abc, 0x10 or an overflowing exponent
    // leave RoomSize at its default of 50 rather than at the 80 set before, while +25, 2.5e1 and a
    // padded 25 all read as 25.
    for (const auto& [text, expected] : { std::pair<const char*, float> { "1.2.3", 50.0f },
                                          { "e5", 50.0f },
                                          { "+-5", 50.0f },
                                          { "1e9999999999", 50.0f },
                                          { "", 50.0f },
                                          { "12abc", 50.0f },
                                          { "0x10", 50.0f },
                                          { "+25", 25.0f },
                                          { "2.5e1", 25.0f },
                                          { " 25 ", 25.0f } })
    {
        // A fresh processor for each case, so that no value carries over from one case into the
        // next.
        ReverbProcessor processor;
        setPlain (processor, "RoomSize", 80.0f);
        const auto blob = blobOf (juce::String ("<Parameters><PARAM id=\"RoomSize\" value=\"") + text + "\"/></Parameters>");
        processor.setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (processor.getParameterValue (6), expected) << text;
    }
}

TEST_F (ReverbProcessorFixture, AStateAboveTheSizeCapIsRefusedWhole)
{
    ReverbProcessor processor;
    setPlain (processor, "RoomSize", 80.0f);
    const auto before = valuesOf (processor);

    const auto withName = [] (int nameLength)
    {
        // The name's length decides the blob's size, and a name of maximumSize characters puts the
        // blob over the cap by itself.
        return blobOf ("<Parameters PresetName=\"" + juce::String::repeatedString ("x", nameLength) + "\"><PARAM id=\"RoomSize\" value=\"10\"/></Parameters>");
    };

    auto blob = withName (StateBlob::maximumSize);
    ASSERT_GT (blob.getSize(), (size_t) StateBlob::maximumSize);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    // Refused whole: RoomSize keeps 80 and the preset stays DEFAULT rather than taking the name of
    // x characters.
    EXPECT_EQ (valuesOf (processor), before);
    EXPECT_EQ (processor.getPresetManager().currentPreset->name, "DEFAULT");

    // 200 fewer characters leave room for the markup and the 9 header and terminator bytes, as the
    // assertion checks, so this blob is read and RoomSize becomes 10.
    blob = withName (StateBlob::maximumSize - 200);
    ASSERT_LE (blob.getSize(), (size_t) StateBlob::maximumSize);
    processor.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_EQ (processor.getParameterValue (6), 10.0f);
}

TEST_F (ReverbProcessorFixture, AHostValueThatIsNotANumberNeverReachesAParameterOrItsSlider)
{
    ReverbProcessor processor;

    for (auto* parameter : processor.getParameters())
    {
        // Only float parameters get a slider attachment here; any other parameter is skipped.
        auto* ranged = dynamic_cast<juce::AudioParameterFloat*> (parameter);

        if (ranged == nullptr)
            continue;

        juce::Slider slider;
        // The attachment exists before the NaN arrives, so it receives the change, and the checks
        // cover both the parameter and the slider it moves.
        juce::SliderParameterAttachment attachment (*ranged, slider);
        ranged->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());

        EXPECT_TRUE (std::isfinite (parameter->getValue())) << ranged->getName (100);
        EXPECT_TRUE (std::isfinite (slider.getValue())) << ranged->getName (100);
        EXPECT_GE (slider.getValue(), slider.getMinimum()) << ranged->getName (100);
        EXPECT_LE (slider.getValue(), slider.getMaximum()) << ranged->getName (100);
    }

    for (auto value : valuesOf (processor))
        EXPECT_TRUE (std::isfinite (value));

    // NaN does not reach the saved state either.
    EXPECT_FALSE (xmlOf (stateOf (processor))->toString().containsIgnoreCase ("nan"));
}

TEST_F (ReverbProcessorFixture, UnknownPresetNameStillRestoresTheParameters)
{
    ReverbProcessor processor;
    const auto blob = blobOf ("<Parameters PresetName=\"No Such Preset\" HasPresetBeenModified=\"1\"><PARAM id=\"RoomSize\" value=\"12\"/></Parameters>");
    processor.setStateInformation (blob.getData(), (int) blob.getSize());

    EXPECT_EQ (processor.getParameterValue (6), 12.0f);
    // The unlisted name is kept as stored text, while the values and the stored modified flag of 1
    // still apply.
    EXPECT_EQ (processor.getPresetManager().currentPresetName, "No Such Preset");
    EXPECT_TRUE (processor.getPresetManager().modified);
}

TEST_F (ReverbProcessorFixture, ARestoredNameNoListedPresetHasIsWrittenBackAsItCame)
{
    // A project from another machine, whose preset this one does not list, restored after a
    // preset was loaded here: on the message thread, and on a host thread (taken at a tick).
    const auto blob = blobOf ("<Parameters PresetName=\"MY HALL FROM THE STUDIO\" HasPresetBeenModified=\"0\"><PARAM id=\"RoomSize\" value=\"12\"/></Parameters>");

    for (const bool onAHostThread : { false, true })
    {
        ReverbProcessor processor;
        auto& manager = processor.getPresetManager();
        // A listed preset is current before the restore, so the checks below show that the restore
        // clears it.
        ASSERT_TRUE (manager.selectPresetByName ("Plate", true));

        if (onAHostThread)
            runWhileTheMessageThreadWaits ([&] { processor.setStateInformation (blob.getData(), (int) blob.getSize()); });
        else
            processor.setStateInformation (blob.getData(), (int) blob.getSize());

        // No listed preset is shown as the settings' own.
        EXPECT_TRUE (runMessageLoopUntil ([&] { return manager.currentPreset == nullptr; })) << onAHostThread;
        // Neither the current preset nor the selected one points at a listed preset, and the name
        // survives only as text.
        EXPECT_EQ (manager.selectedPreset, nullptr);
        EXPECT_EQ (manager.currentPresetName, "MY HALL FROM THE STUDIO");
        EXPECT_FALSE (manager.modified);
        EXPECT_EQ (processor.getParameterValue (6), 12.0f);

        // Written back as it came, from either thread.
        juce::MemoryBlock savedThere;
        // A save from a host thread must also return while the message thread waits;
        // runWhileTheMessageThreadWaits aborts the process after 60 seconds if it does not.
        runWhileTheMessageThreadWaits ([&] { processor.getStateInformation (savedThere); });

        // The save made on the message thread and the one made on the host thread must both carry
        // the name, the flag and the value unchanged.
        for (const auto& saved : { stateOf (processor), savedThere })
        {
            const auto xml = xmlOf (saved);
            ASSERT_NE (xml, nullptr);
            EXPECT_EQ (xml->getStringAttribute ("PresetName"), "MY HALL FROM THE STUDIO") << onAHostThread;
            EXPECT_EQ (xml->getStringAttribute ("HasPresetBeenModified"), "0") << onAHostThread;
            EXPECT_EQ (xml->getChildByAttribute ("id", "RoomSize")->getDoubleAttribute ("value"), 12.0);
        }

        // Nothing is made on disk for it.
        EXPECT_TRUE (folders.root.findChildFiles (juce::File::findFiles, true, "*.rbprs").isEmpty());
    }
}

TEST_F (ReverbProcessorFixture, DiceIsOneUndoStep)
{
    ReverbProcessor processor;
    const auto before = valuesOf (processor);

    processor.randomiseParameters();
    processor.parameters.copyState(); // flushes the changes into the tree, recording them for undo

    const auto after = valuesOf (processor);
    EXPECT_NE (after, before);
    EXPECT_EQ (processor.getParameterValue (9), 0.0f); // Freeze is never randomised on

    // A single undo brings back every value at once and leaves nothing more to undo, so the whole
    // randomisation was recorded as one step.
    EXPECT_TRUE (processor.undoManager.undo());
    EXPECT_EQ (valuesOf (processor), before);
    EXPECT_FALSE (processor.undoManager.canUndo());
}
