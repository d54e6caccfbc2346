#include "zel/core/Log.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

namespace zel {

namespace {

// Sinks are copied out under the mutex and called outside it, so a sink may log itself and the
// loading thread never waits on a box shown by the main thread.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}
Log::LineSink g_lineSink;
Log::BoxSink g_boxSink;
Log::BoxSink g_boxPresenter;
FILE* g_logFile = nullptr;
bool g_logFileFailed = false;  // a write to g_logFile went wrong

// One formatting buffer per thread: the same 64 KiB as a stack buffer, without the stack frame.
thread_local char t_message[Log::MaxMessage + 1];

const char* formatMessage(const char* format, va_list args) {
    // vsnprintf cuts at the buffer size and always terminates.
    std::vsnprintf(t_message, sizeof t_message, format, args);
    return t_message;
}

void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void writeLine(const std::string& message) {
    char stamp[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const size_t stampLength = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %X", &local);

    size_t messageLength = message.size();
    while (messageLength > 0 && message[messageLength - 1] == '\n') --messageLength;

    std::string line;
    line.reserve(stampLength + 2 + messageLength);
    line.append(stamp, stampLength);
    line.push_back(' ');
    line.append(message, 0, messageLength);
    line.push_back('\n');

    Log::LineSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = g_lineSink;
        if (g_logFile) {
            // A line that does not reach the file (a full disk, /dev/full) is remembered: a run
            // whose log is incomplete must not pass for one that wrote it.
            if (std::fwrite(line.data(), 1, line.size(), g_logFile) != line.size() ||
                std::fflush(g_logFile) != 0) {
                g_logFileFailed = true;
            }
        }
    }
    if (sink)
        sink(line);
    else
        writeAll(STDERR_FILENO, line.data(), line.size());
}

}  // namespace

void Log::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatMessage(format, args);
    va_end(args);
    writeLine(message);
}

void Log::alert(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatMessage(format, args);
    va_end(args);
    writeLine(message);
    showBox("Message", message, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void Log::setLineSink(LineSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    g_lineSink = std::move(sink);
}

void Log::setBoxSink(BoxSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    g_boxSink = std::move(sink);
}

void Log::setBoxPresenter(BoxSink presenter) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    g_boxPresenter = std::move(presenter);
}

bool Log::setLogFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (g_logFile) {
        std::fclose(g_logFile);
        g_logFile = nullptr;
    }
    if (path.empty()) return true;
    g_logFileFailed = false;
    g_logFile = std::fopen(path.c_str(), "w");
    return g_logFile != nullptr;
}

bool Log::logFileFailed() {
    std::lock_guard<std::mutex> lock(sinkMutex());
    return g_logFileFailed || (g_logFile && std::ferror(g_logFile));
}

void Log::showBox(const std::string& caption, const std::string& text, bool /*warning*/) {
    BoxSink show;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        show = g_boxSink ? g_boxSink : g_boxPresenter;
    }
    if (show) show(caption, text);
}

}  // namespace zel
