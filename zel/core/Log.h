#pragma once
// The system's diagnostic channel. print: a time-stamped line on the debugger output (standard
// error). alert: the same line, then the message alone in a modal box captioned "Message".
// Both may be called from the main thread and from the resource loading thread.

#include <functional>
#include <string>

namespace zel {

class Log {
  public:
    // Messages longer than 65,535 bytes are cut to that length. Trailing line feeds of the message
    // are not repeated in the line, which always ends with exactly one. Each line is written with
    // one call, so lines from the main and the loading thread do not interleave.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void alert(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The longest message kept, in bytes.
    static constexpr int MaxMessage = 65535;

    // Where lines go. Tests install sinks to see what was written; nullptr restores the default.
    // The line sink receives the whole line (time stamp, message, one line feed).
    using LineSink = std::function<void(const std::string& line)>;
    // The box sink receives (caption, text) instead of a box being shown.
    using BoxSink = std::function<void(const std::string& caption, const std::string& text)>;
    static void setLineSink(LineSink sink);
    static void setBoxSink(BoxSink sink);
    // The real message box, installed by the platform layer at start-up. The box sink takes
    // precedence; with neither installed nothing is shown and nothing blocks.
    static void setBoxPresenter(BoxSink presenter);
    // Also write every line to this file (the runner's --log), which starts empty: each run
    // gets its own log, not the tail of an older one. An empty path turns it off. False when
    // the file cannot be opened (errno tells why); no file is written then.
    [[nodiscard]] static bool setLogFile(const std::string& path);
    // Whether a line could not be written to the log file since it was set.
    static bool logFileFailed();

    // Shows a message box with the given caption through the box sink or the platform layer.
    // Used by alert ("Message", information icon) and by the window start-up ("Error", warning
    // icon).
    static void showBox(const std::string& caption, const std::string& text, bool warning);
};

}  // namespace zel
