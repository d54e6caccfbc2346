#pragma once
// The command line: argv[1..], each argument split at single spaces into pieces (so the one-line
// form "800x600 fullscreen" reads as two pieces). A piece NUMBERxNUMBER sets the window size
// (later pieces win), the exact piece "fullscreen" switches to full screen, and the options of
// the table in CommandLine.cpp ("--help", "--version", "--data DIR", "--quality LEVEL", ...) do
// what their help line says; an option's value is the next argument whole (a folder may hold
// spaces) or follows "=" ("--data=DIR"). Any other piece is named in a note and ignored.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RenderQuality.h"

namespace zel::platform {

struct StartupSettings {
    int32_t width = 1024;
    int32_t height = 768;
    bool fullscreen = false;
    // The frame rate cap of the windowed loop; 0 draws as fast as the display lets it.
    int32_t fps = 60;
    RenderQuality quality = RenderQuality::Auto;
    bool help = false;     // print the help and end
    bool version = false;  // print the version and end
    std::string dataDir;   // the data root asked for; "" looks for one
    bool watch = false;    // reload content files of the data root when they change
    // Notes about pieces that were ignored or replaced by a sound choice (a size of zero, a
    // word that is no option), one line each, logged at start-up.
    std::vector<std::string> notes;
};

StartupSettings parseArguments(const std::vector<std::string>& arguments);
// The one-line form: the same as one argument holding the whole line.
StartupSettings parseCommandLine(const std::string& commandLine);
// argv[1..].
std::vector<std::string> argumentList(int argc, char** argv);

// The options' part of --help: one line per option with its value and what it does.
std::string optionsHelp();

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
