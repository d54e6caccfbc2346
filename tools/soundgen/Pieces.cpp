// SPDX-License-Identifier: MIT
#include "Pieces.h"

namespace soundgen {

// Builds the table on the first call and returns that same list afterwards. Entries hold function
// pointers, so listing pieces renders no audio.
const std::vector<Piece>& pieces() {
    static const std::vector<Piece> all = {
        {"assets/sound/Blip.wav", makeBlip},
        {"assets/sound/Powerup.wav", makePowerup},
        {"assets/sound/Clank.wav", makeClank},
        {"assets/sound/Ting.wav", makeTing},
        {"assets/music/660835_Drifter.mp3", makeDrifter},
        {"assets/music/646883_Bleep-vr3.mp3", makeBleep},
    };
    return all;
}

}  // namespace soundgen
