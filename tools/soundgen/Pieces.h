// SPDX-License-Identifier: MIT
// Every sound of the game: its path under the data root and how it is made.
#pragma once

#include "Audio.h"

#include <vector>

namespace soundgen {

struct Piece {
    const char* path;  // relative to the data root; ".mp3" pieces are encoded with lame
    Audio (*make)();
};

const std::vector<Piece>& pieces();

Audio makeBlip();     // Effects.cpp
Audio makePowerup();  // Effects.cpp
Audio makeClank();    // Effects.cpp
Audio makeTing();     // Effects.cpp
Audio makeDrifter();  // Drifter.cpp: the calm menu music
Audio makeBleep();    // Bleep.cpp: the faster game music

}  // namespace soundgen
