// A press that begins in the window and is released outside it: X gives the pressing client an
// implicit grab, so the motion and the release reach the window even outside its area, and the
// window procedure's button-down flag is cleared by that release. No button stays stuck down
// (on Windows, without a mouse capture, the release would be lost). Real pointer input through
// the XTEST extension (xdotool) on a real Xvfb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WindowProc.h"
#include "platform/XEventTranslator.h"
#include "tests/support/x11/XvfbServer.h"
#include "zel/core/Screen.h"
#include "zel/events/EventTypes.h"
#include "zel/input/InputManager.h"

using namespace zel::platform;

namespace {

struct Seen {
    uint32_t message;
    int16_t x, y;
};

TEST(ReleaseOutsideTest, PressInsideMoveAndReleaseOutsideLeavesNoButtonDown) {
    ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
    zel::Screen::setRealSize(1024, 768);
    resetButtonDown();
    zel::InputManager::instance().queue.clear();

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 150, 0, 0, 0);
    XSelectInput(display, window,
                 ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask);
    XMapRaised(display, window);
    XEvent mapped;
    XWindowEvent(display, window, StructureNotifyMask, &mapped);  // the first one is MapNotify
    XEventContext context;
    context.window = window;
    context.hwnd = reinterpret_cast<void*>(window);

    ASSERT_EQ(zel::test::runShell("xdotool mousemove --sync 50 40 mousedown 1 "
                                  "mousemove --sync 600 500 mouseup 1"),
              0);
    XSync(display, False);

    std::vector<Seen> seen;
    Message message;
    while (nextWindowMessage(display, context, message)) {
        seen.push_back({message.message, loWord(message.lParam), hiWord(message.lParam)});
        windowProc(message.hwnd, message.message, message.wParam, message.lParam);
    }
    XCloseDisplay(display);

    // Motions before the press (the pointer moving in) may come first; what matters follows it.
    size_t press = 0;
    while (press < seen.size() && seen[press].message != WM_LBUTTONDOWN) ++press;
    ASSERT_LT(press, seen.size()) << "no press reached the window";
    EXPECT_EQ(seen[press].x, 50);
    EXPECT_EQ(seen[press].y, 40);
    ASSERT_FALSE(seen.empty());
    const Seen& last = seen.back();
    EXPECT_EQ(last.message, WM_LBUTTONUP);
    EXPECT_EQ(last.x, 600);  // outside the 200 x 150 window
    EXPECT_EQ(last.y, 500);
    EXPECT_FALSE(isButtonDown());

    std::vector<std::string> touches;
    for (const auto& touch : zel::InputManager::instance().queue) touches.push_back(touch.type);
    ASSERT_GE(touches.size(), 2u);
    EXPECT_EQ(touches.front(), zel::events::TouchBegin);
    EXPECT_EQ(touches.back(), zel::events::TouchEnd);
    zel::InputManager::instance().queue.clear();
}

}  // namespace
