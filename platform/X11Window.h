#pragma once
// The game's one X window. The "window class" is kept as a record under its own name; the
// window's WM_CLASS is the program's, "zel-bricks" (the desktop entry's StartupWMClass), with
// _NET_WM_PID and WM_CLIENT_MACHINE so a desktop can match it to its process. The window is
// titled by the caller, its client area is exactly the requested size (X adds no frame to adjust
// for), and it answers the WM_DELETE_WINDOW protocol. Full screen fills the screen:
// _NET_WM_STATE_FULLSCREEN when a window manager runs (it gives the window the screen's size),
// an override-redirect window at the screen's size when none does. Main thread only.
//
//   X11Window window;
//   window.registerClass(WindowClass{});
//   if (window.create("Zel Application", 1024, 768, false)) ... window.eventContext() ...

#include <X11/Xlib.h>

#include <string>
#include <vector>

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
    [[nodiscard]] bool registerClass(const WindowClass& windowClass);
    bool isClassRegistered() const { return m_registered; }

    // The window's WM_CLASS (instance and class name).
    static constexpr const char* WmClass = "zel-bricks";

    // Opens the window's display connection and creates and maps the window at (0, 0), `width`
    // x `height` unless it starts full screen. False when no display can be opened or no class
    // is registered.
    [[nodiscard]] bool create(const std::string& title, int width, int height, bool fullscreen);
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

    // The client area's size as the server has it now (a round trip); false without a window.
    [[nodiscard]] bool clientSize(int& width, int& height) const;

    // Full screen on or off in the running window. With a window manager it is asked through
    // _NET_WM_STATE (it answers with a ConfigureNotify of the new size); without one the window
    // is mapped again, override-redirect at the screen's size, or back at its earlier place and
    // size.
    void setFullscreen(bool on);
    // Whether the window is full screen: the window manager's _NET_WM_STATE when one runs (so a
    // toggle of its own is seen), otherwise the last setFullscreen.
    bool isFullscreen() const;

    // _NET_WM_ICON: one or more pictures, each width, height, then width x height ARGB pixels
    // (alpha in the top byte), as the property stores them. Nothing for empty data.
    void setIcon(const std::vector<unsigned long>& data);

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
    bool m_fullscreen = false;  // without a window manager: the state set last
    // The place and size to go back to when full screen ends without a window manager.
    int m_normalX = 0, m_normalY = 0, m_normalWidth = 1, m_normalHeight = 1;
};

}  // namespace zel::platform
