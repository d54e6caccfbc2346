#pragma once
// The window message numbers and virtual keys that code above the platform layer reads from a
// WinEvent, with their Windows values (the platform layer's WinMessages.h numbers the same
// messages and checks that both agree). WM_CHAR carries one character as a Unicode code point in
// wParam; Backspace and Return come as key messages.

#include <cstdint>

namespace events::wm {

constexpr uint32_t KeyDown = 0x0100;  // WM_KEYDOWN
constexpr uint32_t KeyUp = 0x0101;    // WM_KEYUP
constexpr uint32_t Char = 0x0102;     // WM_CHAR

constexpr uint32_t KeyBack = 0x08;    // VK_BACK
constexpr uint32_t KeyReturn = 0x0D;  // VK_RETURN

}  // namespace events::wm
