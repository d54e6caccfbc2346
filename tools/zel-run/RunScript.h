#pragma once
// The runner's script: one window message a line, "FRAME WORD ARGS", posted into the window's
// message queue before frame FRAME (counted from 1), in file order. "#" starts a comment.
//   keydown KEY | keyup KEY        KEY: LEFT RIGHT UP DOWN ESCAPE SPACE RETURN BACK, a letter
//                                  or a digit, or VK=NUMBER (decimal or 0x hex, 1..255)
//   text STRING                    one WM_CHAR per character (code point) of the UTF-8 text
//                                  after the word and one space, to the end of the line (its
//                                  spaces kept, trailing blanks and a "#" comment not)
//   mousedown X Y | mouseup X Y | mousemove X Y | click X Y (down at FRAME, up at FRAME + 1)
//   wheel NOTCHES X Y              (+-120 per notch in the high word of wParam)
//   close
//   focusout | focusin             the window losing / regaining the keyboard focus
// X and Y are window pixels. FRAME may also be SCREEN+N (N from 1): N frames after the run
// first showed SCREEN (menu, play, won, lost, scores), as --shot-on counts them, for input that
// must wait for a screen whose frame depends on the play (a name typed at the high scores).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/WinMessages.h"
#include "tools/zel-run/FlowWatcher.h"

namespace zelrun {

class RunScript {
  public:
    struct Entry {
        int frame = 0;  // with `relative`: frames after the screen first showed
        zel::platform::Message message;
        bool relative = false;
        FlowScreen screen = FlowScreen::Menu;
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

    // The messages for one frame, in file order: those of that frame number, then those due
    // then after a screen (firstShown gives the frame a screen first showed, 0 when not yet).
    std::vector<zel::platform::Message> messagesFor(int frame) const;
    template <class FirstShown>
    std::vector<zel::platform::Message> messagesFor(int frame, FirstShown firstShown) const {
        std::vector<zel::platform::Message> out = messagesFor(frame);
        for (const Entry& e : m_entries) {
            const int first = e.relative ? firstShown(e.screen) : 0;
            if (first > 0 && first + e.frame == frame) out.push_back(e.message);
        }
        return out;
    }
    const std::vector<Entry>& entries() const { return m_entries; }

  private:
    std::vector<Entry> m_entries;  // stably ordered by frame, file order within a frame
};

}  // namespace zelrun
