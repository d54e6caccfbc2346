#pragma once
// The window procedure: every message goes to WinUtils ("WinEvent" listeners), then to the
// tweak-bar hook, then to the built-in handling (keys, mouse to touch, close).

#include <cstdint>
#include <functional>

#include "platform/WinMessages.h"

namespace zel::platform {

uint32_t windowProc(void* hwnd, uint32_t message, uint32_t wParam, uint32_t lParam);

// Converts screen coordinates to window client coordinates for the wheel (ScreenToClient).
// The X11 backend installs XTranslateCoordinates; the default is the identity.
using ScreenToClientFn = std::function<void(void* hwnd, int32_t& x, int32_t& y)>;
void setScreenToClient(ScreenToClientFn fn);

// What WM_CLOSE does: by default it asks the frame loop to end (takeCloseRequest), and the
// program then ends with status 0. Tests and the runner may install their own.
using CloseHandler = std::function<void()>;
void setCloseHandler(CloseHandler fn);
// Whether a WM_CLOSE without a close handler came since the last call; clears it.
bool takeCloseRequest();

// The button-down flag of the mouse-to-touch translation (reset for tests).
bool isButtonDown();
void resetButtonDown();

// Stand-in for the tweak bar's message hook: the system never initialises it, so it takes nothing.
int TwEventWin(void* hwnd, uint32_t message, uint32_t wParam, uint32_t lParam);

}  // namespace zel::platform
