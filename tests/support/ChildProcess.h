#pragma once
// A program run as a child of a test: started with its arguments in a folder of the test's,
// with variables of its own, its standard output and error written to files; watched while it
// runs; ended at a time limit or when its memory passes a cap, and collected. Every test that
// runs the game, the runner or a helper program goes through this one runner.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ChildOptions {
    std::filesystem::path workingDir;  // empty: the test's own
    std::filesystem::path outputPath;  // standard output; empty: the test's
    std::filesystem::path errorPath;   // standard error; empty: the test's; may be outputPath
    // Set in the child only, after it is forked (the test's own environment stays as it is).
    std::vector<std::pair<std::string, std::string>> environment;
};

// How a child ended.
struct ChildOutcome {
    bool timedOut = false;  // killed at the time limit
    bool overCap = false;   // killed when its resident memory passed the cap
    int status = -1;        // its exit status; -1 when it did not exit by itself
    int signal = 0;         // the signal that ended it; 0 when it exited
    long peakKb = 0;        // its peak resident memory
    double seconds = 0;     // from start to end
    // The exit status; -1 after a time limit, -1000 - the signal after a signal.
    int code() const { return timedOut || overCap ? -1 : signal ? -1000 - signal : status; }
};

class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A child still running when the test leaves (a failed assertion) is killed and collected.
    ~ChildProcess();

    // Starts `program` (searched in PATH when it has no slash) with `args`; false when the fork
    // failed. A child that cannot enter its folder, open its files or start the program exits
    // with 126 or 127.
    bool start(const std::string& program, const std::vector<std::string>& args,
               const ChildOptions& options = {});
    pid_t pid() const { return m_pid; }
    // Whether it still runs (collects it once it has ended).
    bool running();
    // Waits for its end, at most `seconds` (0 or less: no limit), killing it at the limit or as
    // soon as its resident memory passes `memoryCapKb` (0: no cap).
    ChildOutcome wait(double seconds, long memoryCapKb = 0);
    // Sends `signal` and collects it.
    ChildOutcome stop(int signal);
    // How it ended, once it has.
    const ChildOutcome& outcome() const { return m_outcome; }

  private:
    void collect(int status, long peakKb);

    pid_t m_pid = -1;
    bool m_ended = false;
    double m_started = 0;
    ChildOutcome m_outcome;
};

// The whole of a file, or "" when it cannot be read.
std::string readText(const std::filesystem::path& path);

// The last `lines` lines of a child's output, for a failure message.
std::string lastLines(const std::string& text, size_t lines);

// A finished run and what it wrote to its output and error files.
struct ChildRun : ChildOutcome {
    std::string out;
    std::string err;
};

// Starts the program, waits for its end (as ChildProcess::wait) and reads back its files. A run
// that LeakSanitizer's own tracer ended at exit (a fault of the sanitizer, not of the program)
// is started again, up to three times more.
ChildRun runChild(const std::string& program, const std::vector<std::string>& args,
                  const ChildOptions& options, double seconds = 0, long memoryCapKb = 0);

}  // namespace testsupport
