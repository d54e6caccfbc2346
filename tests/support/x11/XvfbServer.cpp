/*
 * Runs one Xvfb for the whole test process and finds the windows that programs open on it. The
 * server is forked on first use and reports its display number through a pipe; that number goes
 * into DISPLAY, which programs started afterwards inherit. The window searches poll the tree below
 * the root window every 50 ms, until a match, the deadline or the end of the owning program.
 */
#include "tests/support/x11/XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <X11/Xatom.h>

#include "platform/X11Window.h"

namespace zel::test {

XvfbServer* XvfbServer::shared(const std::string& screen) {
    static std::unique_ptr<XvfbServer> server;
    static bool tried = false;
    // Set before the attempt, so a failed start is not repeated: later calls return null at once,
    // and their screen argument has no effect.
    if (!tried) {
        tried = true;
        server.reset(new XvfbServer());
        // Dropping the object runs its destructor, which also reaps a child that was forked but
        // never gave a display number.
        if (!server->start(screen)) server.reset();
        // Windows of other programs vanish while the tests look at them: log, don't exit.
        platform::X11Window::installErrorHandler();
    }
    return server.get();
}

bool XvfbServer::start(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        // The write end stays open across exec, and Xvfb is told its number in decimal.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its own write end, or the read below would never see end of file when
    // the child dies without writing.
    close(fds[1]);
    m_pid = pid;
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // End of file with no digits means that Xvfb could not be run or quit early. Otherwise "99"
    // becomes the display name ":99".
    if (number.empty()) return false;
    m_displayName = ":" + number;
    setenv("DISPLAY", m_displayName.c_str(), 1);
    return true;
}

XvfbServer::~XvfbServer() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        // Waiting after the signal keeps the server from staying behind as a zombie.
        waitpid(m_pid, &status, 0);
    }
}

namespace {

// Gives 0 when the window has no usable _NET_WM_PID, so 0 is no valid pid to search for.
long windowPid(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
        data && format == 32 && count == 1) {
        // Xlib hands out format 32 items as an array of long, even where long has 64 bits.
        pid = *reinterpret_cast<long*>(data);
    }
    if (data) XFree(data);
    return pid;
}

// Depth first: with depth 1 from the root, each top-level window is checked, then its direct
// children with depth 0, where the descent stops. The loop ends at the first match, so the child
// list is freed on that path too.
Window findWindowOf(Display* display, Window parent, long pid, int depth) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        if (windowPid(display, children[i]) == pid) {
            found = children[i];
        } else if (depth > 0) {
            found = findWindowOf(display, children[i], pid, depth - 1);
        }
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

Window waitForWindowOf(Display* display, long pid, double seconds,
                       testsupport::ChildProcess* owner) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const Window found = findWindowOf(display, DefaultRootWindow(display), pid, 1);
        if (found != 0) return found;
        // Asked only after a search has failed, so a program that has ended does not cost the full
        // waiting time.
        if (owner && !owner->running()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

Window waitForWindow(Display* display, const std::string& name, double seconds,
                     testsupport::ChildProcess* owner) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && found == 0; ++i) {
                XWindowAttributes attributes;
                // A window that is gone or not yet viewable is passed over and looked at again in
                // the next round; waitForWindowOf makes no such check.
                if (!XGetWindowAttributes(display, children[i], &attributes) ||
                    attributes.map_state != IsViewable) {
                    continue;
                }
                char* windowName = nullptr;
                if (XFetchName(display, children[i], &windowName) && windowName) {
                    if (name == windowName) found = children[i];
                    XFree(windowName);
                }
            }
            if (children) XFree(children);
        }
        if (found != 0) return found;
        if (owner && !owner->running()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

int runShell(const std::string& command) {
    const int status = std::system(command.c_str());
    // "exit 3" gives 3; a shell ended by a signal, or one that could not be started, gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zel::test
