#pragma once
// The command line: pieces split at single spaces; a piece with an "x" that splits into exactly
// two pieces sets the window size (later pieces win), the exact piece "fullscreen" switches to a
// full-screen pop-up, "--fps N" caps the frame rate at N frames a second (0: no cap). Everything
// else is ignored.

#include <cstdint>
#include <string>
#include <vector>

namespace zel::platform {

struct StartupSettings {
    int32_t width = 1024;
    int32_t height = 768;
    bool fullscreen = false;
    // The frame rate cap of the windowed loop; 0 draws as fast as the display lets it.
    int32_t fps = 60;
    // Notes about pieces that were replaced by a sound choice (for example a size of zero).
    std::vector<std::string> notes;
};

StartupSettings parseCommandLine(const std::string& commandLine);

// The highest frame rate cap --fps takes.
constexpr int32_t MaxFps = 1000;

// The longest window side X can hold: sizes travel as 16-bit fields of the protocol.
constexpr int32_t MaxWindowSide = 32767;
// A side above MaxWindowSide becomes the screen's side, with a note, so the size that is logged
// and used for rendering is the one the window gets. Other sides stay as they are.
void clampToScreen(StartupSettings& settings, int32_t screenWidth, int32_t screenHeight);
// argv[1..] joined with single spaces.
std::string joinArguments(int argc, char** argv);

}  // namespace zel::platform
