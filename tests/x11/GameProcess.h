#pragma once
// The game executable as a child process of an X11 test, and what the tests read back from its
// window: started in a directory of the test's with its output in a log file, watched, ended
// within a time limit (killed after it), and its window's pixels read from the X server.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace zel::test {

struct Child {
    pid_t pid = -1;
    bool exited = false;
    int status = -1;
};

// Whether the child still runs (collects its status once it has ended). Takes a Child*.
bool childAlive(void* child);

// Starts build/bin/zel-bricks with the arguments in workingDir, standard output and error into
// logPath, and XDG_STATE_HOME (where the game writes its log file) in workingDir/state.
Child launch(const std::vector<std::string>& args, const std::string& workingDir,
             const std::string& logPath);
// The same for another copy of the game (an unpacked package's).
Child launchProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workingDir, const std::string& logPath);

// Ends a child still running when the test leaves early.
struct ChildGuard {
    Child& child;
    ~ChildGuard();
};

// Waits for the child to end and gives its exit status; kills it after `seconds` (then -1; a
// signal gives -1000 - the signal number).
int waitForExit(Child& child, double seconds);

struct Rgb {
    int r, g, b;
};

// The window's pixel at (x, y), read from the server (Xvfb keeps every window's contents).
Rgb windowPixel(Display* display, Window window, int x, int y);
// The window's contents as RGBA bytes, row 0 at the top (empty when they cannot be read).
std::vector<uint8_t> windowPixels(Display* display, Window window, int width, int height);
// The same written as a PNG file.
void saveScreenshot(Display* display, Window window, int width, int height, const std::string& path);

// Each channel within 2.
bool near(const Rgb& a, const Rgb& b);

}  // namespace zel::test
