/*
 * Opens a private X connection, puts one top-level window on it and keeps that window's size,
 * full-screen state and identity. registerClass must succeed before create, which reads the stored
 * record for the cursor and background. create also probes for a window manager once, and that
 * answer decides how setFullscreen and isFullscreen work for as long as the window lives. The
 * methods that use the window return early while m_display is null, as it is before create and
 * after destroy. Events are not read here: eventContext hands the ids to the translator's pump.
 */
#include "platform/X11Window.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "zel/core/Log.h"

namespace zel::platform {

namespace {

// Holds the newest error only and is not cleared here, so a nonzero value may stem from a much
// earlier request.
std::atomic<int> g_lastErrorCode{0};

// Xlib calls this when it reads an error reply, which can be well after the request that caused
// it, so the logged request number is the clue to the origin. The return value is ignored by Xlib.
// A handler must not send requests on the display; XGetErrorText only looks up text.
int logXError(Display* display, XErrorEvent* error) {
    g_lastErrorCode = error->error_code;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    Log::print("X error %d (%s), request %d.%d, resource 0x%lx", error->error_code, text,
               error->request_code, error->minor_code, error->resourceid);
    return 0;
}

}  // namespace

X11Window::~X11Window() { destroy(); }

void X11Window::installErrorHandler() {
    static std::atomic<bool> installed{false};
    // exchange lets just the first caller install the handler, so later windows do not displace
    // one that other code has set since.
    if (!installed.exchange(true)) XSetErrorHandler(logXError);
}

int X11Window::lastErrorCode() { return g_lastErrorCode; }

// An empty name leaves an earlier record in place. A new record changes nothing on an open window,
// because it is read in create.
bool X11Window::registerClass(const WindowClass& windowClass) {
    if (windowClass.name.empty()) return false;
    m_class = windowClass;
    m_registered = true;
    return true;
}

bool X11Window::detectWindowManager() const {
    // True means "only if it exists": the atom is not created, and 0 comes back when no client has
    // ever named it.
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == 0) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &remaining, &data);
    // XGetWindowProperty returns Success for a missing property too, with type None and count 0,
    // so the type and count have to be checked as well.
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
}

bool X11Window::create(const std::string& title, int width, int height, bool fullscreen) {
    // Runs before the checks, so a failed create also leaves the previous window closed.
    destroy();
    if (!m_registered) return false;
    installErrorHandler();
    m_display = XOpenDisplay(nullptr);
    if (!m_display) return false;

    const int screen = DefaultScreen(m_display);
    const Window root = RootWindow(m_display, screen);
    m_hasWindowManager = detectWindowManager();
    // X refuses zero-sized windows; the command line guards sizes, this guards the call.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    // Saved before the full-screen size replaces width and height. Asking for 1024 x 768 full
    // screen on a 1920 x 1080 screen without a window manager stores 1024 x 768 here and creates
    // 1920 x 1080; setFullscreen(false) then returns to 1024 x 768 at (0, 0).
    m_normalWidth = width;
    m_normalHeight = height;
    m_normalX = m_normalY = 0;
    m_fullscreen = fullscreen;
    if (fullscreen && !m_hasWindowManager) {
        // Nobody else sizes the window: it covers the screen from the start. A window manager
        // is given the normal size, which it restores when full screen ends.
        width = DisplayWidth(m_display, screen);
        height = DisplayHeight(m_display, screen);
    }

    XSetWindowAttributes attributes = {};
    attributes.background_pixel =
        m_class.whiteBackground ? WhitePixel(m_display, screen) : BlackPixel(m_display, screen);
    attributes.border_pixel = BlackPixel(m_display, screen);
    attributes.cursor = XCreateFontCursor(m_display, m_class.cursorShape);
    // The pump depends on these: StructureNotifyMask brings ConfigureNotify and DestroyNotify,
    // PropertyChangeMask feeds onPropertyChange and ExposureMask feeds onExpose.
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | FocusChangeMask | StructureNotifyMask |
                            ExposureMask | PropertyChangeMask;
    attributes.override_redirect = fullscreen && !m_hasWindowManager ? True : False;
    const unsigned long mask =
        CWBackPixel | CWBorderPixel | CWCursor | CWEventMask | CWOverrideRedirect;
    m_window = XCreateWindow(m_display, root, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                             CopyFromParent, mask, &attributes);
    // The server keeps the cursor alive while the window uses it, so only our id is given up.
    XFreeCursor(m_display, attributes.cursor);
    if (m_window == 0) {
        XCloseDisplay(m_display);
        m_display = nullptr;
        return false;
    }

    XStoreName(m_display, m_window, title.c_str());
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));

    // XClassHint wants non-const pointers, hence a writable copy that lives until XSetClassHint
    // has run.
    std::string wmClass = WmClass;
    XClassHint classHint;
    classHint.res_name = wmClass.data();
    classHint.res_class = wmClass.data();
    XSetClassHint(m_display, m_window, &classHint);

    // _NET_WM_PID names the process only together with the machine it runs on.
    char host[256] = {};
    // The zeroed buffer and the size less one keep the name terminated even when it is cut short.
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        char* hostList[] = {host};
        XTextProperty machine = {};
        if (XStringListToTextProperty(hostList, 1, &machine)) {
            XSetWMClientMachine(m_display, m_window, &machine);
            XFree(machine.value);
        }
        // Format 32 data is read as C longs, so the pid is widened first; passing a pid_t's
        // address would read past it where long is 64 bits.
        const unsigned long pid = static_cast<unsigned long>(getpid());
        XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_PID", False),
                        XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    }

    // Ask a window manager to keep the position and the client size.
    XSizeHints* sizeHints = XAllocSizeHints();
    sizeHints->flags = PPosition | PSize;
    sizeHints->x = 0;
    sizeHints->y = 0;
    sizeHints->width = width;
    sizeHints->height = height;
    XSetWMNormalHints(m_display, m_window, sizeHints);
    XFree(sizeHints);

    m_wmProtocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_wmDeleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    // Without this protocol a window manager typically cuts the connection on close, and no
    // WM_CLOSE would reach the program.
    XSetWMProtocols(m_display, m_window, &m_wmDeleteWindow, 1);

    // Before mapping, the window itself may write its initial state, which the window manager
    // reads when it maps the window. Afterwards a change has to be requested by message, as
    // setFullscreen does.
    if (fullscreen && m_hasWindowManager) {
        Atom state = XInternAtom(m_display, "_NET_WM_STATE_FULLSCREEN", False);
        XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_STATE", False),
                        XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&state), 1);
    }

    // A held key gives repeated presses and one release, as Windows gives repeated key-downs.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(m_display, True, &supported);

    XMapRaised(m_display, m_window);
    XFlush(m_display);
    return true;
}

void X11Window::destroy() {
    if (!m_display) return;
    // Closing the connection destroys the window with it, and raises no error when someone
    // else destroyed it first.
    XCloseDisplay(m_display);
    // The null pointer makes a second destroy, such as the destructor's, do nothing. The class
    // record stays, so create can follow without registering again.
    m_display = nullptr;
    m_window = 0;
}

// A snapshot with the three callbacks left empty for the caller to set. Take a new one after each
// create, since the window id belongs to the connection.
XEventContext X11Window::eventContext() const {
    XEventContext context;
    context.window = m_window;
    context.wmProtocols = m_wmProtocols;
    context.wmDeleteWindow = m_wmDeleteWindow;
    context.hwnd = handle();
    return context;
}

bool X11Window::clientSize(int& width, int& height) const {
    if (!m_display || m_window == 0) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, m_window, &attributes)) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

// With a window manager this only sends a request, so isFullscreen may still give the old state
// right after it returns.
void X11Window::setFullscreen(bool on) {
    if (!m_display || m_window == 0) return;
    const Window root = DefaultRootWindow(m_display);
    if (m_hasWindowManager) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD / _REMOVE
        event.xclient.data.l[1] =
            static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_FULLSCREEN", False));
        event.xclient.data.l[2] = 0;
        event.xclient.data.l[3] = 1;  // asked by an application
        XSendEvent(m_display, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        XFlush(m_display);
        return;
    }
    // Without this check a second "on" would save the screen's size as the normal one, and the way
    // back would be lost.
    if (on == m_fullscreen) return;
    // Override-redirect is read when a window is mapped, so the window is mapped again.
    if (on) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, m_window, &attributes)) {
            Window child = 0;
            // Translating the window's own origin (0, 0) to the root gives its position on the
            // screen.
            XTranslateCoordinates(m_display, m_window, root, 0, 0, &m_normalX, &m_normalY, &child);
            m_normalWidth = attributes.width;
            m_normalHeight = attributes.height;
        }
    }
    XUnmapWindow(m_display, m_window);
    XSetWindowAttributes attributes = {};
    attributes.override_redirect = on ? True : False;
    XChangeWindowAttributes(m_display, m_window, CWOverrideRedirect, &attributes);
    const int screen = DefaultScreen(m_display);
    if (on) {
        XMoveResizeWindow(m_display, m_window, 0, 0,
                          static_cast<unsigned>(DisplayWidth(m_display, screen)),
                          static_cast<unsigned>(DisplayHeight(m_display, screen)));
    } else {
        XMoveResizeWindow(m_display, m_window, m_normalX, m_normalY,
                          static_cast<unsigned>(m_normalWidth),
                          static_cast<unsigned>(m_normalHeight));
    }
    XMapRaised(m_display, m_window);
    XFlush(m_display);
    m_fullscreen = on;
}

bool X11Window::isFullscreen() const {
    if (!m_display || m_window == 0) return false;
    if (!m_hasWindowManager) return m_fullscreen;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom fullscreen = XInternAtom(m_display, "_NET_WM_STATE_FULLSCREEN", False);
    bool found = false;
    // The length counts 32-bit units, so up to 64 states are read. A window without the property
    // yields type None and counts as not full screen.
    if (XGetWindowProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_STATE", False), 0,
                           64, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data) == Success &&
        type == XA_ATOM && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == fullscreen;
    }
    if (data) XFree(data);
    return found;
}

// The element count is passed, not bytes: one 32 x 32 picture is 2 + 1024 = 1026 elements.
void X11Window::setIcon(const std::vector<unsigned long>& data) {
    if (!m_display || m_window == 0 || data.empty()) return;
    // Format 32 properties travel as C longs on the client side, whatever their width.
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_ICON", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(m_display);
}

// With the client area's corner at (100, 50), the screen point (130, 70) becomes (30, 20). Without
// a window, or when the translation fails, x and y keep their screen values.
void X11Window::screenToClient(int& x, int& y) const {
    if (!m_display || m_window == 0) return;
    int clientX = x, clientY = y;
    Window child = 0;
    if (XTranslateCoordinates(m_display, DefaultRootWindow(m_display), m_window, x, y, &clientX,
                              &clientY, &child)) {
        x = clientX;
        y = clientY;
    }
}

}  // namespace zel::platform
