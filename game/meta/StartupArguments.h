#pragma once
// The command line the window's start-up reads, with the stored settings that shape the window
// joined to the player's own arguments: the quality first ("--quality VALUE"), so a --quality
// typed on the command line, read later, wins for the run without changing what is stored; and
// "fullscreen" after them when the last run ended in full screen and it is not asked already.

#include <string>
#include <vector>

namespace bricks {

class Settings;

// arguments: argv[1..] as typed. The result is argv[1..] for the start-up.
std::vector<std::string> startupArguments(const Settings& settings,
                                          const std::vector<std::string>& arguments);

}  // namespace bricks
