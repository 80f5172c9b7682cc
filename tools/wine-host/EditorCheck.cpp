/*
 * Loads the plug-in's component and controller, asks the controller for an editor view, and
 * attaches it to a top-level Win32 window of the view's size. Messages are then pumped so the
 * editor can paint, and the window's client area is read back from the screen to count its
 * colours. Each step is recorded in the CheckReport, and the run stops early if the instance fails
 * or no view is made. The pixels can be saved as a 32-bit BMP, and the view is removed and
 * released before the window is destroyed.
 */
#include "SmokeChecks.h"

#include "PluginInstance.h"

#include <pluginterfaces/gui/iplugview.h>

#include <set>
#include <vector>
#include <windows.h>

namespace Steinberg
{
// Defines IPlugView's interface ID in this translation unit, as the VST3 SDK's interface macros
// require.
DEF_CLASS_IID (IPlugView)
}

using namespace Steinberg;

namespace WineHost
{
namespace
{
    // Runs the thread's message loop for a while so the editor can paint.
    void pumpMessages (DWORD milliseconds)
    {
        auto end = GetTickCount() + milliseconds;
        while (GetTickCount() < end)
        {
            MSG message;
            // Drains every queued message on each pass, then sleeps 10 ms until the time is up.
            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }
            Sleep (10);
        }
    }

    // Reads the window's client area from the screen as 32-bit pixels.
    std::vector<DWORD> grabClientArea (HWND window, int width, int height)
    {
        std::vector<DWORD> pixels ((size_t) width * (size_t) height);
        POINT origin { 0, 0 };
        // Converts the client area's top-left corner to screen coordinates, since the copy is
        // taken from the screen and includes anything covering the window.
        ClientToScreen (window, &origin);

        HDC screen = GetDC (nullptr);
        HDC memory = CreateCompatibleDC (screen);
        HBITMAP bitmap = CreateCompatibleBitmap (screen, width, height);
        auto previous = SelectObject (memory, bitmap);
        BitBlt (memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        // Deselects the bitmap before GetDIBits, which requires a bitmap that is not selected into
        // a device context.
        SelectObject (memory, previous);

        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // At 32 bits with BI_RGB each DWORD holds one pixel, and its top byte is unused.
        GetDIBits (memory, bitmap, 0, (UINT) height, pixels.data(), &info, DIB_RGB_COLORS);

        DeleteObject (bitmap);
        DeleteDC (memory);
        ReleaseDC (nullptr, screen);
        return pixels;
    }

    bool saveBitmap (const std::wstring& path, const std::vector<DWORD>& pixels, int width, int height)
    {
        BITMAPINFOHEADER header {};
        header.biSize = sizeof (header);
        header.biWidth = width;
        // Negative height, as in grabClientArea, so the rows are written top-down in the order
        // they were read.
        header.biHeight = -height;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;

        BITMAPFILEHEADER file {};
        file.bfType = 0x4d42; // "BM"
        // The pixels start after the 14-byte file header and the 40-byte info header. For 640x480
        // the file size is 54 + 1,228,800 bytes. 32-bit rows need no padding.
        file.bfOffBits = sizeof (file) + sizeof (header);
        file.bfSize = file.bfOffBits + (DWORD) (pixels.size() * sizeof (DWORD));

        HANDLE handle = CreateFileW (path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        // Stops at the first failed write, and the handle is closed either way.
        bool ok = WriteFile (handle, &file, sizeof (file), &written, nullptr)
                  && WriteFile (handle, &header, sizeof (header), &written, nullptr)
                  && WriteFile (handle, pixels.data(), (DWORD) (pixels.size() * sizeof (DWORD)), &written, nullptr);
        CloseHandle (handle);
        return ok;
    }

    HWND createHostWindow (int width, int height)
    {
        static const wchar_t* className = L"TavrixWineHostWindow";
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.lpszClassName = className;
        windowClass.hbrBackground = (HBRUSH) GetStockObject (BLACK_BRUSH);
        RegisterClassW (&windowClass);

        RECT frame { 0, 0, width, height };
        const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
        // Grows the frame so that the client area, not the whole window, is width by height,
        // matching what grabClientArea reads.
        AdjustWindowRect (&frame, style, FALSE);
        return CreateWindowW (className, L"TAVRIX editor check", style, 0, 0, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, windowClass.hInstance, nullptr);
    }
} // namespace

void runEditorChecks (IPluginFactory& factory, const std::wstring& screenshotPath, CheckReport& report)
{
    HostApplication host;
    ComponentHandler handler;
    PluginInstance instance (factory, host, handler);
    // Without a working instance there is no controller to ask for a view.
    if (! report.expect (instance.getError().empty(), "component and controller initialise and connect", instance.getError()))
        return;

    IPlugView* view = instance.getController().createView (Vst::ViewType::kEditor);
    if (! report.expect (view != nullptr, "the controller creates an editor view"))
        return;

    ViewRect size {};
    bool supported = view->isPlatformTypeSupported (kPlatformTypeHWND) == kResultTrue;
    view->getSize (&size);
    int width = size.getWidth(), height = size.getHeight();
    report.expect (supported && width > 0 && height > 0, "the editor offers an HWND view with a size", std::to_string (width) + "x" + std::to_string (height));

    // When the view reports no usable size, the check goes on with a 640x480 window so attachment
    // can still be tried.
    HWND window = createHostWindow (width > 0 ? width : 640, height > 0 ? height : 480);
    auto attachResult = view->attached (window, kPlatformTypeHWND);
    bool attached = attachResult == kResultOk;
    ShowWindow (window, SW_SHOWNORMAL);
    UpdateWindow (window);
    // Two seconds of messages lets the editor create its child window and paint before the checks
    // look at it.
    pumpMessages (2000);

    bool hasChild = GetWindow (window, GW_CHILD) != nullptr;
    // The detail names the first reason that applies: attachment succeeded without a child window,
    // the window could not be created, or attached() returned an error code.
    report.expect (attached && hasChild, "the editor attaches to a host window", attached ? "no editor window inside the host window" : window == nullptr ? "the host window cannot be created (is a display there?)"
                                                                                                                                                          : "attached() returned " + std::to_string (attachResult));

    if (attached && width > 0 && height > 0)
    {
        auto pixels = grabClientArea (window, width, height);
        std::set<DWORD> colours;
        // Samples every 7th pixel and stops at 16 distinct colours. A 640x480 editor gives about
        // 43,900 samples, and at least 4 colours pass the check.
        for (size_t i = 0; i < pixels.size() && colours.size() < 16; i += 7)
            colours.insert (pixels[i] & 0xffffffu);
        report.expect (colours.size() >= 4, "the editor draws its controls", std::to_string (colours.size()) + " colours on screen");
        if (! screenshotPath.empty())
            saveBitmap (screenshotPath, pixels, width, height);
    }

    // Only an attached view is removed, but every view is released.
    if (attached)
        view->removed();
    view->release();
    DestroyWindow (window);
    // Lets the window's destroy messages run before the caller goes on.
    pumpMessages (100);
}
} // namespace WineHost
