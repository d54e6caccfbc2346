// The real zel-bricks under a real window manager (openbox) on Xvfb, its window brought to
// other sizes as a player would: resized, started full screen, or switched by F11. At each size
// the whole stage is drawn, scaled to fit and centred between black bars (pixel probes inside
// the stage's corners and in the bars), and a click on the Start button where it is drawn
// starts the game (the first level's file is read).
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/x11/GameProcess.h"
#include "tests/support/x11/XvfbServer.h"

namespace {

using namespace zel::test;
namespace fs = std::filesystem;

using testsupport::readText;

// openbox on the test's server, ended with the test.
class WindowManager {
  public:
    bool start() {
        testsupport::ChildOptions quiet;
        quiet.outputPath = quiet.errorPath = "/dev/null";
        if (!m_process.start("openbox", {"--sm-disable"}, quiet)) return false;
        Display* display = XOpenDisplay(nullptr);
        if (!display) return false;
        // It has taken the screen once it announces itself on the root window.
        const bool up = waitUntil(20.0, [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, remaining = 0;
            unsigned char* data = nullptr;
            const bool found =
                XGetWindowProperty(display, DefaultRootWindow(display),
                                   XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                   False, XA_WINDOW, &type, &format, &count, &remaining,
                                   &data) == Success &&
                count == 1;
            if (data) XFree(data);
            return found;
        });
        XCloseDisplay(display);
        return up;
    }
    ~WindowManager() { m_process.stop(SIGTERM); }

  private:
    ChildProcess m_process;
};

// The design area (1024 x 768) fitted into a window and centred in whole pixels.
struct StageBox {
    double scale;
    int x, y, width, height;
};

StageBox stageIn(int width, int height) {
    const double scale = std::min(width / 1024.0, height / 768.0);
    const int w = static_cast<int>(1024 * scale), h = static_cast<int>(768 * scale);
    return StageBox{scale, (width - w) / 2, (height - h) / 2, w, h};
}

bool black(const Rgb& c) { return c.r <= 2 && c.g <= 2 && c.b <= 2; }
// The menu's backdrop, even in its darkest corner, is a blue well above black.
bool backdrop(const Rgb& c) { return c.b >= 16; }
bool blueish(const Rgb& c) { return c.b > 120 && c.b > c.r + 60; }

// What the probes found wrong in the window as it is now; empty when the stage is drawn whole,
// centred, with black bars, and the Start button where the scale puts it.
std::string probeLetterbox(Display* display, Window window, int width, int height, int startX,
                           int startY) {
    const StageBox box = stageIn(width, height);
    std::string wrong;
    auto expect = [&](int x, int y, bool (*test)(const Rgb&), const char* what) {
        const Rgb c = windowPixel(display, window, x, y);
        if (!test(c)) {
            wrong += std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                     ") is (" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " +
                     std::to_string(c.b) + "); ";
        }
    };
    const int left = box.x + 3, right = box.x + box.width - 4;
    const int top = box.y + 3, bottom = box.y + box.height - 4;
    for (int x : {left, right}) {
        for (int y : {top, bottom}) expect(x, y, backdrop, "stage corner");
    }
    if (box.x > 0) {
        for (int y : {0, height / 2, height - 1}) {
            expect(box.x / 2, y, black, "left bar");
            expect(width - 1 - box.x / 2, y, black, "right bar");
        }
    }
    if (box.y > 0) {
        for (int x : {0, width / 2, width - 1}) {
            expect(x, box.y / 2, black, "top bar");
            expect(x, height - 1 - box.y / 2, black, "bottom bar");
        }
    }
    // The button's face left of its word (80 units left of its middle).
    expect(box.x + static_cast<int>((startX - 80) * box.scale),
           box.y + static_cast<int>(startY * box.scale), blueish, "Start button");
    return wrong;
}

bool hasSize(Display* display, Window window, int width, int height) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.width == width &&
           attributes.height == height;
}

enum class Change { Resize, StartFullscreen, F11 };

struct WmCase {
    const char* name;
    const char* screen;  // the Xvfb screen
    Change change;
    int width, height;  // the window's size after the change
};

void PrintTo(const WmCase& c, std::ostream* out) { *out << c.name; }

class WindowManagerEndToEndTest : public ::testing::TestWithParam<WmCase> {};

TEST_P(WindowManagerEndToEndTest, WholeStageLetterboxedAndStartClickedWhereItIsDrawn) {
    const WmCase& c = GetParam();
    ASSERT_NE(XvfbServer::shared(c.screen), nullptr) << "Xvfb did not start";
    WindowManager manager;
    ASSERT_TRUE(manager.start()) << "openbox did not take the screen";
    // The process id keeps runs of other build trees on this machine out of this one's folder.
    const fs::path dir = fs::path(::testing::TempDir()) /
                         ("zel-wm-" + std::string(c.name) + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    int startX = 0, startY = 0;
    ASSERT_TRUE(startButton(dir, startX, startY)) << readText(dir / "runner.log");

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const fs::path log = dir / "zel-bricks.log";
    const std::vector<std::string> args = c.change == Change::StartFullscreen
                                              ? std::vector<std::string>{"fullscreen"}
                                              : std::vector<std::string>{};
    ChildProcess child = launch(args, dir.string(), log.string());
    ASSERT_GT(child.pid(), 0);
    const Window window = waitForWindowOf(display, child.pid(), 30.0, &child);
    ASSERT_NE(window, 0u) << "no window; log in " << log;
    const std::string keys = "xdotool windowactivate --sync " + std::to_string(window) + " ";

    // The menu is up at the start-up size before anything changes.
    ASSERT_TRUE(waitUntil(
        20.0,
        [&] {
            XWindowAttributes a;
            return XGetWindowAttributes(display, window, &a) &&
                   probeLetterbox(display, window, a.width, a.height, startX, startY).empty();
        }))
        << "no menu; log in " << log;

    if (c.change == Change::Resize) {
        XResizeWindow(display, window, static_cast<unsigned>(c.width),
                      static_cast<unsigned>(c.height));
        XSync(display, False);
    } else if (c.change == Change::F11) {
        ASSERT_EQ(runShell(keys + "key F11"), 0);
    }
    const std::string resized =
        "Window resized (" + std::to_string(c.width) + "x" + std::to_string(c.height) + ")";
    ASSERT_TRUE(waitUntil(20.0,
                          [&] {
                              return hasSize(display, window, c.width, c.height) &&
                                     readText(log).find(resized) != std::string::npos;
                          }))
        << "no \"" << resized << "\"; log in " << log;
    std::string wrong;
    waitUntil(10.0, [&] {
        wrong = probeLetterbox(display, window, c.width, c.height, startX, startY);
        return wrong.empty();
    });
    saveScreenshot(display, window, c.width, c.height, (dir / "menu.png").string());
    EXPECT_EQ(wrong, "") << "screenshot in " << dir;
    // The start-up record keeps the command line's size.
    EXPECT_NE(readText(log).find("Real Screen (1024x768)"), std::string::npos);

    // A click on the drawn Start: the first level is read.
    const StageBox box = stageIn(c.width, c.height);
    const int clickX = box.x + static_cast<int>(startX * box.scale);
    const int clickY = box.y + static_cast<int>(startY * box.scale);
    ASSERT_EQ(runShell("xdotool mousemove --window " + std::to_string(window) + " " +
                       std::to_string(clickX) + " " + std::to_string(clickY) + " click 1"),
              0);
    EXPECT_TRUE(
        waitUntil(20.0, [&] { return readText(log).find("level_0.txt") != std::string::npos; }))
        << "the click at (" << clickX << ", " << clickY << ") started nothing; log in " << log;

    if (c.change == Change::F11) {
        // F11 again: the window gets its earlier size back.
        ASSERT_EQ(runShell(keys + "key F11"), 0);
        EXPECT_TRUE(waitUntil(20.0,
                              [&] {
                                  return hasSize(display, window, 1024, 768) &&
                                         readText(log).find("Window resized (1024x768)") !=
                                             std::string::npos;
                              }))
            << "log in " << log;
    }

    ASSERT_TRUE(child.running()) << "ended early; log in " << log;
    EXPECT_EQ(runShell(keys + "key Escape"), 0);
    EXPECT_EQ(waitForExit(child, 30.0), 0) << "log in " << log;
    XCloseDisplay(display);
    if (!HasFailure()) fs::remove_all(dir);  // kept, with its screenshot, only for a failure
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowManagerEndToEndTest,
    ::testing::Values(
        // The screen is larger than every window, so each can be read back whole.
        WmCase{"Resize800x600", "1920x1200x24", Change::Resize, 800, 600},
        WmCase{"Resize1280x1024", "1920x1200x24", Change::Resize, 1280, 1024},
        WmCase{"Resize1600x900", "1920x1200x24", Change::Resize, 1600, 900},
        WmCase{"StartFullscreen", "1280x1024x24", Change::StartFullscreen, 1280, 1024},
        WmCase{"F11", "1280x1024x24", Change::F11, 1280, 1024}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
