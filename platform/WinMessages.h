#pragma once
// Window message numbers and virtual keys with their Windows values, so the window procedure,
// WinEvent listeners and the paddle read the same numbers on every platform.

#include <cstdint>

#include "zel/events/WinMessageCodes.h"

namespace zel::platform {

constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
// The window lost the keyboard focus: keys held now are released in another window.
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
// One character of a key press, its Unicode code point in wParam, after the press's WM_KEYDOWN.
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;

constexpr uint32_t VK_BACK = 0x08;
constexpr uint32_t VK_SPACE = 0x20;
constexpr uint32_t VK_RETURN = 0x0D;
constexpr uint32_t VK_ESCAPE = 0x1B;
constexpr uint32_t VK_LEFT = 0x25;
constexpr uint32_t VK_UP = 0x26;
constexpr uint32_t VK_RIGHT = 0x27;
constexpr uint32_t VK_DOWN = 0x28;
constexpr uint32_t VK_NUMPAD0 = 0x60;  // ..VK_NUMPAD9 0x69
constexpr uint32_t VK_NUMPAD1 = 0x61;
constexpr uint32_t VK_NUMPAD2 = 0x62;
constexpr uint32_t VK_NUMPAD3 = 0x63;
constexpr uint32_t VK_NUMPAD4 = 0x64;
constexpr uint32_t VK_NUMPAD5 = 0x65;
constexpr uint32_t VK_NUMPAD6 = 0x66;
constexpr uint32_t VK_F11 = 0x7A;

constexpr int32_t WHEEL_DELTA = 120;

static_assert(WM_SETFOCUS == events::wm::SetFocus && WM_KILLFOCUS == events::wm::KillFocus &&
              WM_MOUSEMOVE == events::wm::MouseMove && WM_LBUTTONDOWN == events::wm::LButtonDown &&
              VK_SPACE == events::wm::KeySpace && VK_UP == events::wm::KeyArrowUp &&
              VK_DOWN == events::wm::KeyArrowDown && WM_KEYDOWN == events::wm::KeyDown &&
              WM_KEYUP == events::wm::KeyUp && VK_RETURN == events::wm::KeyReturn);
static_assert(WM_CHAR == events::wm::Char && VK_BACK == events::wm::KeyBack);

// Mouse lParam: client x in the low 16 bits, y in the high 16 bits.
constexpr uint32_t makeLParam(int32_t lo, int32_t hi) {
    return (static_cast<uint32_t>(lo) & 0xFFFFu) | ((static_cast<uint32_t>(hi) & 0xFFFFu) << 16);
}
constexpr int16_t loWord(uint32_t v) { return static_cast<int16_t>(v & 0xFFFFu); }
constexpr int16_t hiWord(uint32_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFFu); }

// One window message.
struct Message {
    void* hwnd = nullptr;
    uint32_t message = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

}  // namespace zel::platform
