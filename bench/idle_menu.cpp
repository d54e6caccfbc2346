// What the game costs while it only shows its menu: starts zel-bricks (arguments after the
// options are handed to it) under the X server of DISPLAY, waits for its window and a warm-up,
// then for a measuring time counts the frames that reach the window (X Damage: each presented
// frame damages it once) and reads the process's CPU time (user + system, all its threads, from
// /proc). Prints one line:
//
//   idle_menu ARGS  wall_s cpu_s cpu_per_wall_% frames fps
//
// usage: idle_menu GAME [--seconds S] [--warmup W] [--label TEXT] [-- GAME_ARGS...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// utime + stime of the process, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces: the fields are counted after its closing parenthesis.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) {
            stime = std::stoull(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

unsigned long windowPid(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success &&
        data && count == 1) {
        pid = *reinterpret_cast<unsigned long*>(data);
    }
    if (data) XFree(data);
    return pid;
}

// The window of the process, searched two levels deep (a window manager puts a frame between).
Window findWindow(Display* display, Window parent, pid_t pid, int depth) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        if (windowPid(display, children[i]) == static_cast<unsigned long>(pid)) {
            found = children[i];
        } else if (depth > 0) {
            found = findWindow(display, children[i], pid, depth - 1);
        }
    }
    if (children) XFree(children);
    return found;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: idle_menu GAME [--seconds S] [--warmup W] [--label TEXT] [-- ARGS]\n");
        return 2;
    }
    double seconds = 10.0, warmup = 3.0;
    std::string label;
    std::vector<std::string> gameArgs;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (a == "--warmup" && i + 1 < argc) {
            warmup = std::atof(argv[++i]);
        } else if (a == "--label" && i + 1 < argc) {
            label = argv[++i];
        } else if (a == "--") {
            for (++i; i < argc; ++i) gameArgs.push_back(argv[i]);
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "idle_menu: no X display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "idle_menu: the X server has no Damage extension\n");
        return 1;
    }

    const pid_t pid = fork();
    if (pid == 0) {
        // The game's log would fill the terminal: it goes to /dev/null.
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        std::vector<char*> args{argv[1]};
        for (std::string& a : gameArgs) args.push_back(a.data());
        args.push_back(nullptr);
        execv(argv[1], args.data());
        _exit(127);
    }
    Window window = 0;
    const auto giveUp = SteadyClock::now() + std::chrono::seconds(30);
    while (window == 0 && SteadyClock::now() < giveUp) {
        window = findWindow(display, DefaultRootWindow(display), pid, 1);
        if (window == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (window == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::fprintf(stderr, "idle_menu: no window of the game\n");
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);

    // Counts presented frames until `until`: each damage is taken away as soon as it is told.
    // A frame shown in parts (a few boxes put one after another) damages the window more than
    // once within the same millisecond of server time: those count as one frame.
    Time lastDamage = 0;
    auto countFrames = [&](SteadyClock::time_point until) {
        long frames = 0;
        while (SteadyClock::now() < until) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == damageEvent + XDamageNotify) {
                    const Time at = reinterpret_cast<XDamageNotifyEvent*>(&event)->timestamp;
                    if (frames == 0 || at > lastDamage + 1) ++frames;
                    lastDamage = at;
                    XDamageSubtract(display, damage, None, None);
                }
            }
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return frames;
    };
    countFrames(SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                         std::chrono::duration<double>(warmup)));
    const double cpu0 = cpuSeconds(pid);
    const auto t0 = SteadyClock::now();
    const long frames = countFrames(t0 + std::chrono::duration_cast<SteadyClock::duration>(
                                             std::chrono::duration<double>(seconds)));
    const double wall = std::chrono::duration<double>(SteadyClock::now() - t0).count();
    const double cpu = cpuSeconds(pid) - cpu0;

    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);

    std::string args = label;
    if (args.empty()) {
        for (const std::string& a : gameArgs) args += (args.empty() ? "" : " ") + a;
        if (args.empty()) args = "(defaults)";
    }
    std::printf("%-22s %7.2f %7.2f %8.1f %7ld %7.1f\n", args.c_str(), wall, cpu, 100.0 * cpu / wall,
                frames, static_cast<double>(frames) / wall);
    return 0;
}
