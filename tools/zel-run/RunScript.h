#pragma once
// The runner's script: one window message a line, "FRAME WORD ARGS", posted into the window's
// message queue before frame FRAME (counted from 1), in file order. "#" starts a comment.
//   keydown KEY | keyup KEY        KEY: LEFT RIGHT UP DOWN ESCAPE SPACE RETURN, a letter or a
//                                  digit, or VK=NUMBER (decimal or 0x hex, 1..255)
//   mousedown X Y | mouseup X Y | mousemove X Y | click X Y (down at FRAME, up at FRAME + 1)
//   wheel NOTCHES X Y              (+-120 per notch in the high word of wParam)
//   close
//   focusout | focusin             the window losing / regaining the keyboard focus
// X and Y are window pixels.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/WinMessages.h"

namespace zelrun {

class RunScript {
public:
    struct Entry {
        int frame = 0;
        zel::platform::Message message;
    };

    // A script is a small text: larger files and longer lines are refused.
    static constexpr size_t MaxScriptBytes = size_t(4) << 20;
    static constexpr size_t MaxLineBytes = 4096;

    // Reads the file; false with "line N: reason" (or a reason for the whole file) in error.
    // Only a regular file of at most MaxScriptBytes is read: a directory, a device (/dev/zero
    // would never end) or a FIFO (which blocks until some writer comes) is refused, and opening
    // never waits.
    bool load(const std::string& path, std::string& error);
    // Parses script text; false with "line N: reason" in error. Nothing is kept on failure.
    // Words quoted in a reason are cut and escaped (QuotedText.h).
    bool parse(const std::string& text, std::string& error);

    // The messages for one frame, in file order.
    std::vector<zel::platform::Message> messagesFor(int frame) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;  // stably ordered by frame, file order within a frame
};

}  // namespace zelrun
