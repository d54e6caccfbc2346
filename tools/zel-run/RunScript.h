#pragma once
// The runner's script: one window message a line, "FRAME WORD ARGS", posted into the window's
// message queue before frame FRAME (counted from 1), in file order. "#" starts a comment.
//   keydown KEY | keyup KEY        KEY: LEFT RIGHT UP DOWN ESCAPE SPACE RETURN, a letter or a
//                                  digit, or VK=NUMBER (decimal or 0x hex, 1..255)
//   mousedown X Y | mouseup X Y | mousemove X Y | click X Y (down at FRAME, up at FRAME + 1)
//   wheel NOTCHES X Y              (+-120 per notch in the high word of wParam)
//   close
// X and Y are window pixels.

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

    // Reads the file; false with "line N: reason" (or a reason for the whole file) in error.
    bool load(const std::string& path, std::string& error);
    // Parses script text; false with "line N: reason" in error. Nothing is kept on failure.
    bool parse(const std::string& text, std::string& error);

    // The messages for one frame, in file order.
    std::vector<zel::platform::Message> messagesFor(int frame) const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;  // stably ordered by frame, file order within a frame
};

}  // namespace zelrun
