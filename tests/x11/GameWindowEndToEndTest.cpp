// The game in its real window on a real Xvfb, played as a person would: it starts on the menu,
// a mouse click on Start brings the level in, the arrow keys sent to the window move the paddle
// (found in screenshots by its red), and Escape ends the game with status 0. Where the Start
// button is comes from the headless runner, which logs where its autoplayer clicks. The game's
// sound goes to SDL's "disk" driver, so the test can hear that the music plays.

#include <gtest/gtest.h>
#include <sys/wait.h>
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

// The middle of the paddle's red in the window as it is now, or -1 when no red is there.
double paddleCentre(Display* display, Window window) {
    return zel::test::paddleCentre(windowPixels(display, window, 1024, 768));
}

bool blueish(const Rgb& c) { return c.b > 150 && c.b > c.r + 60; }

TEST(GameWindowEndToEndTest, MenuClickStartArrowKeysMoveThePaddleEscapeEnds) {
    ASSERT_NE(XvfbServer::shared(), nullptr) << "Xvfb did not start";
    // Under the process id: other build trees on the machine run this test too.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("zel-e2e-game-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    int startX = 0, startY = 0;
    ASSERT_TRUE(startButton(dir, startX, startY)) << testsupport::readText(dir / "runner.log");

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string log = (dir / "zel-bricks.log").string();
    const fs::path audio = dir / "audio.raw";
    fs::remove(audio);
    ChildProcess child =
        launch({}, dir.string(), log,
               {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio.string()}});
    ASSERT_GT(child.pid(), 0);
    const Window window = waitForWindow(display, "Zel Application", 30.0, &child);
    ASSERT_NE(window, 0u) << "no window; log in " << log;

    // The menu: the Start button drawn where the runner found it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!blueish(windowPixel(display, window, startX, startY)) &&
           std::chrono::steady_clock::now() < deadline && child.running()) {
        sleepFor(0.05);
    }
    ASSERT_TRUE(blueish(windowPixel(display, window, startX, startY))) << "no menu; log in " << log;
    saveScreenshot(display, window, 1024, 768, (dir / "menu.png").string());

    // The menu music, before any click or effect: half a second of the mix (S16LE stereo,
    // 44.1 kHz) that is not silent.
    std::vector<int16_t> samples(44100);
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((!fs::exists(audio) || fs::file_size(audio) < samples.size() * 2) &&
           std::chrono::steady_clock::now() < deadline) {
        sleepFor(0.05);
    }
    std::ifstream in(audio, std::ios::binary);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * 2));
    samples.resize(static_cast<size_t>(in.gcount()) / 2);
    int loudest = 0;
    for (int16_t sample : samples) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    EXPECT_EQ(samples.size(), 44100u) << "no half second of sound while the menu shows";
    EXPECT_GT(loudest, 1000) << "the menu is silent";

    // A click on Start: the level comes in within a second.
    ASSERT_EQ(runShell("xdotool mousemove --window " + std::to_string(window) + " " +
                       std::to_string(startX) + " " + std::to_string(startY) + " click 1"),
              0);
    double before = -1.0;
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((before = paddleCentre(display, window)) < 0.0 &&
           std::chrono::steady_clock::now() < deadline && child.running()) {
        sleepFor(0.1);
    }
    ASSERT_GE(before, 0.0) << "no paddle after the click; log in " << log;
    sleepFor(1.0);  // the game's scale-in is over
    before = paddleCentre(display, window);
    saveScreenshot(display, window, 1024, 768, (dir / "level.png").string());
    EXPECT_FALSE(blueish(windowPixel(display, window, startX, startY)))
        << "the menu is still there";

    // Right arrow held for a moment, then the left one: the paddle goes right, then back left.
    const std::string keys = "xdotool windowfocus --sync " + std::to_string(window) + " ";
    ASSERT_EQ(runShell(keys + "keydown Right sleep 0.8 keyup Right"), 0);
    sleepFor(0.3);
    const double right = paddleCentre(display, window);
    saveScreenshot(display, window, 1024, 768, (dir / "right.png").string());
    ASSERT_EQ(runShell(keys + "keydown Left sleep 0.8 keyup Left"), 0);
    sleepFor(0.3);
    const double left = paddleCentre(display, window);
    std::printf("paddle centre: %.1f, after Right %.1f, after Left %.1f (screenshots in %s)\n",
                before, right, left, dir.c_str());
    EXPECT_GT(right, before + 40.0);
    EXPECT_LT(left, right - 40.0);

    ASSERT_TRUE(child.running()) << "ended early; log in " << log;
    EXPECT_EQ(runShell(keys + "key Escape"), 0);
    EXPECT_EQ(waitForExit(child, 30.0), 0) << "log in " << log;
    XCloseDisplay(display);
}

}  // namespace
