#pragma once
// The window message numbers and virtual keys that code above the platform layer reads from a
// WinEvent, with their Windows values (the platform layer's WinMessages.h numbers the same
// messages and checks that both agree). WM_CHAR carries one character as a Unicode code point in
// wParam; Backspace and Return come as key messages.

#include <cstdint>

namespace zel::events::wm {

constexpr uint32_t KeyDown = 0x0100;  // WM_KEYDOWN
constexpr uint32_t KeyUp = 0x0101;    // WM_KEYUP
constexpr uint32_t Char = 0x0102;     // WM_CHAR

constexpr uint32_t KeyBack = 0x08;    // VK_BACK
constexpr uint32_t KeyReturn = 0x0D;  // VK_RETURN

// Focus, the mouse and the keys of pause, steering and the menu.
constexpr uint32_t SetFocus = 0x0007;     // WM_SETFOCUS
constexpr uint32_t KillFocus = 0x0008;    // WM_KILLFOCUS: the window lost the keyboard focus
constexpr uint32_t MouseMove = 0x0200;    // WM_MOUSEMOVE
constexpr uint32_t LButtonDown = 0x0201;  // WM_LBUTTONDOWN
constexpr uint32_t KeySpace = 0x20;       // VK_SPACE
constexpr uint32_t KeyArrowUp = 0x26;     // VK_UP
constexpr uint32_t KeyArrowDown = 0x28;   // VK_DOWN
constexpr uint32_t KeyP = 0x50;           // 'P'

}  // namespace zel::events::wm
