// GoogleTest entry point for the real-host test: JUCE's message manager from the hosting copy of the
// JUCE library (the shared test main links the plug-in copy, which must not be mixed with this one).
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#if JUCE_LINUX
#include <dlfcn.h>
#endif

namespace
{
/** Gives this process a home folder of its own inside the one CTest sets (HOME), made with
    mkdtemp, so that test processes started together never share presets or settings. */
class PrivateHome
{
public:
    PrivateHome()
    {
        const auto* base = std::getenv ("HOME");
        auto pattern = std::string (base != nullptr && *base != 0 ? base : "/tmp") + "/run-XXXXXX";

        if (mkdtemp (pattern.data()) != nullptr && setenv ("HOME", pattern.c_str(), 1) == 0)
            folder = pattern;
    }

    ~PrivateHome()
    {
        std::error_code error;
        if (! folder.empty())
            std::filesystem::remove_all (folder, error);
    }

private:
    std::string folder;
};
} // namespace

#if JUCE_LINUX
namespace
{
/** A bare X server (Xvfb without a window manager) lacks the window-manager atoms that JUCE only
    looks up, and JUCE then sets window properties with a null atom, which X rejects. This keeps a
    connection open for the whole run with those atoms created, as a window manager would. */
class WindowManagerAtoms
{
public:
    WindowManagerAtoms()
    {
        library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);

        if (library == nullptr)
            return;

        using OpenDisplay = void* (*) (const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
        auto internAtom = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));

        if (openDisplay == nullptr || internAtom == nullptr || (display = openDisplay (nullptr)) == nullptr)
            return;

        for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_ICON", "_NET_FRAME_EXTENTS", "_MOTIF_WM_HINTS", "_NET_WM_NAME" })
            internAtom (display, name, 0);

        if (auto sync = reinterpret_cast<int (*) (void*, int)> (dlsym (library, "XSync")))
            sync (display, 0);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            if (auto closeDisplay = reinterpret_cast<int (*) (void*)> (dlsym (library, "XCloseDisplay")))
                closeDisplay (display);

        if (library != nullptr)
            dlclose (library);
    }

private:
    void* library = nullptr;
    void* display = nullptr;
};
} // namespace
#endif

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    PrivateHome home;
#if JUCE_LINUX
    WindowManagerAtoms atoms;
#endif
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
