#include "FavouritesText.h"
#include "JuceTestPrinters.h"
#include "NameFold.h"
#include "PresetNameTable.h"

#include <gtest/gtest.h>

namespace
{
using Names = std::pair<juce::String, juce::String>;

std::vector<Names> namesOfEveryLine (const juce::String& text)
{
    std::vector<Names> names;

    for (const auto& line : FavouritesText::splitLines (text))
        if (const auto found = FavouritesText::namesIn (line))
            names.push_back (*found);

    return names;
}
} // namespace

TEST (FavouritesText, EveryNameRoundTripsOnItsOwnLine)
{
    // As the table gives them and as the lists show them, and names only an archive can hold.
    std::vector<Names> favourites;

    for (const auto& entry : presetNameTable())
    {
        favourites.emplace_back ("USER", entry.name);
        favourites.emplace_back ("USER", NameFold::toUpperCase (entry.name));
    }

    for (const auto* name : { "A/B", "/", "//", "\\", "\\b", "\\n", "\\\\n", "\n", "\n\n" })
        favourites.emplace_back ("FACTORY", name);

    juce::StringArray lines;

    for (const auto& [directory, name] : favourites)
    {
        lines.add (FavouritesText::lineFor (directory, name));
        EXPECT_EQ (FavouritesText::namesIn (lines.strings.getLast()), std::optional<Names> ({ directory, name })) << name;
    }

    // Together in one text, no name takes another's line.
    EXPECT_EQ (namesOfEveryLine (FavouritesText::joinLines (lines)), favourites);
}

TEST (FavouritesText, TextsOfEarlierVersionsReadAsBefore)
{
    // Names without a line feed are written exactly as earlier versions wrote them.
    const auto odd = juce::String (juce::CharPointer_UTF8 ("\"QUOTED\" \\A\\\\B, \t\r \xc3\x89 ~"));
    EXPECT_EQ (FavouritesText::lineFor ("USER", odd), "USER/" + odd);
    EXPECT_EQ (FavouritesText::lineFor ("FACTORY", "PLATE"), "FACTORY/PLATE");

    // And read as they were: upper-case names, quotes and backslashes kept.
    const auto earlier = "FACTORY/PLATE\nUSER/\"BIG\" HALL\nUSER/" + odd + "\nNO SLASH\n\nUSER/A\\NB\\\\C\\\n";
    EXPECT_EQ (namesOfEveryLine (earlier), (std::vector<Names> { { "FACTORY", "PLATE" }, { "USER", "\"BIG\" HALL" }, { "USER", odd }, { "USER", "A\\NB\\\\C\\" } }));

    // A name with one double quote, which hid every line after it, no longer does.
    EXPECT_EQ (namesOfEveryLine ("USER/12\" PLATE\nFACTORY/HALL\nUSER/\"\nFACTORY/ROOM\n"),
               (std::vector<Names> { { "USER", "12\" PLATE" }, { "FACTORY", "HALL" }, { "USER", "\"" }, { "FACTORY", "ROOM" } }));
}

TEST (FavouritesText, KeysAreTheLinesOfTheFoldedNames)
{
    // Lines that are their own keys (upper-case ASCII) and lines that are not, next to each other.
    const auto dottedI = juce::String (juce::CharPointer_UTF8 ("USER/\xc4\xb0ZMIR"));
    const auto lowerNonAscii = juce::String (juce::CharPointer_UTF8 ("USER/caf\xc3\xa9"));

    for (const auto& line : { juce::String ("USER/HALL 2"), juce::String ("USER/Hall"), juce::String ("user/HALL"), juce::String ("USER/A/B"), juce::String ("USER/A\\nB"), juce::String ("USER/A\\bn"), juce::String ("USER/A\\B"), dottedI, lowerNonAscii })
    {
        const auto names = FavouritesText::namesIn (line);
        ASSERT_TRUE (names.has_value()) << line;
        EXPECT_EQ (FavouritesText::matchingKey (line),
                   FavouritesText::lineFor (NameFold::matchingKey (names->first), NameFold::matchingKey (names->second)))
            << line;
    }

    EXPECT_EQ (FavouritesText::matchingKey (dottedI), "USER/IZMIR");
    EXPECT_EQ (FavouritesText::matchingKey ("no slash"), "no slash");
}
