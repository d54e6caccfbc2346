#pragma once
// Turns the X events of the game window into window messages with the Windows numbering, so the
// window procedure, the "WinEvent" listeners and the paddle see what they would see on Windows.
//
//   KeyPress / KeyRelease      -> WM_KEYDOWN / WM_KEYUP, wParam the virtual key
//   KeyPress of a character    -> also WM_CHAR after the key-down (in the pump's next call),
//                                 wParam the character's Unicode code point
//   ButtonPress / Release 1    -> WM_LBUTTONDOWN / WM_LBUTTONUP, lParam client x | y << 16
//   MotionNotify               -> WM_MOUSEMOVE (a run of pending motions becomes the newest one)
//   ButtonPress 4 / 5          -> WM_MOUSEWHEEL, +120 / -120 in the high word of wParam,
//                                 lParam the pointer in screen coordinates
//   ClientMessage WM_DELETE_WINDOW -> WM_CLOSE
//   FocusIn                    -> WM_SETFOCUS
//   FocusOut                   -> WM_KILLFOCUS (not for focus passing to an inner window)
//   DestroyNotify of the window -> WM_QUIT (the loop ends into teardown instead of running on
//                                 without a window)
// Everything else (Expose, MapNotify, ConfigureNotify, other buttons, keys without a virtual
// key) becomes no message, but for the WM_CHAR of a key that types a character; a
// ConfigureNotify of the window is told to the context's onResize with the window's new size,
// a PropertyNotify to its onPropertyChange, an Expose to its onExpose. Main thread only, on the
// window's display connection.

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>

#include "platform/WinMessages.h"

namespace zel::platform {

// Mouse key-state bits carried in wParam of the mouse messages.
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;

// What the translation needs to know about the window.
struct XEventContext {
    Window window = 0;
    Atom wmProtocols = 0;
    Atom wmDeleteWindow = 0;
    void* hwnd = nullptr;  // stored in every message
    // Told the client size of every ConfigureNotify of the window (also unchanged ones).
    std::function<void(int width, int height)> onResize;
    // Told the property of every PropertyNotify of the window (a window manager's
    // _NET_WM_STATE, say).
    std::function<void(Atom property)> onPropertyChange;
    // Told of every Expose of the window: the server lost its picture there.
    std::function<void()> onExpose;
};

// The virtual key of a key symbol: letters (either case) 'A'..'Z', digits '0'..'9', Escape,
// Return (and keypad Enter), space, the arrows, and the keypad digits whether NumLock is on
// (XK_KP_0..9) or off (XK_KP_Insert, XK_KP_End, ...), F11. 0 for every other key.
uint32_t virtualKeyFromKeysym(KeySym keysym);

// The character a key symbol types: Latin-1 symbols as they are, Unicode symbols
// (0x01000000 + code point) as their code point; 0 for keys that type nothing (arrows, Return,
// BackSpace, function keys).
uint32_t characterFromKeysym(KeySym keysym);

// The WM_CHAR of a key press that types a character (looked up with its modifiers, so Shift
// gives capitals); false for other events and for presses with Control or Alt held.
[[nodiscard]] bool translateCharacter(const XEvent& event, const XEventContext& context,
                                      Message& out);

// Translates one event. Key events are looked up on event.xkey.display with their modifier
// state. False when the event becomes no message.
[[nodiscard]] bool translateXEvent(const XEvent& event, const XEventContext& context, Message& out);

// Takes events from the display's queue until one becomes a message (true) or none is pending
// (false). Never blocks. A key press that types a character gives its WM_KEYDOWN, and its
// WM_CHAR at the next call (only a WM_CHAR when the key has no virtual key, as for "-" or "é").
// Consecutive MotionNotify events are merged into the newest one; a motion is never moved
// across a button or key event, so press and drag keep their order. A FocusOut directly
// followed by a FocusIn of the same window (the focus handed back at once) becomes no message.
[[nodiscard]] bool nextWindowMessage(Display* display, const XEventContext& context, Message& out);

}  // namespace zel::platform
