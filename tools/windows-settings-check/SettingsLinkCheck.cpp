// The plug-in's settings file behind links, on Windows: a save goes through a link to the file
// it names, and the settings files of two homes that link to one file share that file's lock.
// scripts/test.d/50-windows.sh makes the links (Wine's CreateSymbolicLinkW makes none), runs
// this under Wine and then checks on its side that the links are still links.
//
//   tavrix_windows_settings_check.exe <folder>
//
// <folder> holds "kept" and the homes "home 1" and "home 2", whose "TAVRIX\TAVRIX Reverb.settings"
// link to "kept\TAVRIX Reverb.settings" (made here). Prints one PASS or FAIL line per check and a
// NOTE on what the system shows of the links. Exit code: 0 when every check passed, 1 when one
// failed, 2 on bad usage.
#include "FileSystemHelpers.h"
#include "InterProcessFileLock.h"
#include "PlatformFolders.h"
#include "PluginSettingsStore.h"
#include "WindowsHeaders.h"

#include <shellapi.h>

#include <cstdio>

namespace
{
int failures = 0;

void expect (bool passed, const char* check, const juce::String& detail = {})
{
    std::printf ("%s: %s%s\n", passed ? "PASS" : "FAIL", check, passed || detail.isEmpty() ? "" : (": " + detail).toRawUTF8());
    failures += passed ? 0 : 1;
}

PluginSettingsStore storeOfHome (const juce::File& home)
{
    const PlatformFolders::ScopedOverride settings (PlatformFolders::Location::settings, home);
    return PluginSettingsStore (std::chrono::milliseconds (200));
}

juce::File folderFromCommandLine()
{
    int count = 0;
    auto** arguments = CommandLineToArgvW (GetCommandLineW(), &count);
    const auto folder = count == 2 ? juce::File (juce::String (arguments[1])) : juce::File();
    LocalFree (arguments);
    return folder;
}
} // namespace

int main()
{
    const auto folder = folderFromCommandLine();

    if (folder == juce::File())
    {
        std::fprintf (stderr, "usage: tavrix_windows_settings_check.exe <folder>\n");
        return 2;
    }

    const auto kept = folder.getChildFile ("kept").getChildFile ("TAVRIX Reverb.settings");
    const auto keptLock = kept.getSiblingFile (kept.getFileName() + ".lock");

    if (! kept.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"favourites\" val=\"FACTORY/HALL&#10;\"/>"
                                "<VALUE name=\"other\" val=\"1\"/></PROPERTIES>\n"))
    {
        std::fprintf (stderr, "cannot write %s\n", kept.getFullPathName().toRawUTF8());
        return 2;
    }

    auto first = storeOfHome (folder.getChildFile ("home 1"));
    auto second = storeOfHome (folder.getChildFile ("home 2"));

    const auto attributes = GetFileAttributesW (first.getFile().getFullPathName().toWideCharPointer());
    std::printf ("NOTE: the settings link %s the reparse-point attribute\n",
                 attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? "carries" : "does not carry");

    expect (finalTargetOfLink (first.getFile()) == kept && finalTargetOfLink (second.getFile()) == kept,
            "the settings links lead to the file they name",
            finalTargetOfLink (first.getFile()).getFullPathName() + " and " + finalTargetOfLink (second.getFile()).getFullPathName());
    expect (first.getLockFile() == keptLock && second.getLockFile() == keptLock,
            "the settings files of two homes linking to one file share its lock",
            first.getLockFile().getFullPathName() + " and " + second.getLockFile().getFullPathName());

    {
        const InterProcessFileLock held (keptLock, std::chrono::milliseconds (200));
        const auto refused = second.saveFavouritesText ("FACTORY/PLATE\n");
        expect (held.isLocked() && refused.getErrorMessage() == "The settings are locked by another instance",
                "while the file's lock is held, a save through a link writes nothing",
                held.isLocked() ? "the save said \"" + refused.getErrorMessage() + "\"" : "the lock was not taken");
    }

    const auto saved = first.saveFavouritesText ("FACTORY/ROOM\n");
    const auto text = kept.loadFileAsString();
    expect (saved.wasOk() && text.contains ("FACTORY/ROOM") && text.contains ("\"other\""),
            "a save through a link replaces the file it names and keeps its other values",
            saved.wasOk() ? "the file holds " + text : saved.getErrorMessage());
    expect (second.loadStoredFavourites() == std::optional<juce::String> ("FACTORY/ROOM\n"), "the other home reads what the first stored");

    return failures == 0 ? 0 : 1;
}
