#pragma once
// The player's folders the XDG base directory rules name, each ending in /zel-bricks:
// $XDG_DATA_HOME (else ~/.local/share) for the high scores, $XDG_CONFIG_HOME (else ~/.config)
// for the settings, $XDG_STATE_HOME (else ~/.local/state) for the log. A relative XDG_* value
// is ignored, as the rules say. "" when neither the variable nor HOME gives an absolute folder.
// The game and the platform layer (help text, log file) share them.

#include <string>

namespace zel {

std::string userDataFolder();
std::string userConfigFolder();
std::string userStateFolder();

// Makes the folder and its missing parents (mode 0700 for new ones). False with the reason.
[[nodiscard]] bool makeUserFolder(const std::string& folder, std::string& error);

}  // namespace zel
