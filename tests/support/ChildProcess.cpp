#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long residentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// The test's environment with the child's own variables in place: made before the fork, so
// the child calls nothing that allocates between fork and exec (other threads of the test may
// hold the allocator's lock at the fork).
std::vector<std::string> childEnvironment(const ChildOptions& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const char* equals = std::strchr(*e, '=');
        const std::string name(*e, equals ? static_cast<size_t>(equals - *e) : std::strlen(*e));
        bool replaced = false;
        for (const auto& [key, value] : options.environment) replaced = replaced || key == name;
        if (!replaced) env.emplace_back(*e);
    }
    for (const auto& [key, value] : options.environment) env.push_back(key + "=" + value);
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

void redirect(const std::string& path, int fd) {
    if (path.empty()) return;
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) _exit(126);
    if (dup2(file, fd) < 0) _exit(126);
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        if (running()) stop(SIGKILL);
        m_pid = other.m_pid;
        m_ended = other.m_ended;
        m_started = other.m_started;
        m_outcome = other.m_outcome;
        other.m_pid = -1;
        other.m_ended = false;
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (running()) stop(SIGKILL);
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                         const ChildOptions& options) {
    if (running()) stop(SIGKILL);
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = childEnvironment(options);
    std::vector<char*> argv = pointers(argStrings);
    std::vector<char*> envp = pointers(envStrings);
    const std::string dir = options.workingDir.string();
    const std::string out = options.outputPath.string();
    const std::string err = options.errorPath.string();

    m_outcome = ChildOutcome{};
    m_ended = false;
    m_started = now();
    m_pid = fork();
    if (m_pid == 0) {
        // The files first: relative paths name the same files the test reads back.
        redirect(out, STDOUT_FILENO);
        if (err == out && !out.empty()) {
            if (dup2(STDOUT_FILENO, STDERR_FILENO) < 0) _exit(126);
        } else {
            redirect(err, STDERR_FILENO);
        }
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        execvpe(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return m_pid > 0;
}

void ChildProcess::collect(int status, long peakKb) {
    m_ended = true;
    m_outcome.seconds = now() - m_started;
    m_outcome.peakKb = peakKb;
    if (WIFEXITED(status)) m_outcome.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) m_outcome.signal = WTERMSIG(status);
}

bool ChildProcess::running() {
    if (m_pid <= 0 || m_ended) return false;
    int status = 0;
    struct rusage usage {};
    const pid_t done = wait4(m_pid, &status, WNOHANG, &usage);
    if (done == m_pid) {
        collect(status, usage.ru_maxrss);
        return false;
    }
    if (done < 0) {  // not ours to collect any more
        m_ended = true;
        return false;
    }
    return true;
}

ChildOutcome ChildProcess::wait(double seconds, long memoryCapKb) {
    const double deadline = now() + seconds;
    while (running()) {
        const bool late = seconds > 0 && now() >= deadline;
        const bool big = memoryCapKb > 0 && residentKb(m_pid) > memoryCapKb;
        if (late || big) {
            stop(SIGKILL);
            m_outcome.timedOut = late;
            m_outcome.overCap = big;
            m_outcome.status = -1;
            m_outcome.signal = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_outcome;
}

ChildOutcome ChildProcess::stop(int signal) {
    if (m_pid > 0 && !m_ended) {
        kill(m_pid, signal);
        int status = 0;
        struct rusage usage {};
        if (wait4(m_pid, &status, 0, &usage) == m_pid) {
            collect(status, usage.ru_maxrss);
        } else {
            m_ended = true;
        }
    }
    return m_outcome;
}

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string lastLines(const std::string& text, size_t lines) {
    size_t at = text.size();
    for (size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n) {
        at = text.rfind('\n', at - 1);
    }
    return at == std::string::npos ? text : text.substr(at + 1);
}

namespace {

// LeakSanitizer's exit-time check stops the process's threads from a tracer thread of its own.
// The sanitizer runtime of this toolchain guesses the bounds of a dlopen'd library's thread-local
// block from the bytes before it, and when the block happens to sit 16 bytes past a page
// boundary it reads a bogus range and the tracer dies ("Tracer caught signal 11"), which ends the
// run with status 1. Where the block lands varies from run to run, and nothing of the program is
// wrong, so such a run is started again; a fault of the program repeats and still fails.
bool sanitizerTracerDied(const std::string& err) {
    return err.find("Tracer caught signal") != std::string::npos &&
           err.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
}

constexpr int TracerRetries = 3;

}  // namespace

ChildRun runChild(const std::string& program, const std::vector<std::string>& args,
                  const ChildOptions& options, double seconds, long memoryCapKb) {
    ChildRun run;
    for (int attempt = 0; attempt <= TracerRetries; ++attempt) {
        run = ChildRun();
        ChildProcess child;
        if (child.start(program, args, options)) {
            static_cast<ChildOutcome&>(run) = child.wait(seconds, memoryCapKb);
        }
        if (!options.outputPath.empty()) run.out = readText(options.outputPath);
        if (!options.errorPath.empty()) run.err = readText(options.errorPath);
        if (!sanitizerTracerDied(run.err) && !sanitizerTracerDied(run.out)) break;
    }
    return run;
}

}  // namespace testsupport
