#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

/** The user's Documents folder on Linux, from the XDG user-dirs file
    ($XDG_CONFIG_HOME/user-dirs.dirs, or $HOME/.config/user-dirs.dirs), read
    here through SmallFileReader rather than through JUCE, whose reader takes
    whatever is at that path: a FIFO there blocks the load for ever, a link to
    /dev/zero never ends.

    The file is written by xdg-user-dirs-update: one line per folder, as
    XDG_DOCUMENTS_DIR="$HOME/Documents" or XDG_DOCUMENTS_DIR="/absolute/path",
    "$HOME" only at the start of the value, a backslash quoting the character
    after it, and comment lines starting with "#".

    Any thread except the audio thread: reads a file and allocates. */
namespace XdgUserDirs
{
/** A larger file is not the user's folders file and is ignored. */
constexpr size_t maximumFileSize = 64 * 1024;

/** The folder the text's last valid XDG_DOCUMENTS_DIR line names, with "$HOME"
    replaced by home; nothing when no line is valid (unquoted, relative, "$HOME"
    not followed by "/" or the end, a quote left open, not UTF-8). */
std::optional<juce::String> findDocumentsEntry (const std::string& text, const juce::String& home);

/** $HOME when it is an absolute path, otherwise the password database's home folder. */
juce::File getHomeFolder();

/** The user-dirs file for the current environment: in $XDG_CONFIG_HOME when
    that is an absolute path, otherwise in $HOME/.config. */
juce::File getUserDirsFile();

/** Looks the folder up now, from the current environment: the folder the file
    names when it is a folder, otherwise $HOME/Documents (as JUCE has always
    given). Empty when the home folder is unknown. */
juce::File findDocumentsFolder();
} // namespace XdgUserDirs
