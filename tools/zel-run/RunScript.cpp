/*
 * Reads a script of timed window messages and hands them out frame by frame. load checks the file
 * and brings its text into memory, parse turns each line into one or more entries sorted by frame,
 * and messagesFor picks those due at an absolute frame. Entries counted from the first showing of
 * a screen are stored in the same list, marked as relative. A script is accepted whole or not at
 * all: parse fills a local list and replaces m_entries only after the last line was understood.
 */
#include "tools/zel-run/RunScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>

#include "tools/zel-run/QuotedText.h"
#include "tools/zel-run/RunOptions.h"
#include "zel/core/StringUtils.h"

namespace zelrun {

using namespace zel::platform;

namespace {

// Whole-text integer in [low, high]: an optional sign and decimal digits, nothing else.
bool readInt(const std::string& text, long low, long high, long& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Refuses an empty text and a lone sign, neither of which has a digit for the loop to reject.
    if (i == text.size()) return false;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
        // Stops long before a 64-bit long could overflow, however many digits follow. Leading
        // zeros do not add to the value, so "+007" is simply 7.
        if (value > 1000000000L) return false;
    }
    if (negative) value = -value;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// Accepts a key by name, by a single letter or digit, or by number after "VK=". Names are matched
// exactly, in capitals, while letters may have either case: "a" and "A" both give 0x41.
bool readKey(const std::string& text, uint32_t& vk) {
    static const struct {
        const char* name;
        uint32_t vk;
    } names[] = {
        {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT}, {"UP", VK_UP},         {"DOWN", VK_DOWN},
        {"ESCAPE", VK_ESCAPE}, {"SPACE", VK_SPACE}, {"RETURN", VK_RETURN}, {"BACK", VK_BACK},
    };
    for (const auto& n : names) {
        if (text == n.name) {
            vk = n.vk;
            return true;
        }
    }
    if (text.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (std::isalpha(c)) {
            vk = static_cast<uint32_t>(std::toupper(c));  // virtual keys of letters are 'A'..'Z'
            return true;
        }
        if (std::isdigit(c)) {
            // The virtual key of a digit is its character code, so "0" is 0x30 and not 0.
            vk = c;
            return true;
        }
        // Other single characters, such as punctuation, have no short form and must be written
        // with "VK=".
        return false;
    }
    if (text.rfind("VK=", 0) == 0) {
        const std::string number = text.substr(3);
        long value = 0;
        // A bare "0x" is too short for this branch and fails in readInt at the x, so hex is never
        // empty here.
        if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) {
            const std::string hex = number.substr(2);
            // stol throws on text without digits and on values out of range. This test and the
            // limit of four digits rule out both, so a bad key stays an ordinary error for its
            // line.
            if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
            if (hex.size() > 4) return false;
            value = std::stol(hex, nullptr, 16);
        } else if (!readInt(number, 0, 255, value)) {
            return false;
        }
        // Needed for both forms: four hex digits reach 65535, and readInt above lets 0 through.
        // "VK=0x1B" and "VK=27" both give 27.
        if (value < 1 || value > 255) return false;
        vk = static_cast<uint32_t>(value);
        return true;
    }
    return false;
}

// Window pixels must fit the signed 16-bit halves of lParam.
bool readCoordinates(const std::vector<std::string>& words, size_t at, uint32_t& lParam,
                     std::string& reason) {
    long x = 0, y = 0;
    // The words at "at" and "at + 1" must exist; parse makes sure of it by counting the arguments
    // before each call.
    if (!readInt(words[at], SHRT_MIN, SHRT_MAX, x) ||
        !readInt(words[at + 1], SHRT_MIN, SHRT_MAX, y)) {
        reason = "X and Y must be integers from -32768 to 32767";
        return false;
    }
    lParam = makeLParam(static_cast<int32_t>(x), static_cast<int32_t>(y));
    return true;
}

// The text after the word: from the first character past the one space that follows it to the
// end of the line, trailing blanks dropped. The characters of UTF-8 text, false when invalid.
bool readCharacters(const std::string& text, std::vector<uint32_t>& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = 0; at < text.size();) {
        int32_t length = 0;
        const int32_t c = zel::decodeUtf8Char(bytes + at, text.size() - at, length);
        // Surrogates and values above U+10FFFF are not characters, so they are refused along with
        // what the decoder reports as negative. On failure out may already hold the characters
        // before the bad one.
        if (c < 0 || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        out.push_back(static_cast<uint32_t>(c));
        at += static_cast<size_t>(length);
    }
    return true;
}

}  // namespace

bool RunScript::load(const std::string& path, std::string& error) {
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read script: " + std::string(std::strerror(errno));
        return false;
    }
    // Closes the descriptor on every return below. It is set up only after open succeeded, so it
    // never holds -1.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor and not the path, so the file that is checked is the one that is
    // read, even if the path is replaced in between.
    if (::fstat(fd, &st) != 0) {
        error = "cannot read script: " + std::string(std::strerror(errno));
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "the script is a directory";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "the script is not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > MaxScriptBytes) {
        error = "the script is " + std::to_string(st.st_size) + " bytes, above the limit of " +
                std::to_string(MaxScriptBytes);
        return false;
    }
    // Read at most one byte past the limit, in case the file grows while it is read.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal has failed without transferring anything and is simply
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read script: " + std::string(std::strerror(errno));
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // Tested after each append, so the text can pass the limit by no more than one buffer
        // before load gives up.
        if (text.size() > MaxScriptBytes) {
            error = "the script is above the limit of " + std::to_string(MaxScriptBytes) + " bytes";
            return false;
        }
    }
    return parse(text, error);
}

bool RunScript::parse(const std::string& text, std::string& error) {
    std::vector<Entry> entries;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in a message matches what an editor
        // shows.
        ++lineNumber;
        if (line.size() > MaxLineBytes) {
            error = "line " + std::to_string(lineNumber) + ": longer than " +
                    std::to_string(MaxLineBytes) + " bytes";
            return false;
        }
        // A "#" starts a comment anywhere in the line, also within the string of a text message,
        // which therefore cannot contain one.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string w; wordStream >> w;) words.push_back(w);
        if (words.empty()) continue;

        auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        };
        long frame = 0;
        bool relative = false;
        FlowScreen screen = FlowScreen::Menu;
        // "play+30" is 30 frames after the screen play first shows. In "+30" the plus is the first
        // character, so it is not a screen form and readInt takes it as the absolute frame 30.
        const size_t plus = words[0].find('+');
        if (plus != std::string::npos && plus > 0 &&
            parseFlowScreen(words[0].substr(0, plus), screen)) {
            relative = true;
            if (!readInt(words[0].substr(plus + 1), 1, MaxFrames, frame)) {
                return fail(quoted(words[0]) + ": the frames after the screen must be from 1 to " +
                            std::to_string(MaxFrames));
            }
        } else if (!readInt(words[0], 1, MaxFrames, frame)) {
            return fail(quoted(words[0]) + " is not a frame number (from 1 to " +
                        std::to_string(MaxFrames) + ") nor SCREEN+FRAMES");
        }
        if (words.size() < 2) return fail("a message word must follow the frame number");
        const std::string& word = words[1];
        const size_t args = words.size() - 2;
        // Wants the exact number, so surplus words are an error too. It also guards the accesses
        // to words[2] and beyond, and so has to come first in each branch.
        auto wantArgs = [&](size_t n, const char* form) {
            if (args == n) return true;
            error = "line " + std::to_string(lineNumber) + ": expected \"FRAME " + form + "\"";
            return false;
        };
        const int f = static_cast<int>(frame);
        auto push = [&](int at, const Message& message) {
            entries.push_back({at, message, relative, screen});
        };
        std::string reason;
        Message m;
        if (word == "keydown" || word == "keyup") {
            if (!wantArgs(1, word == "keydown" ? "keydown KEY" : "keyup KEY")) return false;
            uint32_t vk = 0;
            if (!readKey(words[2], vk)) return fail("unknown key " + quoted(words[2]));
            m.message = word == "keydown" ? WM_KEYDOWN : WM_KEYUP;
            m.wParam = vk;
            push(f, m);
        } else if (word == "mousedown" || word == "mouseup" || word == "mousemove" ||
                   word == "click") {
            if (!wantArgs(2, (word + " X Y").c_str())) return false;
            uint32_t lParam = 0;
            if (!readCoordinates(words, 2, lParam, reason)) return fail(reason);
            m.lParam = lParam;
            if (word == "click") {
                m.message = WM_LBUTTONDOWN;
                push(f, m);
                m.message = WM_LBUTTONUP;
                // The release comes one frame after the press: "10 click 5 5" presses in frame 10
                // and releases in frame 11. For a relative entry both counts run from the screen.
                push(f + 1, m);
            } else {
                m.message = word == "mousedown" ? WM_LBUTTONDOWN
                            : word == "mouseup" ? WM_LBUTTONUP
                                                : WM_MOUSEMOVE;
                push(f, m);
            }
        } else if (word == "wheel") {
            if (!wantArgs(3, "wheel NOTCHES X Y")) return false;
            long notches = 0;
            // The delta is a signed 16-bit value: at most 273 notches either way.
            if (!readInt(words[2], SHRT_MIN / WHEEL_DELTA, SHRT_MAX / WHEEL_DELTA, notches)) {
                return fail("NOTCHES must be an integer from -273 to 273");
            }
            uint32_t lParam = 0;
            if (!readCoordinates(words, 3, lParam, reason)) return fail(reason);
            m.message = WM_MOUSEWHEEL;
            // The wheel delta belongs in the high half of wParam, with the low half left 0. Two
            // notches make 240; one notch the other way makes -120, stored as 0xFF88.
            m.wParam = makeLParam(0, static_cast<int32_t>(notches * WHEEL_DELTA));
            m.lParam = lParam;
            push(f, m);
        } else if (word == "text") {
            // The rest of the line, spaces within it kept: one WM_CHAR per character.
            const size_t start =
                line.find(word, line.find(words[0]) + words[0].size()) + word.size();
            // Skips exactly one separator, so "10 text  hi" with two spaces sends a space before
            // the h. When the word ends the line, start equals its size and rest stays empty.
            std::string rest = start < line.size() ? line.substr(start + 1) : "";
            while (!rest.empty() &&
                   (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) {
                rest.pop_back();
            }
            std::vector<uint32_t> characters;
            if (rest.empty()) return fail("expected \"FRAME text STRING\"");
            if (!readCharacters(rest, characters)) return fail("the text is not valid UTF-8");
            m.message = WM_CHAR;
            // All characters fall on the same frame, and their order in the list is the order of
            // typing.
            for (uint32_t c : characters) {
                m.wParam = c;
                push(f, m);
            }
        } else if (word == "close") {
            if (!wantArgs(0, "close")) return false;
            m.message = WM_CLOSE;
            push(f, m);
        } else if (word == "focusout" || word == "focusin") {
            // The window losing and regaining the keyboard focus (another window clicked).
            if (!wantArgs(0, word.c_str())) return false;
            m.message = word == "focusout" ? WM_KILLFOCUS : WM_SETFOCUS;
            push(f, m);
        } else {
            return fail("unknown message " + quoted(word));
        }
    }
    // The sort must be stable: messages of one frame keep their script order, without which typed
    // text could be scrambled or a release could come before its press. Absolute and relative
    // entries are mixed by their numbers, which does no harm because the relative mark tells them
    // apart.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    m_entries = std::move(entries);
    return true;
}

// Scans the whole list and changes nothing, so a frame may be asked for again with the same
// result. Relative entries are left out, since their number is not a frame of the run. A frame
// without messages gives an empty list.
std::vector<Message> RunScript::messagesFor(int frame) const {
    std::vector<Message> out;
    for (const Entry& e : m_entries) {
        if (!e.relative && e.frame == frame) out.push_back(e.message);
    }
    return out;
}

}  // namespace zelrun
