/*
 * Finds the user's Documents folder from the XDG user-dirs file. findDocumentsFolder resolves the
 * home folder and asks getUserDirsFile for the file's path. It reads at most maximumFileSize bytes
 * through SmallFileReader and passes the raw bytes to findDocumentsEntry, which splits them into
 * lines and runs parseDocumentsLine on each. Environment values count only when they are absolute
 * and valid UTF-8. Once the home folder is known, every failure along the way ends at
 * home/Documents.
 */
#include "XdgUserDirs.h"

#include "SmallFileReader.h"

#include <cstdlib>
#include <limits>

namespace XdgUserDirs
{
namespace
{
    const std::string documentsKey = "XDG_DOCUMENTS_DIR";
    const std::string homeVariable = "$HOME";

    // Returns the first index at or after `at` that is not a space or tab, or line.size() when the
    // rest is blank.
    size_t skipBlanks (const std::string& line, size_t at)
    {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;

        return at;
    }

    /** The value of one line when it is a valid XDG_DOCUMENTS_DIR line: the
        quoted text with its escapes undone, and whether it starts at $HOME. */
    std::optional<std::pair<std::string, bool>> parseDocumentsLine (const std::string& line)
    {
        auto at = skipBlanks (line, 0);

        // Comment lines ("#...") and other keys fail here. The key is matched only as a prefix, so
        // a longer name such as XDG_DOCUMENTS_DIRS fails at the '=' test below.
        if (line.compare (at, documentsKey.size(), documentsKey) != 0)
            return std::nullopt;

        at = skipBlanks (line, at + documentsKey.size());

        if (at >= line.size() || line[at] != '=')
            return std::nullopt;

        at = skipBlanks (line, at + 1);

        if (at >= line.size() || line[at] != '"')
            return std::nullopt;

        ++at;
        // Example: "$HOME/Docs" leaves value "/Docs" with relativeToHome true, while "/data/Docs"
        // keeps the whole path with relativeToHome false.
        const auto relativeToHome = line.compare (at, homeVariable.size(), homeVariable) == 0;

        if (relativeToHome)
            at += homeVariable.size();

        std::string value;

        for (; at < line.size(); ++at)
        {
            if (line[at] == '"')
            {
                // "$HOME" stands only for the whole home folder: "$HOMEX" names nothing.
                if (relativeToHome ? (! value.empty() && value.front() != '/') : (value.empty() || value.front() != '/'))
                    return std::nullopt;

                // Anything after the closing quote is ignored.
                return std::pair { value, relativeToHome };
            }

            // A backslash takes the next character literally, so \" adds a quote without closing
            // the value. A backslash that ends the line is kept as itself, and the loop then ends
            // with the quote still open.
            if (line[at] == '\\' && at + 1 < line.size())
                ++at;

            value += line[at];
        }

        return std::nullopt; // the quote was left open
    }

    juce::String environmentFolder (const char* name)
    {
        const auto* value = std::getenv (name);
        // Empty unless the variable is set, absolute and valid UTF-8, so a relative or garbled
        // value counts as unset.
        return value != nullptr && value[0] == '/' && juce::CharPointer_UTF8::isValidString (value, std::numeric_limits<int>::max())
                   ? juce::String::fromUTF8 (value)
                   : juce::String();
    }

} // namespace

juce::File getHomeFolder()
{
    const auto home = environmentFolder ("HOME");

    // Without a usable $HOME, JUCE asks the password database (no file of the user's is read).
    return home.isNotEmpty() ? juce::File (home) : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

std::optional<juce::String> findDocumentsEntry (const std::string& text, const juce::String& home)
{
    std::optional<juce::String> found;
    size_t start = 0;

    // Uses <= rather than < so that an empty text, or the part after a final newline, is still
    // visited as one empty line, which parses to nothing.
    while (start <= text.size())
    {
        auto end = text.find ('\n', start);

        if (end == std::string::npos)
            end = text.size();

        if (const auto entry = parseDocumentsLine (text.substr (start, end - start)))
        {
            // Example: home "/home/u" with value "/Docs" gives "/home/u/Docs", and a bare "$HOME"
            // gives home itself.
            const auto& [value, relativeToHome] = *entry;

            // A later valid line replaces an earlier one, so the last one wins. A line holding a
            // NUL or invalid UTF-8 is skipped and leaves the earlier result in place.
            if (value.find ('\0') == std::string::npos && juce::CharPointer_UTF8::isValidString (value.data(), (int) value.size()))
                found = (relativeToHome ? home : juce::String()) + juce::String::fromUTF8 (value.data(), (int) value.size());
        }

        start = end + 1;
    }

    return found;
}

juce::File getUserDirsFile()
{
    const auto configHome = environmentFolder ("XDG_CONFIG_HOME");
    const auto home = getHomeFolder();

    // $XDG_CONFIG_HOME wins even when $HOME is unusable. With neither, an empty File is returned.
    if (configHome.isNotEmpty())
        return juce::File (configHome).getChildFile ("user-dirs.dirs");

    return home != juce::File() ? home.getChildFile (".config/user-dirs.dirs") : juce::File();
}

juce::File findDocumentsFolder()
{
    const auto home = getHomeFolder();

    // Without a home folder there is no fallback folder either.
    if (home == juce::File())
        return {};

    const auto read = SmallFileReader::read (getUserDirsFile(), (juce::int64) maximumFileSize);

    // The bytes as they are: findDocumentsEntry checks the text itself.
    if (read.wasRead())
        if (const auto entry = findDocumentsEntry (std::string (static_cast<const char*> (read.bytes.getData()), read.bytes.getSize()), home.getFullPathName()))
            if (const juce::File named (*entry); named.isDirectory())
                return named;

    // Reached when the file cannot be read, names no valid entry, or names something that is not
    // an existing folder.
    return home.getChildFile ("Documents");
}
} // namespace XdgUserDirs
