#pragma once
// The command line: pieces split at single spaces; a piece with an "x" that splits into exactly
// two pieces sets the window size (later pieces win), the exact piece "fullscreen" switches to a
// full-screen pop-up. Everything else is ignored.

#include <cstdint>
#include <string>
#include <vector>

namespace zel::platform {

struct StartupSettings {
    int32_t width = 1024;
    int32_t height = 768;
    bool fullscreen = false;
    // Notes about pieces that were replaced by a sound choice (for example a size of zero).
    std::vector<std::string> notes;
};

StartupSettings parseCommandLine(const std::string& commandLine);
// argv[1..] joined with single spaces.
std::string joinArguments(int argc, char** argv);

}  // namespace zel::platform
