#pragma once
// The game executable as a child process of an X11 test, and what the tests read back from its
// window: started in a directory of the test's with its output in a log file, watched, ended
// within a time limit (killed after it), and its window's pixels read from the X server. Also
// what the end-to-end tests of the game's window share: where the menu's Start button is, where
// the paddle is drawn, and waiting for a condition.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace zel::test {

using testsupport::ChildProcess;
using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts build/bin/zel-bricks with the arguments in workingDir, standard output and error into
// logPath, XDG_STATE_HOME (where the game writes its log file) in workingDir/state, and the
// given variables set for it. pid() is not above 0 when it could not be started.
ChildProcess launch(const std::vector<std::string>& args, const std::string& workingDir,
                    const std::string& logPath, const Environment& environment = {});
// The same for another copy of the game (an unpacked package's).
ChildProcess launchProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workingDir, const std::string& logPath,
                           const Environment& environment = {});

// Waits for the child to end and gives its exit status; kills it after `seconds` (then -1; a
// signal gives -1000 - the signal number).
inline int waitForExit(ChildProcess& child, double seconds) { return child.wait(seconds).code(); }

struct Rgb {
    int r, g, b;
};

// The window's pixel at (x, y), read from the server (Xvfb keeps every window's contents).
Rgb windowPixel(Display* display, Window window, int x, int y);
// The window's contents as RGBA bytes, row 0 at the top (empty when they cannot be read).
std::vector<uint8_t> windowPixels(Display* display, Window window, int width, int height);
// The same written as a PNG file.
void saveScreenshot(Display* display, Window window, int width, int height,
                    const std::string& path);

// Each channel within 2.
bool near(const Rgb& a, const Rgb& b);

inline void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Polls `done` every 50 ms for up to `seconds`; whether it came to hold.
template <typename Fn>
bool waitUntil(double seconds, Fn done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        sleepFor(0.05);
    }
    return done();
}

// Where the Start button's middle is in a 1024 x 768 window (design units at scale 1): the
// headless runner's autoplayer logs where it clicks, in dir/runner.log.
bool startButton(const std::filesystem::path& dir, int& x, int& y);

// The middle of the paddle's bright red along its line (rows 706 to 725) in a 1024 x 768
// window's pixels, or -1 when none is there (no level, or dimmed under the pause's veil).
double paddleCentre(const std::vector<uint8_t>& rgba);

}  // namespace zel::test
