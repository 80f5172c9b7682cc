/*
 * Drives the X server through XTest on a private connection, and reads back window areas and
 * screen pixels. The constructor keeps the connection only when XTest is present; the other
 * methods use it unchecked, so callers test isAvailable first. Input calls end with XSync, which
 * returns once the server has handled them.
 */
#include "XTestInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

namespace
{
Display* asDisplay (void* display) { return static_cast<Display*> (display); }

bool isMapped (Display* display, Window window, XWindowAttributes& attributes)
{
    // IsViewable also needs every ancestor mapped; a zero status covers a window that has gone.
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

long processIdOf (Display* display, Window window)
{
    // True means "only if it exists": None comes back instead of a new atom, so the result is -1.
    const auto atom = XInternAtom (display, "_NET_WM_PID", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long result = -1;

    // Xlib returns format-32 property data as an array of long, hence the cast to long.
    if (atom != None
        && XGetWindowProperty (display, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data != nullptr && format == 32 && count == 1)
        result = *reinterpret_cast<long*> (data);

    // Xlib can allocate data even when the type or count is wrong, so it is freed on every path.
    if (data != nullptr)
        XFree (data);

    return result;
}
} // namespace

XTestInput::XTestInput()
{
    // The windows of another process can go away between a query and the next call about them;
    // Xlib's default handler would end the test on that error. The calls report failure instead.
    XSetErrorHandler ([] (Display*, XErrorEvent*)
                      { return 0; });

    auto* opened = XOpenDisplay (nullptr);

    if (opened == nullptr)
        return;

    int eventBase = 0, errorBase = 0, major = 0, minor = 0;

    // Without XTest the connection is closed and display stays null, so isAvailable reports false.
    if (XTestQueryExtension (opened, &eventBase, &errorBase, &major, &minor) == False)
    {
        XCloseDisplay (opened);
        return;
    }

    display = opened;
}

XTestInput::~XTestInput()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}

void XTestInput::movePointer (int screenX, int screenY)
{
    XTestFakeMotionEvent (asDisplay (display), -1, screenX, screenY, CurrentTime);
    XSync (asDisplay (display), False);
}

void XTestInput::click (int button)
{
    XTestFakeButtonEvent (asDisplay (display), (unsigned int) button, True, CurrentTime);
    XTestFakeButtonEvent (asDisplay (display), (unsigned int) button, False, CurrentTime);
    XSync (asDisplay (display), False);
}

void XTestInput::tapKey (const char* keysymName)
{
    const auto keycode = XKeysymToKeycode (asDisplay (display), XStringToKeysym (keysymName));
    XTestFakeKeyEvent (asDisplay (display), keycode, True, CurrentTime);
    XTestFakeKeyEvent (asDisplay (display), keycode, False, CurrentTime);
    XSync (asDisplay (display), False);
}

std::vector<XTestInput::Rect> XTestInput::windowsOfProcess (int processId)
{
    auto* d = asDisplay (display);
    const auto root = DefaultRootWindow (d);
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Rect> result;

    if (XQueryTree (d, root, &rootReturn, &parent, &children, &count) == 0)
        return result;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;
        Window child = 0;
        Rect area;

        // XTranslateCoordinates returns zero when the windows are on different screens, which
        // drops the window.
        if (isMapped (d, children[i], attributes) && processIdOf (d, children[i]) == processId
            && XTranslateCoordinates (d, children[i], root, 0, 0, &area.x, &area.y, &child))
        {
            area.width = attributes.width;
            area.height = attributes.height;
            result.push_back (area);
        }
    }

    if (children != nullptr)
        XFree (children);

    // Largest area first: an 800x600 window (480000) comes before a 300x200 one (60000).
    std::sort (result.begin(), result.end(), [] (const Rect& a, const Rect& b)
               { return a.width * a.height > b.width * b.height; });
    return result;
}

std::vector<std::uint32_t> XTestInput::grab (const Rect& area)
{
    auto* d = asDisplay (display);
    std::vector<std::uint32_t> pixels;
    // XGetImage fails, giving null, when the area is not wholly inside the root, so a partly
    // off-screen area also yields nothing.
    auto* image = XGetImage (d, DefaultRootWindow (d), area.x, area.y, (unsigned int) area.width, (unsigned int) area.height,
                             AllPlanes, ZPixmap);

    if (image == nullptr)
        return pixels;

    pixels.reserve ((size_t) (area.width * area.height));

    // The mask keeps the low 24 bits, dropping any alpha or padding byte of a 32-bit pixel.
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            pixels.push_back ((std::uint32_t) XGetPixel (image, x, y) & 0xffffffu);

    XDestroyImage (image);
    return pixels;
}
