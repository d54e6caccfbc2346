#pragma once
// A private X server for one test process: Xvfb on a free display (chosen by -displayfd),
// 1280x1024x24 unless the first caller asks for another screen, no TCP. DISPLAY is pointed at
// it while it runs. Started on first use, stopped when the process ends. Also small window
// helpers the X11 tests share.

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace zel::test {

class XvfbServer {
  public:
    // The process's server, started on the first call; null when Xvfb cannot start (the tests
    // that need it then fail: a missing server is a broken test machine, not a reason to skip).
    // `screen` ("WIDTHxHEIGHTxDEPTH") counts only on the first call.
    static XvfbServer* shared(const std::string& screen = "1280x1024x24");
    ~XvfbServer();

    const std::string& displayName() const { return m_displayName; }

  private:
    XvfbServer() = default;
    bool start(const std::string& screen);

    int m_pid = -1;
    std::string m_displayName;
};

// The window of process `pid` (its _NET_WM_PID), top-level or one level below (a window
// manager's frame), polling up to `seconds`; 0 when none, or once `owner` (if given) has ended.
Window waitForWindowOf(Display* display, long pid, double seconds,
                       testsupport::ChildProcess* owner = nullptr);

// The first top-level window whose WM_NAME is `name`, polling up to `seconds`; 0 when none.
// While waiting, `owner` (if given) is asked whether the window's program still runs.
Window waitForWindow(Display* display, const std::string& name, double seconds,
                     testsupport::ChildProcess* owner = nullptr);

// Runs a shell command line with the test's DISPLAY; returns its exit status.
int runShell(const std::string& command);

}  // namespace zel::test
