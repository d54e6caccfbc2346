#include "platform/XEventTranslator.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace zel::platform {

namespace {

uint32_t mouseKeyState(unsigned int state) {
    uint32_t keys = 0;
    if (state & Button1Mask) keys |= MK_LBUTTON;
    if (state & Button2Mask) keys |= MK_MBUTTON;
    if (state & Button3Mask) keys |= MK_RBUTTON;
    if (state & ShiftMask) keys |= MK_SHIFT;
    if (state & ControlMask) keys |= MK_CONTROL;
    return keys;
}

// The key symbol the modifiers select (NumLock picks XK_KP_1 over XK_KP_End), falling back to
// the unshifted symbol when that one has no virtual key.
uint32_t virtualKeyOf(const XKeyEvent& key) {
    XKeyEvent copy = key;  // XLookupString takes a non-const event
    KeySym keysym = NoSymbol;
    char text[8];
    XLookupString(&copy, text, sizeof text, &keysym, nullptr);
    uint32_t vk = virtualKeyFromKeysym(keysym);
    if (vk == 0) vk = virtualKeyFromKeysym(XLookupKeysym(&copy, 0));
    return vk;
}

// The WM_CHAR that follows a key-down taken by nextWindowMessage, handed out by its next call
// (as TranslateMessage posts it behind the key's message).
struct PendingCharacter {
    Display* display = nullptr;
    Message message;
};
PendingCharacter g_pending;

}  // namespace

uint32_t characterFromKeysym(KeySym keysym) {
    // Latin-1 symbols are their own code points; X gives every other character as
    // 0x01000000 + its code point.
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF)) {
        return static_cast<uint32_t>(keysym);
    }
    if (keysym >= 0x01000100 && keysym <= 0x0110FFFF)
        return static_cast<uint32_t>(keysym - 0x01000000);
    return 0;
}

bool translateCharacter(const XEvent& event, const XEventContext& context, Message& out) {
    if (event.type != KeyPress || (event.xkey.state & (ControlMask | Mod1Mask))) return false;
    XKeyEvent copy = event.xkey;
    KeySym keysym = NoSymbol;
    char text[8];
    XLookupString(&copy, text, sizeof text, &keysym, nullptr);
    const uint32_t character = characterFromKeysym(keysym);
    if (character == 0) return false;
    out = Message{};
    out.hwnd = context.hwnd;
    out.message = WM_CHAR;
    out.wParam = character;
    out.lParam = 1;
    return true;
}

uint32_t virtualKeyFromKeysym(KeySym keysym) {
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<uint32_t>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<uint32_t>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return static_cast<uint32_t>('0' + (keysym - XK_0));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) {
        return VK_NUMPAD0 + static_cast<uint32_t>(keysym - XK_KP_0);
    }
    switch (keysym) {
        case XK_Escape:
            return VK_ESCAPE;
        case XK_Return:
        case XK_KP_Enter:
            return VK_RETURN;
        case XK_BackSpace:
            return VK_BACK;
        case XK_space:
            return VK_SPACE;
        case XK_Left:
            return VK_LEFT;
        case XK_Up:
            return VK_UP;
        case XK_Right:
            return VK_RIGHT;
        case XK_Down:
            return VK_DOWN;
        case XK_F11:
            return VK_F11;
        // The keypad with NumLock off: the same keys, so the same virtual keys.
        case XK_KP_Insert:
            return VK_NUMPAD0;
        case XK_KP_End:
            return VK_NUMPAD0 + 1;
        case XK_KP_Down:
            return VK_NUMPAD0 + 2;
        case XK_KP_Next:
            return VK_NUMPAD0 + 3;
        case XK_KP_Left:
            return VK_NUMPAD0 + 4;
        case XK_KP_Begin:
            return VK_NUMPAD0 + 5;
        case XK_KP_Right:
            return VK_NUMPAD0 + 6;
        case XK_KP_Home:
            return VK_NUMPAD0 + 7;
        case XK_KP_Up:
            return VK_NUMPAD0 + 8;
        case XK_KP_Prior:
            return VK_NUMPAD0 + 9;
        default:
            return 0;
    }
}

bool translateXEvent(const XEvent& event, const XEventContext& context, Message& out) {
    out = Message{};
    out.hwnd = context.hwnd;
    switch (event.type) {
        case KeyPress:
        case KeyRelease: {
            const uint32_t vk = virtualKeyOf(event.xkey);
            if (vk == 0) return false;
            out.message = event.type == KeyPress ? WM_KEYDOWN : WM_KEYUP;
            out.wParam = vk;
            // Repeat count 1; a key-up also carries the previous-state and transition bits.
            out.lParam = event.type == KeyPress ? 1u : 0xC0000001u;
            return true;
        }
        case ButtonPress:
            if (event.xbutton.button == Button1) {
                out.message = WM_LBUTTONDOWN;
                out.wParam = mouseKeyState(event.xbutton.state) | MK_LBUTTON;
                out.lParam = makeLParam(event.xbutton.x, event.xbutton.y);
                return true;
            }
            if (event.xbutton.button == Button4 || event.xbutton.button == Button5) {
                const int32_t delta = event.xbutton.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA;
                out.message = WM_MOUSEWHEEL;
                out.wParam =
                    makeLParam(static_cast<int32_t>(mouseKeyState(event.xbutton.state)), delta);
                out.lParam = makeLParam(event.xbutton.x_root, event.xbutton.y_root);
                return true;
            }
            return false;
        case ButtonRelease:
            if (event.xbutton.button != Button1) return false;  // wheel releases carry nothing
            out.message = WM_LBUTTONUP;
            out.wParam = mouseKeyState(event.xbutton.state) & ~MK_LBUTTON;
            out.lParam = makeLParam(event.xbutton.x, event.xbutton.y);
            return true;
        case MotionNotify:
            out.message = WM_MOUSEMOVE;
            out.wParam = mouseKeyState(event.xmotion.state);
            out.lParam = makeLParam(event.xmotion.x, event.xmotion.y);
            return true;
        case ClientMessage:
            if (event.xclient.message_type != context.wmProtocols || event.xclient.format != 32 ||
                static_cast<Atom>(event.xclient.data.l[0]) != context.wmDeleteWindow) {
                return false;
            }
            out.message = WM_CLOSE;
            return true;
        case FocusIn:
            out.message = WM_SETFOCUS;
            return true;
        case FocusOut:
            // Keys held now are released in another window (or in a keyboard grab's holder),
            // so no key-up will come here: the listeners must let go of them. Focus passing to
            // a window inside this one is no loss.
            if (event.xfocus.detail == NotifyInferior) return false;
            out.message = WM_KILLFOCUS;
            return true;
        case DestroyNotify:
            if (event.xdestroywindow.window != context.window) return false;
            out.message = WM_QUIT;
            return true;
        default:
            return false;
    }
}

bool nextWindowMessage(Display* display, const XEventContext& context, Message& out) {
    if (g_pending.display == display) {
        g_pending.display = nullptr;
        out = g_pending.message;
        return true;
    }
    // XPending reads what has arrived without waiting; QueuedAfterReading likewise.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MotionNotify) {
            while (XEventsQueued(display, QueuedAfterReading) > 0) {
                XEvent next;
                XPeekEvent(display, &next);
                if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window) break;
                XNextEvent(display, &event);
            }
        }
        if (event.type == FocusOut && XEventsQueued(display, QueuedAfterReading) > 0) {
            // The focus handed back at once (focus following the pointer made explicit, a grab
            // that began and ended) is no loss: both events go, and nothing pauses.
            XEvent next;
            XPeekEvent(display, &next);
            if (next.type == FocusIn && next.xfocus.window == event.xfocus.window) {
                XNextEvent(display, &next);
                continue;
            }
        }
        if (event.type == ConfigureNotify && event.xconfigure.window == context.window &&
            context.onResize) {
            context.onResize(event.xconfigure.width, event.xconfigure.height);
        }
        if (event.type == PropertyNotify && event.xproperty.window == context.window &&
            context.onPropertyChange) {
            context.onPropertyChange(event.xproperty.atom);
        }
        if (event.type == Expose && event.xexpose.window == context.window && context.onExpose) {
            context.onExpose();
        }
        Message character;
        const bool typed = translateCharacter(event, context, character);
        if (translateXEvent(event, context, out)) {
            if (typed) g_pending = {display, character};
            return true;
        }
        if (typed) {
            out = character;
            return true;
        }
    }
    return false;
}

}  // namespace zel::platform
