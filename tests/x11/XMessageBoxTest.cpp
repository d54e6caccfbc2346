// The X11 message box blocks its caller until Return, Escape, a click on OK or the window
// manager's close request dismisses it, on a real Xvfb; without a display it returns at once.
#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

#include "platform/XMessageBox.h"
#include "tests/support/x11/XvfbServer.h"

using zel::platform::XMessageBox;

namespace {

// Calls XMessageBox::show directly with DISPLAY unset, where it must return false, and then on a
// second thread against a real server, because there the call lasts as long as the box is open.
// The test thread finds the box by its caption, checks its owner, dismisses it in one of four ways
// and takes the result from the future. DISPLAY belongs to the whole process, so the first test
// restores it for those after it.
TEST(XMessageBoxTest, WithoutDisplayNothingIsShownAndNothingBlocks) {
    const char* saved = std::getenv("DISPLAY");
    // Copied because the pointer from getenv may no longer be valid once the variable is removed.
    const std::string previous = saved ? saved : "";
    unsetenv("DISPLAY");
    const bool shown = XMessageBox::show(nullptr, "Error", "no display here", true);
    if (saved) setenv("DISPLAY", previous.c_str(), 1);
    EXPECT_FALSE(shown);
}

// The numeric value also goes into the box's caption, so each way looks for a title of its own.
enum class Dismiss { Return, Escape, ClickOk, DeleteWindow };

void PrintTo(Dismiss way, std::ostream* out) { *out << static_cast<int>(way); }

class XMessageBoxDismissTest : public ::testing::TestWithParam<Dismiss> {};

TEST_P(XMessageBoxDismissTest, BoxStaysUntilDismissedAndKnowsItsOwner) {
    ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window owner =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
    // The owner must exist on the server before the other thread passes it to the box.
    XSync(display, False);

    const std::string caption = "Box " + std::to_string(static_cast<int>(GetParam()));
    // The async policy forces a thread; a deferred call would not start until the future was
    // waited on, and no box would appear.
    std::future<bool> shown = std::async(std::launch::async, [&] {
        return XMessageBox::show(reinterpret_cast<void*>(owner), caption,
                                 "First line\nSecond line, longer than the first\n", true);
    });
    const Window box = zel::test::waitForWindow(display, caption, 20.0);
    ASSERT_NE(box, 0u) << "the box never appeared";

    Window transientFor = 0;
    EXPECT_TRUE(XGetTransientForHint(display, box, &transientFor));
    EXPECT_EQ(transientFor, owner);
    // Still open: nothing has answered it yet.
    EXPECT_EQ(shown.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);

    const std::string id = std::to_string(box);
    switch (GetParam()) {
        case Dismiss::Return:
            // xdotool types into whichever window has the focus, so the box is given it first.
            EXPECT_EQ(zel::test::runShell("xdotool windowfocus --sync " + id + " key Return"), 0);
            break;
        case Dismiss::Escape:
            EXPECT_EQ(zel::test::runShell("xdotool windowfocus --sync " + id + " key Escape"), 0);
            break;
        case Dismiss::ClickOk: {
            XWindowAttributes attributes;
            ASSERT_TRUE(XGetWindowAttributes(display, box, &attributes));
            // Asks the box for its button area at the actual window size and clicks the middle;
            // the coordinates are relative to the box.
            const XMessageBox::Area ok = XMessageBox::okButton(attributes.width, attributes.height);
            EXPECT_EQ(zel::test::runShell("xdotool mousemove --sync --window " + id + " " +
                                          std::to_string(ok.x + ok.width / 2) + " " +
                                          std::to_string(ok.y + ok.height / 2) + " click 1"),
                      0);
            break;
        }
        case Dismiss::DeleteWindow: {
            XEvent event = {};
            event.xclient.type = ClientMessage;
            event.xclient.window = box;
            event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
            event.xclient.format = 32;
            event.xclient.data.l[0] =
                static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
            event.xclient.data.l[1] = CurrentTime;
            // The empty mask sends the request to the client that created the box, just as a
            // window manager would.
            XSendEvent(display, box, False, NoEventMask, &event);
            XSync(display, False);
            break;
        }
    }
    ASSERT_EQ(shown.wait_for(std::chrono::seconds(20)), std::future_status::ready)
        << "the box did not close";
    EXPECT_TRUE(shown.get());
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(Ways, XMessageBoxDismissTest,
                         ::testing::Values(Dismiss::Return, Dismiss::Escape, Dismiss::ClickOk,
                                           Dismiss::DeleteWindow),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Dismiss::Return:
                                     return std::string("Return");
                                 case Dismiss::Escape:
                                     return std::string("Escape");
                                 case Dismiss::ClickOk:
                                     return std::string("ClickOk");
                                 // Stands for DeleteWindow, the one value left, and gives the
                                 // function a return on every path.
                                 default:
                                     return std::string("DeleteWindow");
                             }
                         });

}  // namespace
