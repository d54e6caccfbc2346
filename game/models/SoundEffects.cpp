/*
 * Keeps one process-wide player callback and hands it each sound's path; while none is set, play
 * does nothing.
 */
#include "game/models/SoundEffects.h"

#include <utility>

namespace SoundEffects {

namespace {

Player& installed() {
    static Player player;
    return player;
}

}  // namespace

void setPlayer(Player player) { installed() = std::move(player); }

void play(const std::string& path) {
    if (installed()) installed()(path);
}

}  // namespace SoundEffects
