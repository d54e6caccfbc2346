#include "platform/CommandLine.h"

#include <cctype>
#include <climits>

#include "zel/core/StringUtils.h"

namespace zel::platform {

namespace {

// Reads a decimal integer the way atoi does: leading white space, an optional sign, then the
// leading digits; no digits read as 0. Values beyond 32 bits saturate instead of overflowing.
int32_t readInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

StartupSettings parseCommandLine(const std::string& commandLine) {
    StartupSettings settings;
    const std::vector<std::string> pieces = split(commandLine, ' ');
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        if (piece == "--fps") {
            // The rate is the next piece when that is a whole number; any other piece keeps its
            // own meaning (a size after a forgotten rate stays a size).
            const std::string next = i + 1 < pieces.size() ? pieces[i + 1] : std::string();
            const bool number = !next.empty() &&
                                next.find_first_not_of("0123456789") == std::string::npos;
            if (number) ++i;
            if (number && readInt(next) <= MaxFps) {
                settings.fps = readInt(next);
            } else {
                settings.notes.push_back(
                    "Ignoring \"--fps" + (number ? " " + next : std::string()) +
                    "\": it takes a number of frames a second from 0 (no cap) to " +
                    std::to_string(MaxFps) + "; keeping " + std::to_string(settings.fps));
            }
            continue;
        }
        if (piece.find('x') != std::string::npos) {
            const std::vector<std::string> size = split(piece, 'x');
            if (size.size() == 2) {
                const int32_t width = readInt(size[0]);
                const int32_t height = readInt(size[1]);
                if (width > 0 && height > 0) {
                    settings.width = width;
                    settings.height = height;
                } else {
                    // A window of no pixels cannot be created; keep what we had.
                    settings.notes.push_back("Ignoring window size \"" + piece +
                                             "\": width and height must be above 0; keeping " +
                                             std::to_string(settings.width) + "x" +
                                             std::to_string(settings.height));
                }
            }
        }
        if (piece == "fullscreen") settings.fullscreen = true;
    }
    return settings;
}

void clampToScreen(StartupSettings& settings, int32_t screenWidth, int32_t screenHeight) {
    if (settings.width <= MaxWindowSide && settings.height <= MaxWindowSide) return;
    const std::string asked =
        std::to_string(settings.width) + "x" + std::to_string(settings.height);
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
