// Play input in the real window on a real Xvfb, as a person gives it: the mouse moved over the
// level steers the paddle (compared in screenshots by where its red is), and a Right arrow held
// while the focus goes to another window, and released there, does not stick: the game pauses,
// and once it goes on the paddle stands still and the Left arrow moves it.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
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

class PlayInputEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(XvfbServer::shared(), nullptr) << "Xvfb did not start";
        dir = fs::path(::testing::TempDir()) / "zel-e2e-play-input";
        fs::create_directories(dir);
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }
    std::vector<uint8_t> shot(const std::string& name) {
        saveScreenshot(display, window, 1024, 768, (dir / (name + ".png")).string());
        return windowPixels(display, window, 1024, 768);
    }
    double paddleNow() { return paddleCentre(windowPixels(display, window, 1024, 768)); }
    // Polls the paddle until `done` holds for it or `seconds` have passed (a loaded machine runs
    // the game's frames slower); gives the last position seen.
    template <class Done>
    double paddleWhen(Done done, double seconds) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        double now = paddleNow();
        while (!done(now) && std::chrono::steady_clock::now() < deadline) {
            sleepFor(0.05);
            now = paddleNow();
        }
        return now;
    }
    std::string xdotool(const std::string& what) { return "xdotool " + what + " "; }
    std::string win() const { return std::to_string(window); }

    fs::path dir;
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(PlayInputEndToEndTest, TheMouseSteersAndAKeyReleasedInAnotherWindowDoesNotStick) {
    int startX = 0, startY = 0;
    ASSERT_TRUE(startButton(dir, startX, startY)) << testsupport::readText(dir / "runner.log");
    const std::string log = (dir / "zel-bricks.log").string();
    ChildProcess child = launch({}, dir.string(), log, {{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_GT(child.pid(), 0);
    window = waitForWindow(display, "Zel Application", 30.0, &child);
    ASSERT_NE(window, 0u) << "no window; log in " << log;

    // Start by a click; the level is in once the paddle's red shows.
    double paddle = -1.0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (paddle < 0.0 && std::chrono::steady_clock::now() < deadline && child.running()) {
        runShell(xdotool("mousemove --window " + win() + " " + std::to_string(startX) + " " +
                         std::to_string(startY) + " click 1"));
        sleepFor(0.5);
        paddle = paddleNow();
    }
    ASSERT_GE(paddle, 0.0) << "no level after clicking Start; log in " << log;
    sleepFor(1.0);  // the game's scale-in is over

    // The mouse to the left, then to the right: the paddle follows, centred under it.
    ASSERT_EQ(runShell(xdotool("mousemove --window " + win() + " 200 500")), 0);
    paddleWhen([](double x) { return std::fabs(x - 200.0) < 12.0; }, 15.0);
    const std::vector<uint8_t> atLeft = shot("mouse-left");
    ASSERT_EQ(runShell(xdotool("mousemove --window " + win() + " 820 500")), 0);
    paddleWhen([](double x) { return std::fabs(x - 820.0) < 12.0; }, 15.0);
    const std::vector<uint8_t> atRight = shot("mouse-right");
    const double left = paddleCentre(atLeft), right = paddleCentre(atRight);
    std::printf("paddle under the mouse at x 200: %.1f, at x 820: %.1f (screenshots in %s)\n", left,
                right, dir.c_str());
    EXPECT_NEAR(left, 200.0, 12.0);
    EXPECT_NEAR(right, 820.0, 12.0);
    EXPECT_NE(atLeft, atRight);

    // Right held, the focus given to another window, Right released there.
    Window other =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 100, 0, 0, 0);
    XStoreName(display, other, "Another window");
    XMapWindow(display, other);
    XSync(display, False);
    sleepFor(0.3);
    const std::string focusGame = xdotool("windowfocus --sync " + win());
    ASSERT_EQ(runShell(focusGame + "keydown Left sleep 0.3"), 0);  // the keys take over
    ASSERT_EQ(runShell(focusGame + "keyup Left keydown Right sleep 0.4 windowfocus --sync " +
                       std::to_string(other) + " keyup Right"),
              0);
    paddleWhen([](double x) { return x < 0.0; }, 10.0);
    const std::vector<uint8_t> paused = shot("focus-lost");
    EXPECT_LT(paddleCentre(paused), 0.0) << "not paused: the paddle is not dimmed";

    // Back in the game: P goes on. The paddle stays where it was; Left moves it.
    ASSERT_EQ(runShell(focusGame + "key p"), 0);
    paddleWhen([](double x) { return x >= 0.0; }, 10.0);
    sleepFor(0.2);
    const double resumed = paddleNow();
    ASSERT_GE(resumed, 0.0) << "still paused after P";
    sleepFor(0.8);
    const double still = paddleNow();
    shot("after-resume");
    EXPECT_NEAR(still, resumed, 1.0) << "the Right released elsewhere is still held";
    ASSERT_EQ(runShell(focusGame + "keydown Left"), 0);
    const double moved = paddleWhen([still](double x) { return x < still - 40.0; }, 10.0);
    ASSERT_EQ(runShell(focusGame + "keyup Left"), 0);
    std::printf("after the focus came back: %.1f, 0.8 s later %.1f, after Left %.1f\n", resumed,
                still, moved);
    EXPECT_LT(moved, still - 40.0) << "Left does not move the paddle";

    XDestroyWindow(display, other);
    ASSERT_TRUE(child.running()) << "ended early; log in " << log;
    EXPECT_EQ(runShell(focusGame + "key Escape"), 0);
    EXPECT_EQ(waitForExit(child, 30.0), 0) << "log in " << log;
}

}  // namespace
