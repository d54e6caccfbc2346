#include "platform/WindowProc.h"

#include <utility>

#include "platform/MessageQueue.h"
#include "platform/WinUtils.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/WindowMode.h"
#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"
#include "zel/input/InputManager.h"

namespace zel::platform {

namespace {

ScreenToClientFn& screenToClient() {
    static ScreenToClientFn fn;
    return fn;
}

CloseHandler& closeHandler() {
    static CloseHandler fn;
    return fn;
}

// True between an accepted left-button press and the matching release. No mouse capture is
// taken; none is needed on X, whose implicit grab of a press delivers its release to the window
// even outside it, so the flag never stays set after the button is up.
bool g_buttonDown = false;

// F11 held: a held key repeats its key-down, and full screen changes once a press.
bool g_fullscreenKeyDown = false;

// A WM_CLOSE that no handler took, until the frame loop sees it.
bool g_closeRequested = false;

void raiseTouch(const std::string& type, uint32_t lParam) {
    events::TouchEvent touch(type);
    touch.sx = static_cast<float>(loWord(lParam));
    touch.sy = static_cast<float>(hiWord(lParam));
    InputManager::instance().queueTouch(touch);
}

void raisePinch(void* hwnd, uint32_t wParam, uint32_t lParam) {
    int32_t x = loWord(lParam);
    int32_t y = hiWord(lParam);
    if (screenToClient()) screenToClient()(hwnd, x, y);
    events::TouchEvent touch(events::TouchPinch);
    touch.sx = static_cast<float>(x);
    touch.sy = static_cast<float>(y);
    // Whole notches only (truncating toward zero), so less than one notch gives 0.
    const int32_t notches = hiWord(wParam) / WHEEL_DELTA;
    touch.pinch = static_cast<float>(notches) * FrameTime::current().wheelScale;
    InputManager::instance().queueTouch(touch);
}

// The debugging keys; false for keys that are not in the table.
bool handleKey(void* hwnd, uint32_t key) {
    const FrameTime& time = FrameTime::current();
    switch (key) {
        case VK_ESCAPE:
            MessageQueue::instance().post(Message{hwnd, WM_CLOSE, 0, 0});
            return true;
        case VK_NUMPAD1:
            FrameStepper::setTimeScale(time.timeScale * 0.5f);
            return true;
        case VK_NUMPAD2:
            FrameStepper::setTimeScale(1.0f);
            return true;
        case VK_NUMPAD3:
            FrameStepper::setTimeScale(time.timeScale * 2.0f);
            return true;
        case VK_NUMPAD4:
            FrameStepper::setWheelScale(time.wheelScale * 0.5f);
            return true;
        case VK_NUMPAD5:
            FrameStepper::setWheelScale(5.0f);
            return true;
        case VK_NUMPAD6:
            FrameStepper::setWheelScale(time.wheelScale * 2.0f);
            return true;
        case VK_F11:
            if (!g_fullscreenKeyDown) WindowMode::toggleFullscreen();
            g_fullscreenKeyDown = true;
            return true;
        default:
            return false;
    }
}

// What the default window procedure does with the messages we pass on: nothing this system
// depends on.
uint32_t defaultWindowProc(void*, uint32_t, uint32_t, uint32_t) { return 0; }

}  // namespace

void setScreenToClient(ScreenToClientFn fn) { screenToClient() = std::move(fn); }
void setCloseHandler(CloseHandler fn) { closeHandler() = std::move(fn); }
bool takeCloseRequest() { return std::exchange(g_closeRequested, false); }
bool isButtonDown() { return g_buttonDown; }
void resetButtonDown() { g_buttonDown = false; }

int TwEventWin(void*, uint32_t, uint32_t, uint32_t) { return 0; }

uint32_t windowProc(void* hwnd, uint32_t message, uint32_t wParam, uint32_t lParam) {
    if (WinUtils::instance().handleMessage(hwnd, message, wParam, lParam)) return 0;
    if (TwEventWin(hwnd, message, wParam, lParam) != 0) return 0;

    switch (message) {
        case WM_ACTIVATE:
        case WM_KILLFOCUS:
            return 0;
        case WM_SETFOCUS:
            // A release that went to another window while the focus was away is not waited for.
            g_fullscreenKeyDown = false;
            return 0;
        case WM_CLOSE:
            if (closeHandler()) {
                closeHandler()();
            } else {
                g_closeRequested = true;
            }
            return 0;
        case WM_KEYDOWN:
            if (handleKey(hwnd, wParam)) return 0;
            return defaultWindowProc(hwnd, message, wParam, lParam);
        case WM_KEYUP:
            if (wParam == VK_F11) g_fullscreenKeyDown = false;
            return defaultWindowProc(hwnd, message, wParam, lParam);
        case WM_MOUSEMOVE:
            if (g_buttonDown) raiseTouch(events::TouchMove, lParam);
            return 0;
        case WM_LBUTTONDOWN:
            if (!g_buttonDown) {
                g_buttonDown = true;
                raiseTouch(events::TouchBegin, lParam);
            }
            return 0;
        case WM_LBUTTONUP:
            if (g_buttonDown) {
                g_buttonDown = false;
                raiseTouch(events::TouchEnd, lParam);
            }
            return 0;
        case WM_MOUSEWHEEL:
            raisePinch(hwnd, wParam, lParam);
            return 0;
        default:
            return defaultWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace zel::platform
