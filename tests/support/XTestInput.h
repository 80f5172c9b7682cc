#pragma once

#include <cstdint>
#include <string>
#include <vector>

/** Real input through the X server's XTest extension, sent on a connection of the test's own, as
    a user's mouse and keyboard would send it: the window's owner receives ordinary X events and
    nothing else. Every call returns once the server has done it (the events have been sent to
    the owner). Plain Xlib, no JUCE, so that tests linking either copy of JUCE can use it. Linux
    only; one thread. */
class XTestInput
{
public:
    XTestInput();
    ~XTestInput();

    XTestInput (const XTestInput&) = delete;
    XTestInput& operator= (const XTestInput&) = delete;

    /** Whether $DISPLAY answered and has XTest. */
    bool isAvailable() const { return display != nullptr; }

    void movePointer (int screenX, int screenY);

    /** A press and a release of the button (1 left, 3 right). */
    void click (int button);

    /** A press and a release of the key with this keysym name ("Escape", "a"). */
    void tapKey (const char* keysymName);

    struct Rect
    {
        int x = 0, y = 0, width = 0, height = 0;
    };

    /** The mapped top-level windows that the process with this id owns (_NET_WM_PID), largest first,
        in screen coordinates. */
    std::vector<Rect> windowsOfProcess (int processId);

    /** The screen's pixels in the rectangle, one 0xRRGGBB value each, row by row; empty when the
        rectangle is off the screen. */
    std::vector<std::uint32_t> grab (const Rect& area);

private:
    void* display = nullptr;
};
