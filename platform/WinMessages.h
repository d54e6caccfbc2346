#pragma once
// The window messages the platform layer makes: the codes of the event vocabulary
// (zel/events/WinMessageCodes.h), named here for the window procedure, the translator and the
// message queue, and the message itself as the queue holds it.

#include <cstdint>

#include "zel/events/WinMessageCodes.h"

namespace zel::platform {

using events::wm::hiWord;
using events::wm::loWord;
using events::wm::makeLParam;
using events::wm::VK_BACK;
using events::wm::VK_DOWN;
using events::wm::VK_ESCAPE;
using events::wm::VK_F11;
using events::wm::VK_LEFT;
using events::wm::VK_NUMPAD0;
using events::wm::VK_NUMPAD1;
using events::wm::VK_NUMPAD2;
using events::wm::VK_NUMPAD3;
using events::wm::VK_NUMPAD4;
using events::wm::VK_NUMPAD5;
using events::wm::VK_NUMPAD6;
using events::wm::VK_RETURN;
using events::wm::VK_RIGHT;
using events::wm::VK_SPACE;
using events::wm::VK_UP;
using events::wm::WHEEL_DELTA;
using events::wm::WM_ACTIVATE;
using events::wm::WM_CHAR;
using events::wm::WM_CLOSE;
using events::wm::WM_KEYDOWN;
using events::wm::WM_KEYUP;
using events::wm::WM_KILLFOCUS;
using events::wm::WM_LBUTTONDOWN;
using events::wm::WM_LBUTTONUP;
using events::wm::WM_MOUSEMOVE;
using events::wm::WM_MOUSEWHEEL;
using events::wm::WM_QUIT;
using events::wm::WM_SETFOCUS;

// One window message.
struct Message {
    events::wm::WindowHandle hwnd = nullptr;
    events::wm::MessageCode message = 0;
    events::wm::WParam wParam = 0;
    events::wm::LParam lParam = 0;
};

}  // namespace zel::platform
