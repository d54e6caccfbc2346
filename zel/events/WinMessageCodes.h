#pragma once
// The window messages a WinEvent carries: their numbers, the virtual keys and how a mouse
// message packs its coordinates, with the Windows values. The platform layer translates the
// window system's events into these and numbers nothing of its own, so the game's screens and
// the paddle, the headless runner's scripts and the platform all read one set of codes.
// WM_CHAR carries one character as a Unicode code point in wParam after the press's WM_KEYDOWN;
// Backspace and Return come as key messages.

#include <cstdint>

namespace zel::events::wm {

// The fields of a window message, as WinEvent and the platform's message queue hold them.
using WindowHandle = void*;  // the window the message is for; only compared, never read
using MessageCode = uint32_t;
using WParam = uint32_t;
using LParam = uint32_t;

constexpr MessageCode WM_ACTIVATE = 0x0006;
constexpr MessageCode WM_SETFOCUS = 0x0007;
// The window lost the keyboard focus: keys held now are released in another window.
constexpr MessageCode WM_KILLFOCUS = 0x0008;
constexpr MessageCode WM_CLOSE = 0x0010;
constexpr MessageCode WM_QUIT = 0x0012;
constexpr MessageCode WM_KEYDOWN = 0x0100;
constexpr MessageCode WM_KEYUP = 0x0101;
constexpr MessageCode WM_CHAR = 0x0102;
constexpr MessageCode WM_MOUSEMOVE = 0x0200;
constexpr MessageCode WM_LBUTTONDOWN = 0x0201;
constexpr MessageCode WM_LBUTTONUP = 0x0202;
constexpr MessageCode WM_MOUSEWHEEL = 0x020A;

// Virtual keys (wParam of WM_KEYDOWN and WM_KEYUP). Letters and digits are their upper-case
// ASCII codes ('A'..'Z', '0'..'9').
constexpr WParam VK_BACK = 0x08;
constexpr WParam VK_RETURN = 0x0D;
constexpr WParam VK_ESCAPE = 0x1B;
constexpr WParam VK_SPACE = 0x20;
constexpr WParam VK_LEFT = 0x25;
constexpr WParam VK_UP = 0x26;
constexpr WParam VK_RIGHT = 0x27;
constexpr WParam VK_DOWN = 0x28;
constexpr WParam VK_NUMPAD0 = 0x60;  // ..VK_NUMPAD9 0x69
constexpr WParam VK_NUMPAD1 = 0x61;
constexpr WParam VK_NUMPAD2 = 0x62;
constexpr WParam VK_NUMPAD3 = 0x63;
constexpr WParam VK_NUMPAD4 = 0x64;
constexpr WParam VK_NUMPAD5 = 0x65;
constexpr WParam VK_NUMPAD6 = 0x66;
constexpr WParam VK_F11 = 0x7A;

// WM_MOUSEWHEEL: the high word of wParam moves by this much per notch.
constexpr int32_t WHEEL_DELTA = 120;

// Mouse lParam: client x in the low 16 bits, y in the high 16 bits.
constexpr LParam makeLParam(int32_t lo, int32_t hi) {
    return (static_cast<uint32_t>(lo) & 0xFFFFu) | ((static_cast<uint32_t>(hi) & 0xFFFFu) << 16);
}
constexpr int16_t loWord(uint32_t v) { return static_cast<int16_t>(v & 0xFFFFu); }
constexpr int16_t hiWord(uint32_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFFu); }

}  // namespace zel::events::wm
