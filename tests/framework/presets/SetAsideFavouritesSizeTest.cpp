#include "FavouritesText.h"
#include "SetAsideSandbox.h"

#include <string>

namespace
{
constexpr auto noWait = SetAsideSandbox::noWait;

/** Favourites lines of presets that are not listed, "USER/<name> <n>", each followed by lineEnd:
    at least size bytes. */
std::string fillerLines (const std::string& name, size_t size, const std::string& lineEnd = "&#10;")
{
    std::string lines;

    for (int n = 0; lines.size() < size; ++n)
        lines += "USER/" + name + " " + std::to_string (n) + lineEnd;

    return lines;
}

/** A set-aside file's text of exactly size bytes (white space inside its root) with the lines marked. */
std::string setAsideText (const std::string& order, const std::string& marked, size_t size)
{
    auto text = SetAsideSandbox::changesText (order, marked);
    text.insert (text.size() - std::string ("</PROPERTIES>").size(), size - text.size(), ' ');
    return text;
}

} // namespace

// Set-aside files each under their cap, but together more than the settings file is read with:
// what fits is taken in, oldest first, and the settings file stays readable; the one that does not
// fit is moved aside as it is, with the reason, and not read again.
TEST (SetAsideFavouritesSize, FilesThatWouldTakeTheSettingsFileOverItsLimitStayForTheUser)
{
    SetAsideSandbox files;
    ASSERT_TRUE (files.store.saveFavouritesText ("FACTORY/PLATE\nFACTORY/HALL\n" + fillerLines ("STORED", 1000000, "\n")));

    // Each nearly 8 MiB: the first fits, the second does not, the third (small) does.
    const auto size = (size_t) SetAsideFavourites::maximumFileSize - 600;
    const auto fits = setAsideText ("1", "FACTORY/ROOM&#10;" + fillerLines ("FITS", size - 400), size);
    const auto fitsNot = setAsideText ("2", "FACTORY/WHITE PLATE&#10;" + fillerLines ("FITS NOT", size - 400), size);
    SetAsideSandbox::writeBytes (files.setAsideFile ('1'), fits);
    SetAsideSandbox::writeBytes (files.setAsideFile ('2'), fitsNot);
    SetAsideSandbox::writeBytes (files.setAsideFile ('3'), SetAsideSandbox::changesText ("3", "", "FACTORY/HALL&#10;"));

    {
        const PresetInstance first (noWait);
    }

    EXPECT_LE (files.store.getFile().getSize(), PluginSettingsStore::maximumFileSize);
    EXPECT_TRUE (files.store.loadStoredFavourites().has_value());
    EXPECT_EQ (files.setAsideFiles(), 0);
    EXPECT_TRUE (SetAsideSandbox::hasBytes (SetAsideSandbox::movedAside (files.setAsideFile ('2'), "settings-full"), fitsNot));

    PresetInstance next (noWait);
    EXPECT_TRUE (next.find ("PLATE")->favourite);
    EXPECT_TRUE (next.find ("ROOM")->favourite);
    EXPECT_FALSE (next.find ("HALL")->favourite);
    EXPECT_FALSE (next.find ("WHITE PLATE")->favourite);

    // Stars are stored as ever.
    next.find ("HALL")->setFavourite (true);
    EXPECT_TRUE (next.manager->saveFavourites());
    EXPECT_TRUE (PresetInstance (noWait).find ("HALL")->favourite);
}

// A text that would make the settings file larger than it is read with is not stored: the file
// stays as it was, readable, and the store says why.
TEST (SetAsideFavouritesSize, ASettingsFileTooLargeToBeReadIsNeverWritten)
{
    SetAsideSandbox files;
    ASSERT_TRUE (files.store.saveFavouritesText ("FACTORY/PLATE\n"));
    const auto before = files.store.getFile().loadFileAsString();

    const juce::String tooMany (fillerLines ("TOO MANY", (size_t) PluginSettingsStore::maximumFileSize, "\n"));
    EXPECT_EQ (files.store.saveFavouritesText (tooMany).getErrorMessage(), "Too many favourites for the settings file");
    EXPECT_EQ (files.store.getFile().loadFileAsString(), before);
}
