/*
 * Installs, at most once per process, an Xlib error handler that ignores every error, with
 * XSetErrorHandler found through dlopen.
 */
#include "ForgivingXErrorHandler.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

void installForgivingXErrorHandler()
{
#if JUCE_LINUX
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);
    // The static's initialiser runs once; it yields true even when libX11 or the symbol is missing
    // and nothing gets installed.
    static const bool installed = []
    {
        if (auto* library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_GLOBAL))
            if (auto* setHandler = reinterpret_cast<SetErrorHandler> (dlsym (library, "XSetErrorHandler")))
                setHandler ([] (void*, void*)
                            { return 0; });
        return true;
    }();
    juce::ignoreUnused (installed);
#endif
}
