#include "MoveWithoutReplacing.h"

#if JUCE_WINDOWS
#include "WindowsHeaders.h"
#else
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#endif

bool moveWithoutReplacing (const juce::File& from, const juce::File& to)
{
    if (from == juce::File() || to == juce::File())
        return false;

#if JUCE_WINDOWS
    // Without MOVEFILE_REPLACE_EXISTING it fails when the new name is taken.
    return MoveFileExW (from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer(), 0) != 0;
#else
    const auto* source = from.getFullPathName().toRawUTF8();
    const auto* target = to.getFullPathName().toRawUTF8();
#if JUCE_LINUX
    return ::renameat2 (AT_FDCWD, source, AT_FDCWD, target, RENAME_NOREPLACE) == 0;
#elif JUCE_MAC
    return ::renamex_np (source, target, RENAME_EXCL) == 0;
#else
    // A second name (link never replaces one), then the first one goes.
    return ::link (source, target) == 0 && ::unlink (source) == 0;
#endif
#endif
}
