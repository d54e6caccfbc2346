// The real zel-bricks on a real Xvfb: started from a directory without assets/ (so it has to
// find its data root), its window is found by title, measured, photographed and closed by
// Escape or by the window manager's close request, and the process must end with status 0.
// Start-up failures end with status 1.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/HeadlessContext.h"
#include "tests/support/x11/GameProcess.h"
#include "tests/support/x11/XvfbServer.h"

namespace {

using namespace zel::test;

void sendDeleteWindow(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

enum class Close { Escape, DeleteWindow };

struct GameRun {
    const char* name;
    std::vector<std::string> args;
    int width, height;  // the window's size
    bool overrideRedirect;
    Close close;
    int sampleX, sampleY;  // a pixel in a bar beside the design area (black); -1: none
};

void PrintTo(const GameRun& run, std::ostream* out) { *out << run.name; }

class ZelBricksRunTest : public ::testing::TestWithParam<GameRun> {};

TEST_P(ZelBricksRunTest, WindowShowsTheGameAndClosesWithStatusZero) {
    const GameRun& run = GetParam();
    ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);

    // A working directory without assets/: the program must find its data root by itself.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        ("zel-e2e-" + std::string(run.name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "zel-bricks.log").string();
    ChildProcess child = launch(run.args, dir.string(), log);
    ASSERT_GT(child.pid(), 0);

    const Window window = zel::test::waitForWindow(display, "Zel Application", 30.0, &child);
    ASSERT_NE(window, 0u) << "no window \"Zel Application\"; log in " << log;

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, run.width);
    EXPECT_EQ(attributes.height, run.height);
    EXPECT_EQ(attributes.override_redirect != 0, run.overrideRedirect);
    XClassHint classHint = {};
    ASSERT_TRUE(XGetClassHint(display, window, &classHint));
    EXPECT_STREQ(classHint.res_class, "zel-bricks");
    XFree(classHint.res_name);
    XFree(classHint.res_class);

    if (run.sampleX < 0) {
        // For the screenshot only: give the first frame time to replace the white X background.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline && child.running()) {
            const Rgb corner = windowPixel(display, window, run.width - 1, run.height - 1);
            if (!near(corner, Rgb{255, 255, 255})) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } else {
        // Frames keep coming: wait until one has reached the window.
        const Rgb bar{0, 0, 0};
        Rgb seen{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        do {
            seen = windowPixel(display, window, run.sampleX, run.sampleY);
            if (near(seen, bar)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline && child.running());
        EXPECT_TRUE(near(seen, bar))
            << "pixel (" << seen.r << ", " << seen.g << ", " << seen.b << ")";
    }
    const std::string shot = (dir / "window.png").string();
    saveScreenshot(display, window, attributes.width, attributes.height, shot);
    std::printf("screenshot: %s\n", shot.c_str());

    ASSERT_TRUE(child.running()) << "ended before it was closed; log in " << log;
    if (run.close == Close::Escape) {
        // Bare Xvfb has no window manager: the window gets the keyboard only when given it.
        EXPECT_EQ(zel::test::runShell("xdotool windowfocus --sync " + std::to_string(window) +
                                      " key Escape"),
                  0);
    } else {
        sendDeleteWindow(display, window);
    }
    EXPECT_EQ(waitForExit(child, 30.0), 0) << "log in " << log;
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ZelBricksRunTest,
    ::testing::Values(
        GameRun{"Default", {}, 1024, 768, false, Close::Escape, -1, -1},
        // Scale 1 leaves 100 pixels beside the centred design area: a bar of 50 on either side.
        GameRun{"WideStrip", {"1124x768"}, 1124, 768, false, Close::DeleteWindow, 1100, 400},
        GameRun{"Size800x600", {"800x600"}, 800, 600, false, Close::Escape, -1, -1},
        // A side X cannot hold becomes the screen's (1280 wide here), noted in the log.
        GameRun{"ClampedToScreen", {"40000x600"}, 1280, 600, false, Close::Escape, -1, -1},
        // Full screen without a window manager: an override-redirect pop-up over the screen,
        // the stage scaled to it (1280 x 960) between bars of 32 rows above and below.
        GameRun{
            "Fullscreen", {"800x600", "fullscreen"}, 1280, 1024, true, Close::Escape, 1000, 10}),
    [](const auto& info) { return std::string(info.param.name); });

using testsupport::readText;

// The quality kept in the settings file chooses the window's configuration, and a --quality on
// the command line wins for that run (the stored value stays). The start-up log names what was
// chosen.
struct QualityRun {
    const char* name;
    const char* stored;  // the settings file's quality line
    std::vector<std::string> args;
    const char* logged;
};

void PrintTo(const QualityRun& run, std::ostream* out) { *out << run.name; }

class ZelBricksQualityTest : public ::testing::TestWithParam<QualityRun> {};

TEST_P(ZelBricksQualityTest, StoredQualityChoosesTheWindowUnlessTheCommandLineSaysOtherwise) {
    const QualityRun& run = GetParam();
    ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        ("zel-e2e-quality-" + std::string(run.name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "config" / "zel-bricks");
    const std::string settingsPath = (dir / "config" / "zel-bricks" / "settings").string();
    const std::string stored = std::string("version=1\nquality=") + run.stored + "\n";
    std::ofstream(settingsPath) << stored;
    const std::string log = (dir / "zel-bricks.log").string();

    ChildProcess child =
        launch(run.args, dir.string(), log, {{"XDG_CONFIG_HOME", (dir / "config").string()}});
    ASSERT_GT(child.pid(), 0);

    const Window window = zel::test::waitForWindow(display, "Zel Application", 30.0, &child);
    ASSERT_NE(window, 0u) << "no window; log in " << log;
    EXPECT_EQ(
        zel::test::runShell("xdotool windowfocus --sync " + std::to_string(window) + " key Escape"),
        0);
    EXPECT_EQ(waitForExit(child, 30.0), 0) << "log in " << log;
    const std::string text = readText(log);
    EXPECT_NE(text.find(std::string("Window configuration: ") + run.logged), std::string::npos)
        << text;
    EXPECT_NE(readText(settingsPath).find(std::string("quality=") + run.stored + "\n"),
              std::string::npos)
        << "the command line changes the quality for its run only";
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(
    Quality, ZelBricksQualityTest,
    ::testing::Values(
        QualityRun{"Stored", "high", {}, "4x multisampling, 24-bit depth buffer (quality high)"},
        QualityRun{"CommandLineWins",
                   "high",
                   {"--quality", "low"},
                   "no multisampling, no depth buffer (quality low)"},
        QualityRun{"CommandLineAuto",
                   "high",
                   {"--quality=auto"},
                   "no multisampling, no depth buffer (quality auto, renderer llvmpipe"}),
    [](const auto& info) { return std::string(info.param.name); });

// Start-up failures end with status 1: the failure's own text on standard error, then a second
// line with the cause Linux makes plain. Without an X server no box can be shown; with one, the
// box stays until it is dismissed and the program ends only then. The environment variable of
// each case is set for the child only.
struct StartupFailure {
    const char* name;
    const char* variable;
    const char* value;  // null: the variable is removed
    bool boxShown;
    const char* text;
    const char* cause;
};

void PrintTo(const StartupFailure& failure, std::ostream* out) { *out << failure.name; }

class ZelBricksStartupFailureTest : public ::testing::TestWithParam<StartupFailure> {};

TEST_P(ZelBricksStartupFailureTest, ShowsTheFailureAndEndsWithStatusOne) {
    const StartupFailure& failure = GetParam();
    ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        ("zel-e2e-" + std::string(failure.name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "zel-bricks.log").string();

    const char* saved = std::getenv(failure.variable);
    const std::string previous = saved ? saved : "";
    if (failure.value) {
        setenv(failure.variable, failure.value, 1);
    } else {
        unsetenv(failure.variable);
    }
    ChildProcess child = launch({}, dir.string(), log);
    if (saved) {
        setenv(failure.variable, previous.c_str(), 1);
    } else {
        unsetenv(failure.variable);
    }
    ASSERT_GT(child.pid(), 0);

    if (failure.boxShown) {
        const Window box = zel::test::waitForWindow(display, "Error", 30.0, &child);
        ASSERT_NE(box, 0u) << "no box; log in " << log;
        // The box holds the program until it is answered.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_TRUE(child.running());
        EXPECT_EQ(zel::test::runShell("xdotool windowfocus --sync " + std::to_string(box) +
                                      " key Return"),
                  0);
    }
    EXPECT_EQ(waitForExit(child, 30.0), 1) << "log in " << log;
    const std::string text = readText(log);
    EXPECT_NE(text.find(std::string(failure.text) + "\n" + failure.cause + "\n"), std::string::npos)
        << text;
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ZelBricksStartupFailureTest,
    ::testing::Values(
        StartupFailure{"NoDisplay", "DISPLAY", nullptr, false,
                       "Failed to create the device context",
                       "Cannot open the X display; is DISPLAY set?"},
        // libglvnd reads its vendor list from this file: none there, no EGL driver.
        StartupFailure{"NoEglDriver", "__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/zel.json",
                       true, "eglInitialize() failed.",
                       "No EGL driver found for the X display (is Mesa's libegl-mesa0 "
                       "installed?)"},
        // No data root: one box naming the place looked at, before any window.
        StartupFailure{"NoDataRoot", "ZEL_BRICKS_DATA", "/nonexistent/zel-data", true,
                       "No data root found (a folder with lockit.xml and assets/flash/LIBRARY). "
                       "Looked in:",
                       "/nonexistent/zel-data (ZEL_BRICKS_DATA: no such folder)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A shader that does not compile, on a copy of the data root: the one the renderer builds at
// start-up, and the text's, first drawn in the frame loop. Either way the program shows the
// driver's message in a box over its window, waits for it, and ends with status 1.
TEST(ZelBricksShaderFailureTest, ShowsTheShaderErrorAndEndsWithStatusOne) {
    ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (const char* shader : {"SimpleFragment.fsh", "Font.fsh"}) {
        SCOPED_TRACE(shader);
        const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                          ("zel-e2e-shader-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy(ZEL_TEST_DATA, dir / "data",
                              std::filesystem::copy_options::recursive);
        std::ofstream(dir / "data/assets/shaders" / shader, std::ios::trunc)
            << "void main() { gl_FragColor = missing; }\n";
        const std::string log = (dir / "zel-bricks.log").string();
        ChildProcess child =
            launch({}, dir.string(), log, {{"ZEL_BRICKS_DATA", (dir / "data").string()}});
        ASSERT_GT(child.pid(), 0);

        const Window box = zel::test::waitForWindow(display, "Message", 30.0, &child);
        ASSERT_NE(box, 0u) << "no box; log in " << log;
        EXPECT_TRUE(child.running()) << "the box holds the program";
        EXPECT_EQ(zel::test::runShell("xdotool windowfocus --sync " + std::to_string(box) +
                                      " key Return"),
                  0);
        EXPECT_EQ(waitForExit(child, 30.0), 1) << "log in " << log;
        const std::string text = readText(log);
        EXPECT_NE(text.find("Shader error: "), std::string::npos) << text;
    }
    XCloseDisplay(display);
}

}  // namespace
