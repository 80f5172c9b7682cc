#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
/** Sets the C locale's character classes (which towupper, and so
    juce::String::toUpperCase, follows) for its lifetime. Only while no other
    thread runs: setlocale is not thread-safe. */
class ScopedCharacterLocale
{
public:
    explicit ScopedCharacterLocale (const char* name)
        : saved (std::setlocale (LC_CTYPE, nullptr))
    {
        isSet = std::setlocale (LC_CTYPE, name) != nullptr;
    }

    ~ScopedCharacterLocale() { std::setlocale (LC_CTYPE, saved.c_str()); }

    bool isSet = false;

private:
    std::string saved;
};

/** The locales hosts run in: JUCE hosts keep "C", GTK and Qt hosts set the user's. */
std::vector<const char*> installedLocales()
{
    std::vector<const char*> found;

    for (const auto* name : { "C", "C.UTF-8", "tr_TR.UTF-8" })
        if (ScopedCharacterLocale (name).isSet)
            found.push_back (name);

    if (found.size() < 3)
        std::cout << "[   NOTE   ] tr_TR.UTF-8 is not installed: its case is left out\n";

    return found;
}

struct NameCase
{
    const char* what;
    const char* fileName;
    const char* listedName;
    bool favourite;
};

// UTF-8 spelled out, so that no compiler reads the source in another encoding.
const NameCase nameCases[] = {
    { "ASCII with an i", "Mix", "MIX", true },
    { "Latin-1", "\xc3\xa4rger \xc3\xa9t\xc3\xa9", "\xc3\x84RGER \xc3\x89T\xc3\x89", true }, // ärger été
    { "Latin-1 to Latin Extended-A", "na\xc3\xaf\x76\x65 \xc3\xbf", "NA\xc3\x8f\x56\x45 \xc5\xb8", false }, // naïve ÿ
    { "Latin Extended-A", "\xc5\x82\xc3\xb3\x64\xc5\xba", "\xc5\x81\xc3\x93\x44\xc5\xb9", true }, // łódź
    { "Latin Extended-B digraphs", "\xc7\x86ungla \xc7\x85\x65mal", "\xc7\x84UNGLA \xc7\x84\x45MAL", false }, // ǆungla ǅemal
    { "Greek with a final sigma", "\xcf\x83\xce\xbf\xcf\x86\xcf\x8c\xcf\x82", "\xce\xa3\xce\x9f\xce\xa6\xce\x8c\xce\xa3", true }, // σοφός
    { "Greek with ypogegrammeni", "\xce\xb1\xe1\xbe\xb3", "\xce\x91\xe1\xbe\xbc", false }, // αᾳ: ᾳ has a one-letter upper case
    { "dotted and dotless i", "\xc4\xb0stanbul k\xc4\xb1rm\xc4\xb1z\xc4\xb1", "\xc4\xb0STANBUL KIRMIZI", true }, // İstanbul kırmızı
    { "sharp s, which has no one-letter upper case", "stra\xc3\x9f\x65", "STRA\xc3\x9f\x45", false }, // straße
};

juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

juce::File presetFile (const PresetSandbox& sandbox, const NameCase& c)
{
    return sandbox.getPresetsFolder().getChildFile (utf8 (c.fileName) + ".rbprs");
}

Preset* presetOfFile (const PresetInstance& instance, const juce::File& file)
{
    for (auto* preset : instance.manager->presets)
        if (preset->kind == PresetKind::userFile && preset->path == file.getFullPathName())
            return preset;

    return nullptr;
}

/** What earlier versions stored in a host of that locale, with names
    upper-cased by juce::String::toUpperCase: the favourites text, and the
    name of each case's preset in the host's project. */
struct StoredByEarlierVersion
{
    juce::String favourites;
    juce::StringArray namesInProject;
};

StoredByEarlierVersion storedUnder (const char* locale)
{
    const ScopedCharacterLocale scoped (locale);
    StoredByEarlierVersion stored;
    stored.favourites = "FACTORY/" + juce::String ("Mysterious Box").toUpperCase() + "\n";

    for (const auto& c : nameCases)
    {
        stored.namesInProject.add (utf8 (c.fileName).toUpperCase());

        if (c.favourite)
            stored.favourites += "USER/" + stored.namesInProject.strings.getLast() + "\n";
    }

    return stored;
}

/** One host under the current locale, with what an earlier version stored. */
void expectTheSameNamesFilesAndMarks (const StoredByEarlierVersion& earlier)
{
    PresetSandbox sandbox;

    for (const auto& c : nameCases)
        writeTextFile (presetFile (sandbox, c), "<plist/>");

    ASSERT_TRUE (PluginSettingsStore().saveFavouritesText (earlier.favourites));

    {
        PresetInstance instance;
        const auto* factoryPreset = instance.find ("MYSTERIOUS BOX");
        EXPECT_TRUE (factoryPreset != nullptr && factoryPreset->favourite);

        for (size_t i = 0; i < std::size (nameCases); ++i)
        {
            const auto& c = nameCases[i];
            auto* preset = presetOfFile (instance, presetFile (sandbox, c));
            ASSERT_NE (preset, nullptr) << c.what;
            EXPECT_EQ (preset->name, utf8 (c.listedName)) << c.what;
            EXPECT_EQ (preset->favourite, c.favourite) << c.what;

            // A search for the name as its file spells it shows the preset.
            instance.manager->searchText = utf8 (c.fileName);
            const auto shown = instance.manager->getFilteredPresets();
            EXPECT_NE (std::find (shown.begin(), shown.end(), preset), shown.end()) << c.what;

            // A project saved in that host finds the preset again.
            EXPECT_TRUE (instance.manager->selectPresetByName (earlier.namesInProject[(int) i], false)) << c.what;
            EXPECT_TRUE (instance.manager->currentPreset == preset) << c.what;
        }

        // Unmarked here, the lines stored in any spelling go: no mark comes back.
        for (const auto& c : nameCases)
            presetOfFile (instance, presetFile (sandbox, c))->setFavourite (false);

        ASSERT_TRUE (instance.manager->saveFavourites());
        EXPECT_EQ (PluginSettingsStore().loadFavouritesText(), "FACTORY/MYSTERIOUS BOX\n");
    }

    // The name in another letter case is the same file: saving it overwrites that file.
    PresetInstance reopened;
    auto& manager = *reopened.manager;

    for (const auto& c : nameCases)
    {
        const auto file = presetFile (sandbox, c);
        auto* preset = presetOfFile (reopened, file);
        ASSERT_NE (preset, nullptr) << c.what;
        EXPECT_FALSE (preset->favourite) << c.what;
        EXPECT_TRUE (manager.wouldReplaceUserPreset (utf8 (c.listedName))) << c.what;
        ASSERT_TRUE (manager.savePreset (utf8 (c.listedName), {})) << manager.getLastSaveFailure();
        EXPECT_EQ (manager.getLastSavedFile().getFullPathName(), file.getFullPathName());
    }

    EXPECT_EQ (sandbox.getPresetsFolder().getNumberOfChildFiles (juce::File::findFiles), (int) std::size (nameCases));
}
} // namespace

TEST (NameFold, EveryHostListsFindsAndMarksTheSameNames)
{
    const auto locales = installedLocales();
    std::map<std::string, StoredByEarlierVersion> stored;

    for (const auto* locale : locales)
        stored[locale] = storedUnder (locale);

    for (const auto* locale : locales)
    {
        const ScopedCharacterLocale scoped (locale);

        for (const auto& [storingLocale, earlier] : stored)
        {
            SCOPED_TRACE (std::string ("host locale ") + locale + ", stored under " + storingLocale);
            expectTheSameNamesFilesAndMarks (earlier);
        }
    }
}
