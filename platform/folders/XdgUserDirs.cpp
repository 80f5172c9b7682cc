#include "XdgUserDirs.h"

#include <cstdlib>
#include <limits>

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace XdgUserDirs
{
namespace
{
    const std::string documentsKey = "XDG_DOCUMENTS_DIR";
    const std::string homeVariable = "$HOME";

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

        if (line.compare (at, documentsKey.size(), documentsKey) != 0)
            return std::nullopt;

        at = skipBlanks (line, at + documentsKey.size());

        if (at >= line.size() || line[at] != '=')
            return std::nullopt;

        at = skipBlanks (line, at + 1);

        if (at >= line.size() || line[at] != '"')
            return std::nullopt;

        ++at;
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

                return std::pair { value, relativeToHome };
            }

            if (line[at] == '\\' && at + 1 < line.size())
                ++at;

            value += line[at];
        }

        return std::nullopt; // the quote was left open
    }

    juce::String environmentFolder (const char* name)
    {
        const auto* value = std::getenv (name);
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

    while (start <= text.size())
    {
        auto end = text.find ('\n', start);

        if (end == std::string::npos)
            end = text.size();

        if (const auto entry = parseDocumentsLine (text.substr (start, end - start)))
        {
            const auto& [value, relativeToHome] = *entry;

            if (value.find ('\0') == std::string::npos && juce::CharPointer_UTF8::isValidString (value.data(), (int) value.size()))
                found = (relativeToHome ? home : juce::String()) + juce::String::fromUTF8 (value.data(), (int) value.size());
        }

        start = end + 1;
    }

    return found;
}

std::optional<std::string> readSmallRegularFile (const juce::File& file)
{
#if JUCE_WINDOWS
    juce::ignoreUnused (file);
    return std::nullopt;
#else
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);

    if (descriptor < 0)
        return std::nullopt;

    std::optional<std::string> result;
    struct stat info = {};

    if (::fstat (descriptor, &info) == 0 && S_ISREG (info.st_mode) && info.st_size >= 0 && (size_t) info.st_size <= maximumFileSize)
    {
        // One byte more than allowed tells a file that grew since fstat.
        std::string bytes (maximumFileSize + 1, '\0');
        size_t length = 0;
        bool failed = false;

        while (length < bytes.size())
        {
            const auto count = ::read (descriptor, bytes.data() + length, bytes.size() - length);

            if (count == 0)
                break;

            if (count < 0)
            {
                if (errno == EINTR)
                    continue;

                failed = true;
                break;
            }

            length += (size_t) count;
        }

        if (! failed && length <= maximumFileSize)
        {
            bytes.resize (length);
            result = std::move (bytes);
        }
    }

    ::close (descriptor);
    return result;
#endif
}

juce::File getUserDirsFile()
{
    const auto configHome = environmentFolder ("XDG_CONFIG_HOME");
    const auto home = getHomeFolder();

    if (configHome.isNotEmpty())
        return juce::File (configHome).getChildFile ("user-dirs.dirs");

    return home != juce::File() ? home.getChildFile (".config/user-dirs.dirs") : juce::File();
}

juce::File findDocumentsFolder()
{
    const auto home = getHomeFolder();

    if (home == juce::File())
        return {};

    if (const auto text = readSmallRegularFile (getUserDirsFile()))
        if (const auto entry = findDocumentsEntry (*text, home.getFullPathName()))
            if (const juce::File named (*entry); named.isDirectory())
                return named;

    return home.getChildFile ("Documents");
}
} // namespace XdgUserDirs
