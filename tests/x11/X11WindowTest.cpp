// The game window on a real Xvfb: what a window manager or test reads from it (title, class,
// process, icon), full screen without a window manager, the screen to
// client conversion the wheel needs, key repeat as Windows gives it, and X errors that must not
// end the process.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/X11Window.h"
#include "tests/support/x11/XvfbServer.h"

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

// A format-32 property of the window as the observer reads it (longs on the client side).
std::vector<unsigned long> cardinals(Display* display, Window window, const char* name) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items out as longs, sign-extended: the top bits are not the item's.
        const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) values.push_back(items[i] & 0xFFFFFFFFul);
    }
    if (data) XFree(data);
    return values;
}

TEST_F(X11WindowTest, OthersSeeTitleClassSizeAndCloseProtocol) {
    const Window id = window.window();
    EXPECT_EQ(X11Window::fromHandle(window.handle()), id);
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(observer, id, &name));
    EXPECT_STREQ(name, "Window Test");
    XFree(name);
    XClassHint hint = {};
    ASSERT_TRUE(XGetClassHint(observer, id, &hint));
    // The desktop entry's StartupWMClass, and the process the window belongs to.
    EXPECT_STREQ(hint.res_class, "zel-bricks");
    EXPECT_STREQ(hint.res_name, "zel-bricks");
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

    EXPECT_EQ(cardinals(observer, id, "_NET_WM_PID"),
              std::vector<unsigned long>{static_cast<unsigned long>(getpid())});
    XTextProperty machine = {};
    ASSERT_TRUE(XGetWMClientMachine(observer, id, &machine));
    EXPECT_GT(machine.nitems, 0u);
    XFree(machine.value);
}

TEST_F(X11WindowTest, IconPropertyHoldsThePicturesAsGiven) {
    // Two pictures, 2 x 1 and 1 x 1, alpha in the top byte.
    const std::vector<unsigned long> icon = {2, 1, 0xFF102030ul, 0x80FFFFFFul, 1, 1, 0xFF000000ul};
    window.setIcon(icon);
    XSync(window.display(), False);
    EXPECT_EQ(cardinals(observer, window.window(), "_NET_WM_ICON"), icon);
}

// Without a window manager full screen is the window itself at the screen's size, above
// everything (override-redirect); leaving it puts the window back where and as large as it was.
TEST_F(X11WindowTest, FullscreenWithoutWindowManagerCoversTheScreenAndComesBack) {
    ASSERT_FALSE(window.hasWindowManager());
    XMoveWindow(window.display(), window.window(), 30, 40);
    XSync(window.display(), False);
    struct Step {
        bool on;
        int x, y, width, height;
    };
    for (const Step& step : {Step{true, 0, 0, 1280, 1024}, Step{false, 30, 40, 320, 240},
                             Step{true, 0, 0, 1280, 1024}, Step{false, 30, 40, 320, 240}}) {
        SCOPED_TRACE(step.on ? "on" : "off");
        window.setFullscreen(step.on);
        XSync(window.display(), False);
        EXPECT_EQ(window.isFullscreen(), step.on);
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(observer, window.window(), &attributes));
        EXPECT_EQ(attributes.override_redirect != 0, step.on);
        EXPECT_EQ(attributes.x, step.x);
        EXPECT_EQ(attributes.y, step.y);
        EXPECT_EQ(attributes.width, step.width);
        EXPECT_EQ(attributes.height, step.height);
        int width = 0, height = 0;
        ASSERT_TRUE(window.clientSize(width, height));
        EXPECT_EQ(width, step.width);
        EXPECT_EQ(height, step.height);
    }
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
