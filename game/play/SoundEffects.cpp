/*
 * Passes sound requests to one replaceable player, built on first use so that it exists before any
 * caller touches it.
 */
#include "game/play/SoundEffects.h"

#include <utility>

namespace bricks {

namespace SoundEffects {

namespace {

Player& installed() {
    static Player player;
    return player;
}

bool g_enabled = true;

}  // namespace

void setPlayer(Player player) { installed() = std::move(player); }

void play(const std::string& path) {
    // Calling an empty std::function would throw, hence the second test.
    if (g_enabled && installed()) installed()(path);
}

void setEnabled(bool on) { g_enabled = on; }
bool enabled() { return g_enabled; }

}  // namespace SoundEffects

}  // namespace bricks
