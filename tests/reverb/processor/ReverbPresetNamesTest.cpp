#include "NameFold.h"
#include "PresetFolders.h"
#include "ReverbProcessorFixture.h"
#include "StateBlob.h"

#if ! JUCE_WINDOWS
namespace
{
/** A user preset file's name as it is on disk; listed tells whether the lists show it. */
struct NameCase
{
    const char* utf8;
    bool listed;
};

const NameCase nameCases[] = {
    { "Plain", true },
    { "12\" Plate", true },
    { "~Lush Hall~", true },
    { "Amp & <Tag> 'q' ]]>", true },
    { "Tab\tIn", true },
    { "Line\nBreak", true },
    { "Return\rIn", true },
    { "Del\x7f", true }, // XML holds U+007F
    { "Caf\xc3\xa9 \xef\xbf\xbd \xee\x80\x80 \xf0\x9d\x84\x9e", true }, // é, U+FFFD, U+E000, U+1D11E
    // What XML cannot hold: these names would make the state and the settings unreadable.
    { "Ctl\x01"
      "A",
      false },
    { "Esc\x1b", false },
    { "\xef\xbf\xbe", false }, // U+FFFE
    { "End\xef\xbf\xbf", false }, // U+FFFF
};

juce::File presetFileNamed (const juce::String& name)
{
    // Not getChildFile, which reads a leading "~" as the home folder.
    return juce::File::createFileWithoutCheckingPath (getUserDataFolder ("Presets").getFullPathName() + "/" + name + ".rbprs");
}

Preset* findUserPreset (PresetManager& manager, const juce::File& file)
{
    for (auto* preset : manager.presets)
        if (preset->kind == PresetKind::userFile && preset->path == file.getFullPathName())
            return preset;

    return nullptr;
}
} // namespace

TEST_F (ReverbProcessorFixture, EveryListedNameSurvivesAStateAndASettingsRoundTrip)
{
    constexpr int reverbTimeIndex = 5;
    const auto reverbTimeOf = [] (size_t nameIndex)
    { return 1.5f + 0.5f * (float) nameIndex; };

    for (size_t i = 0; i < std::size (nameCases); ++i)
    {
        const auto value = juce::String (reverbTimeOf (i));
        ASSERT_TRUE (presetFileNamed (juce::CharPointer_UTF8 (nameCases[i].utf8))
                         .replaceWithText ("<plist version=\"1.0\"><dict><key>ReverbTime</key><real>" + value
                                           + "</real><key>RoomSize</key><real>" + value + "0</real></dict></plist>"));
    }

    ReverbProcessor source;
    auto& manager = source.getPresetManager();

    for (size_t i = 0; i < std::size (nameCases); ++i)
    {
        const juce::String name (juce::CharPointer_UTF8 (nameCases[i].utf8));
        const auto file = presetFileNamed (name);
        auto* preset = findUserPreset (manager, file);
        ASSERT_EQ (preset != nullptr, nameCases[i].listed) << name;

        if (preset == nullptr)
        {
            EXPECT_FALSE (manager.selectPresetByName (name, false)) << name;
            continue;
        }

        // The host's project: the preset and its values come back in a fresh instance.
        ASSERT_TRUE (manager.selectPresetByFile (file, true)) << name;
        EXPECT_NEAR (source.getParameterValue (reverbTimeIndex), reverbTimeOf (i), 0.05f) << name; // the host's steps round it
        const auto blob = stateOf (source);
        ReverbProcessor restored;
        restored.setStateInformation (blob.getData(), (int) blob.getSize());

        EXPECT_EQ (restored.getPresetManager().currentPresetName, NameFold::toUpperCase (name)) << name;
        ASSERT_NE (restored.getPresetManager().currentPreset, nullptr) << name;
        EXPECT_EQ (restored.getPresetManager().currentPreset->path, file.getFullPathName()) << name;
        EXPECT_EQ (valuesOf (restored), valuesOf (source)) << name;

        // The settings file: a favourite line of the name reads back as written.
        const auto favourites = FavouriteMarks::lineOf (*preset) + "\n";
        ASSERT_TRUE (source.getSettingsStore().saveFavouritesText (favourites)) << name;
        EXPECT_EQ (restored.getSettingsStore().loadStoredFavourites(), std::optional<juce::String> (favourites)) << name;
    }
}

TEST_F (ReverbProcessorFixture, ANameThatXmlCannotHoldNeverMakesTheStateOrTheSettingsUnreadable)
{
    // Such a name is never listed; should one still arrive (a product's own
    // list, say), the writers put U+FFFD in its place, and nothing else changes.
    const auto bad = "Ctl" + juce::String::charToString (1) + "A" + juce::String::charToString (0xffff);
    const auto replaced = "Ctl" + juce::String::charToString (0xfffd) + "A" + juce::String::charToString (0xfffd);

    ReverbProcessor source;
    setPlain (source, "ReverbTime", 10.0f);
    ASSERT_NE (source.getPresetManager().currentPreset, nullptr);
    source.getPresetManager().currentPreset->name = bad.toUpperCase();
    const auto blob = stateOf (source);
    ASSERT_NE (StateBlob::read (blob.getData(), (int) blob.getSize()), nullptr);

    ReverbProcessor restored;
    restored.setStateInformation (blob.getData(), (int) blob.getSize());
    EXPECT_NEAR (restored.getParameterValue (5), 10.0f, 0.05f);
    EXPECT_EQ (valuesOf (restored), valuesOf (source));
    EXPECT_EQ (restored.getPresetManager().currentPresetName, replaced.toUpperCase());

    // The other favourites, and the file, stay readable.
    auto& store = source.getSettingsStore();
    ASSERT_TRUE (store.saveFavouritesText ("FACTORY/PLATE\nUSER/" + bad + "\n"));
    EXPECT_EQ (store.loadStoredFavourites(), std::optional<juce::String> ("FACTORY/PLATE\nUSER/" + replaced + "\n"));
}
#endif
