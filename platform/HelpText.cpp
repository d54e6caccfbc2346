/*
 * Builds the help and version texts as strings and leaves printing to the caller. helpText joins
 * fixed text, the option list from optionsHelp and the paths that apply at the time of the call,
 * with row lining up the two columns. The outcome of the data search is passed in, so the help can
 * report a failed search too.
 */
#include "platform/HelpText.h"

#include <algorithm>

#include "platform/CommandLine.h"
#include "platform/UserLog.h"
#include "zel/core/UserFolders.h"

#ifndef ZEL_VERSION
// Used when the build defines no version; a definition must be a string, as versionText appends it
// to one.
#define ZEL_VERSION "unknown"
#endif

namespace zel::platform {

namespace {

struct Key {
    const char* key;
    const char* action;
};

// The keys and buttons of the game, as the help lists them.
const Key Keys[] = {
    {"Left mouse button", "press the menu's buttons"},
    {"Left / Right arrow", "move the paddle"},
    {"Escape", "end the game"},
    {"F11", "full screen on / off"},
    {"Keypad 1 / 2 / 3", "game time at half / normal / double speed"},
    {"Keypad 4 / 5 / 6", "mouse-wheel factor halved / reset to 5 / doubled"},
};

// Pads left to width plus the indent of 2, but keeps at least one space before right. At width 10,
// "data" fills 6 characters and is padded to 12; a 12-character name would reach 14 and get one
// space.
std::string row(const std::string& left, const std::string& right, size_t width) {
    std::string text = "  " + left;
    text.resize(std::max(text.size() + 1, width + 2), ' ');
    return text + right + "\n";
}

// An empty path means that no folder was found, and the tail is then dropped as well.
std::string orUnknown(const std::string& path, const std::string& tail = "") {
    return path.empty() ? std::string("(no home folder)") : path + tail;
}

}  // namespace

std::string helpText(const DataRootSearch& data) {
    std::string text =
        "Usage: zel-bricks [WIDTHxHEIGHT] [fullscreen] [OPTION]...\n"
        "A brick-breaking arcade game: keep the ball in play and clear the bricks.\n"
        "\nOptions:\n";
    text += optionsHelp();
    text += "\nKeys:\n";
    for (const Key& key : Keys) text += row(key.key, key.action, 20);
    text += "\nFiles:\n";
    if (data.root.empty()) {
        text += row("data", "none found; looked in:", 10);
        // The empty label puts further places directly under the text of the first line.
        for (const std::string& place : data.looked) text += row("", place, 10);
    } else {
        text += row("data", data.root + " (" + data.source + ")", 10);
    }
    text += row("scores", orUnknown(userDataFolder()), 10);
    text += row("settings", orUnknown(userConfigFolder(), "/settings"), 10);
    text += row("log", orUnknown(userLogPath(), " (the previous run's as .1)"), 10);
    text += "\nEnvironment:\n";
    text += row(DataRootVariable, "the data root, when --data is not given", 17);
    text += row("XDG_DATA_HOME", "where the scores folder goes (default ~/.local/share)", 17);
    text += row("XDG_CONFIG_HOME", "where the settings go (default ~/.config)", 17);
    text += row("XDG_STATE_HOME", "where the log goes (default ~/.local/state)", 17);
    return text;
}

std::string versionText() { return std::string("zel-bricks ") + ZEL_VERSION + "\n"; }

}  // namespace zel::platform
