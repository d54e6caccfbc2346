/*
 * Runs a program as a forked child process and reads pixels from an X window. launch hands a fixed
 * program path to launchProgram; the Child it returns then goes to childAlive, waitForExit or
 * ChildGuard, which share its pid, exited flag and status. The pixel functions work apart from
 * Child and fetch a new image from the X server on each call.
 */
#include "GameProcess.h"

#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/HeadlessContext.h"

namespace zel::test {

bool childAlive(void* arg) {
    Child& child = *static_cast<Child*>(arg);
    // An ended child can be collected only once, so later calls answer from the stored flag.
    if (child.exited) return false;
    int status = 0;
    // With WNOHANG, waitpid gives 0 at once while the child runs and its pid once it has ended.
    if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
        child.exited = true;
        child.status = status;
        return false;
    }
    return true;
}

Child launch(const std::vector<std::string>& args, const std::string& workingDir,
             const std::string& logPath) {
    return launchProgram(std::string(ZEL_BIN_DIR) + "/zel-bricks", args, workingDir, logPath);
}

Child launchProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::string& workingDir, const std::string& logPath) {
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        // From here to execv the code runs in the forked copy of the test. It leaves by _exit,
        // which skips the exit handlers and stdio buffers copied from the parent. A relative
        // logPath or program path is resolved after this chdir, so from workingDir.
        if (chdir(workingDir.c_str()) != 0) _exit(126);
        // The game's log file goes to the test's folder, not the user's.
        setenv("XDG_STATE_HOME", (workingDir + "/state").c_str(), 1);
        if (FILE* log = std::fopen(logPath.c_str(), "w")) {
            // Both descriptors share one file offset, so the two streams don't overwrite each
            // other.
            dup2(fileno(log), STDERR_FILENO);
            dup2(fileno(log), STDOUT_FILENO);
        }
        // The array borrows the strings' memory and must end in a null pointer for execv.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

ChildGuard::~ChildGuard() {
    if (childAlive(&child)) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, &child.status, 0);
    }
}

// Waits for the child to end; kills it after `seconds` (then the status is -1).
int waitForExit(Child& child, double seconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (childAlive(&child)) {
        // Checked after childAlive, so a child already ended keeps its real status even past the
        // deadline.
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, &child.status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child ended by signal 9 gives -1009, clear of exit codes 0 to 255.
    return WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1000 - WTERMSIG(child.status);
}

// The window's pixel at (x, y), read from the server (Xvfb keeps every window's contents).
Rgb windowPixel(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    // The shifts fit masks with red in bits 16 to 23: 0x204060 gives 32, 64, 96.
    const Rgb rgb{static_cast<int>((pixel & image->red_mask) >> 16),
                  static_cast<int>((pixel & image->green_mask) >> 8),
                  static_cast<int>(pixel & image->blue_mask)};
    XDestroyImage(image);
    return rgb;
}

std::vector<uint8_t> windowPixels(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Four bytes a pixel, row by row: at width 1024, (10, 2) starts at byte 8232.
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = static_cast<uint8_t>((p & image->red_mask) >> 16);
            out[1] = static_cast<uint8_t>((p & image->green_mask) >> 8);
            out[2] = static_cast<uint8_t>(p & image->blue_mask);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return rgba;
}

void saveScreenshot(Display* display, Window window, int width, int height,
                    const std::string& path) {
    const std::vector<uint8_t> rgba = windowPixels(display, window, width, height);
    // For a person to look at after a failure; no test depends on it.
    if (!rgba.empty()) (void)zel::platform::writeRgbaPng(path, rgba.data(), width, height);
}

bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

}  // namespace zel::test
