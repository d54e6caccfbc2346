#pragma once
// The game's one X window. The "window class" is kept as a record whose name becomes the
// window's WM_CLASS; the window is titled by the caller, its client area is exactly the
// requested size (X adds no frame to adjust for), and it answers the WM_DELETE_WINDOW protocol.
// Full screen is a pop-up at the screen size: _NET_WM_STATE_FULLSCREEN when a window manager
// runs, override-redirect when none does. Main thread only.
//
//   X11Window window;
//   window.registerClass(WindowClass{});
//   if (window.create("Zel Application", 1024, 768, false)) ... window.eventContext() ...

#include <X11/Xlib.h>

#include <string>

#include "platform/XEventTranslator.h"

namespace zel::platform {

// The class record of the window.
struct WindowClass {
    std::string name = "PVRShellClass";
    bool redrawOnResize = true;     // CS_HREDRAW | CS_VREDRAW; X redraws through Expose anyway
    unsigned int cursorShape = 68;  // XC_left_ptr, the standard arrow
    bool whiteBackground = true;    // the stock white brush
};

class X11Window {
public:
    X11Window() = default;
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Keeps the class record. False for a record without a name.
    bool registerClass(const WindowClass& windowClass);
    bool isClassRegistered() const { return m_registered; }

    // Opens the window's display connection and creates and maps the window at (0, 0).
    // False when no display can be opened or no class is registered.
    bool create(const std::string& title, int width, int height, bool fullscreen);
    // Closes the connection, which destroys the window.
    void destroy();

    Display* display() const { return m_display; }
    Window window() const { return m_window; }
    // The window as the handle stored in WinUtils and in messages (the XID), null without one.
    void* handle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(m_window)); }
    XEventContext eventContext() const;
    // Whether a window manager announced itself (_NET_SUPPORTING_WM_CHECK) at creation.
    bool hasWindowManager() const { return m_hasWindowManager; }

    // Converts screen coordinates to client coordinates (ScreenToClient).
    void screenToClient(int& x, int& y) const;

    // Installs the process's X error handler: errors are logged and the process goes on (the
    // default handler exits, which a destroyed window must not cause). Idempotent.
    static void installErrorHandler();
    // The code of the last X error seen by that handler (0 when none).
    static int lastErrorCode();

    // Handle <-> XID conversions shared with the message box.
    static Window fromHandle(void* handle) {
        return static_cast<Window>(reinterpret_cast<uintptr_t>(handle));
    }

private:
    bool detectWindowManager() const;

    WindowClass m_class;
    bool m_registered = false;
    Display* m_display = nullptr;
    Window m_window = 0;
    Atom m_wmProtocols = 0;
    Atom m_wmDeleteWindow = 0;
    bool m_hasWindowManager = false;
};

}  // namespace zel::platform
