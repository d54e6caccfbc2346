// The game window on a real Xvfb: what a window manager or test reads from it, the screen to
// client conversion the wheel needs, key repeat as Windows gives it, and X errors that must not
// end the process.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include <algorithm>

#include "XvfbServer.h"
#include "platform/X11Window.h"

using zel::platform::WindowClass;
using zel::platform::X11Window;

namespace {

class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
        observer = XOpenDisplay(nullptr);
        ASSERT_NE(observer, nullptr);
        ASSERT_TRUE(window.registerClass(WindowClass{}));
        ASSERT_TRUE(window.create("Window Test", 320, 240, false));
        XSync(window.display(), False);
    }
    void TearDown() override {
        window.destroy();
        if (observer) XCloseDisplay(observer);
    }

    Display* observer = nullptr;
    X11Window window;
};

TEST_F(X11WindowTest, OthersSeeTitleClassSizeAndCloseProtocol) {
    const Window id = window.window();
    EXPECT_EQ(X11Window::fromHandle(window.handle()), id);
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(observer, id, &name));
    EXPECT_STREQ(name, "Window Test");
    XFree(name);
    XClassHint hint = {};
    ASSERT_TRUE(XGetClassHint(observer, id, &hint));
    EXPECT_STREQ(hint.res_class, "PVRShellClass");
    XFree(hint.res_name);
    XFree(hint.res_class);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(observer, id, &attributes));
    EXPECT_EQ(attributes.width, 320);
    EXPECT_EQ(attributes.height, 240);
    EXPECT_FALSE(attributes.override_redirect);

    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(observer, id, &protocols, &count));
    const Atom deleteWindow = XInternAtom(observer, "WM_DELETE_WINDOW", False);
    EXPECT_NE(std::find(protocols, protocols + count, deleteWindow), protocols + count);
    XFree(protocols);
}

TEST_F(X11WindowTest, ScreenPointsBecomeClientPointsWhereverTheWindowIs) {
    XMoveWindow(observer, window.window(), 200, 100);
    XSync(observer, False);
    struct Case {
        int screenX, screenY, clientX, clientY;
    };
    for (const Case& c : {Case{300, 150, 100, 50}, Case{200, 100, 0, 0}, Case{10, 20, -190, -80}}) {
        int x = c.screenX, y = c.screenY;
        window.screenToClient(x, y);
        EXPECT_EQ(x, c.clientX);
        EXPECT_EQ(y, c.clientY);
    }
}

TEST_F(X11WindowTest, HeldKeysRepeatWithoutReleases) {
    Bool supported = False;
    EXPECT_TRUE(XkbGetDetectableAutoRepeat(window.display(), &supported));
    EXPECT_TRUE(supported);
}

TEST_F(X11WindowTest, XErrorsAreLoggedAndTheProcessGoesOn) {
    XDestroyWindow(window.display(), 0x1FFFFFFF);  // no such window
    XSync(window.display(), False);
    EXPECT_EQ(X11Window::lastErrorCode(), BadWindow);
}

}  // namespace
