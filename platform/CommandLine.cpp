/*
 * Turns command-line arguments into StartupSettings by feeding them in order to a small state
 * machine. An argument is split at spaces, and each piece is tried as the word fullscreen, then as
 * a size, then as a row of the option table, which also supplies the help text. An option that
 * needs a value stays pending, even into the next argument, until the value arrives, so finish
 * must come last to report one left waiting. A piece that cannot be used leaves the earlier
 * setting alone and adds a note.
 */
#include "platform/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "zel/core/StringUtils.h"

namespace zel::platform {

namespace {

// Reads a run of decimal digits; values beyond 32 bits saturate instead of overflowing (and are
// then clamped to the screen with a note).
int32_t readDigits(const std::string& digits) {
    long long value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
        // Tested after each digit, so value stays below ten times INT_MAX plus ten and the 64-bit
        // sum cannot overflow, however long the run is: "99999999999" gives 2147483647.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int32_t>(value);
}

// Callers ask this before readDigits, which subtracts '0' without looking. A sign, a space or an
// empty text is refused, so no negative number gets through.
bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        // isdigit is undefined for negative values, which a plain char holds for bytes above 127
        // where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// NUMBERxNUMBER, nothing else: "extra", "800x600x2" or "x600" are no sizes.
bool readSize(const std::string& piece, int32_t& width, int32_t& height) {
    // Splits at the first x: "800x600x2" leaves "600x2" as the second half, which is not all
    // digits. width and height are written only once both halves have passed.
    const size_t x = piece.find('x');
    if (x == std::string::npos) return false;
    const std::string first = piece.substr(0, x), second = piece.substr(x + 1);
    if (!allDigits(first) || !allDigits(second)) return false;
    width = readDigits(first);
    height = readDigits(second);
    return true;
}

// One option. `value` names its value in the help ("DIR"); nullptr for an option without one.
// To add an option: a field in StartupSettings, a row here.
struct Option {
    const char* name;
    const char* value;
    const char* help;
    void (*apply)(StartupSettings& settings, const std::string& value);
};

const Option Options[] = {
    {"--help", nullptr, "print this help and end",
     [](StartupSettings& s, const std::string&) { s.help = true; }},
    {"--version", nullptr, "print the version and end",
     [](StartupSettings& s, const std::string&) { s.version = true; }},
    {"--data", "DIR", "take the game's data from DIR (holding lockit.xml and assets/)",
     [](StartupSettings& s, const std::string& value) { s.dataDir = value; }},
    {"--quality", "LEVEL", "auto (chosen by the renderer), low (no multisampling or depth) or high",
     [](StartupSettings& s, const std::string& value) {
         if (!parseRenderQuality(value, s.quality)) {
             s.notes.push_back("Ignoring quality \"" + value +
                               "\": it is auto, low or high; keeping " +
                               renderQualityName(s.quality));
         }
     }},
    {"--watch", nullptr,
     "show changed levels, screens, particle effects, texts, shaders and pictures at once",
     [](StartupSettings& s, const std::string&) { s.watch = true; }},
    {"--fps", "N", "at most N frames a second (default 60; 0: no cap)",
     [](StartupSettings& s, const std::string& value) {
         // allDigits must come first. A huge number saturates in readDigits, is above MaxFps and
         // is refused like 1001; 0 and 1000 are both accepted.
         if (allDigits(value) && readDigits(value) <= MaxFps) {
             s.fps = readDigits(value);
         } else {
             s.notes.push_back("Ignoring --fps \"" + value + "\": it is a number of frames a " +
                               "second from 0 (no cap) to " + std::to_string(MaxFps) +
                               "; keeping " + std::to_string(s.fps));
         }
     }},
};

// The name must match exactly, dashes included. The returned pointer leads into the static table,
// so Reader can keep it from one argument to the next.
const Option* findOption(const std::string& name) {
    for (const Option& option : Options) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// Reads the pieces in order; `pending` is an option still waiting for its value.
class Reader {
  public:
    void argument(const std::string& argument) {
        if (m_pending) {
            // The whole argument is the value: a folder name may hold spaces.
            take(*m_pending, argument);
            return;
        }
        // With nothing pending at the start, a value inside this argument ends at the next space:
        // "--data my games" as one argument takes "my" and then treats "games" as a piece of its
        // own.
        for (const std::string& piece : split(argument, ' ')) {
            if (m_pending) {
                take(*m_pending, piece);
                continue;
            }
            this->piece(piece);
        }
    }

    // Call once after the last argument. An option still pending had its value missing, and only
    // options with a value name become pending, so the name can be added to the note.
    StartupSettings finish() {
        if (m_pending) {
            m_settings.notes.push_back(std::string("Ignoring ") + m_pending->name + ": it needs " +
                                       m_pending->value + " after it");
        }
        return m_settings;
    }

  private:
    void take(const Option& option, const std::string& value) {
        // Cleared before apply so the next piece is read normally again. The option reference
        // stays good, because it names the table row and not m_pending.
        m_pending = nullptr;
        option.apply(m_settings, value);
    }

    void piece(const std::string& piece) {
        if (piece.empty()) return;  // two spaces in a row
        if (piece == "fullscreen") {
            m_settings.fullscreen = true;
            return;
        }
        int32_t width = 0, height = 0;
        if (readSize(piece, width, height)) {
            // Both numbers are digits only, so this test can fail only on a zero, as in "0x600".
            // The two sides are taken together or not at all.
            if (width > 0 && height > 0) {
                m_settings.width = width;
                m_settings.height = height;
            } else {
                // A window of no pixels cannot be created; keep what we had.
                m_settings.notes.push_back("Ignoring window size \"" + piece +
                                           "\": width and height must be above 0; keeping " +
                                           std::to_string(m_settings.width) + "x" +
                                           std::to_string(m_settings.height));
            }
            return;
        }
        const size_t equals = piece.find('=');
        // Without "=" the position is npos and substr returns the whole piece. Only the first "="
        // splits, so "--data=/a=b" gives the value "/a=b".
        const std::string name = piece.substr(0, equals);
        if (const Option* option = findOption(name)) {
            if (equals != std::string::npos && option->value) {
                take(*option, piece.substr(equals + 1));
                return;
            }
            // A known option that takes no value but was written with one, such as "--watch=1",
            // skips this block and ends in the note below, as an unknown name does.
            if (equals == std::string::npos) {
                if (option->value) {
                    m_pending = option;
                } else {
                    option->apply(m_settings, "");
                }
                return;
            }
        }
        m_settings.notes.push_back("Ignoring \"" + piece +
                                   "\": not an option or a size (see --help)");
    }

    StartupSettings m_settings;
    const Option* m_pending = nullptr;
};

}  // namespace

StartupSettings parseArguments(const std::vector<std::string>& arguments) {
    Reader reader;
    for (const std::string& argument : arguments) reader.argument(argument);
    return reader.finish();
}

StartupSettings parseCommandLine(const std::string& commandLine) {
    return parseArguments({commandLine});
}

std::vector<std::string> argumentList(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return arguments;
}

std::string optionsHelp() {
    std::string text =
        "  WIDTHxHEIGHT      the window's size in pixels (default 1024x768)\n"
        "  fullscreen        fill the screen\n";
    for (const Option& option : Options) {
        std::string left = option.name;
        if (option.value) left += std::string(" ") + option.value;
        // Pads the left column to 18 characters, which lines up with the two fixed lines above; a
        // longer entry still gets one space. "--quality LEVEL" has 15 characters and gets three
        // spaces.
        left.resize(std::max<size_t>(left.size() + 1, 18), ' ');
        text += "  " + left + option.help + "\n";
    }
    return text;
}

void clampToScreen(StartupSettings& settings, int32_t screenWidth, int32_t screenHeight) {
    if (settings.width <= MaxWindowSide && settings.height <= MaxWindowSide) return;
    // Kept before the sides change, so the note can show both the size asked for and the one used.
    const std::string asked =
        std::to_string(settings.width) + "x" + std::to_string(settings.height);
    // Each side is replaced on its own: 40000x600 on a 1920x1080 screen becomes 1920x600.
    if (settings.width > MaxWindowSide) settings.width = screenWidth;
    if (settings.height > MaxWindowSide) settings.height = screenHeight;
    settings.notes.push_back("Window size " + asked + " is beyond what X can hold (sides up to " +
                             std::to_string(MaxWindowSide) + "); using " +
                             std::to_string(settings.width) + "x" +
                             std::to_string(settings.height) + ", clamped to the screen");
}

std::string joinArguments(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

}  // namespace zel::platform
