// SPDX-License-Identifier: MIT
// The campaign's designed levels from level 4 on (levels 0 to 3 are the game's first four, kept
// as they are), each a grid of level characters, one string a row:
//   " " empty   "0"-"5" colour brick   "a"-"f" marked colour brick (a lasting powerup)
//   "t" tough brick (2 hits)   "T" tough brick (3 hits)   "#" steel brick (never breaks)
#pragma once

#include <string>
#include <vector>

namespace levelgen {

struct Design {
    int level;         // the file number, assets/level_<level>.txt
    const char* name;  // what the design shows (its title is in the localisation table)
    std::vector<std::string> rows;
};

// Every designed level in order, 4 to 23.
std::vector<Design> designs();

}  // namespace levelgen
