/*
 * Keeps the track asked for apart from the on/off switch, so a track chosen while the music is off
 * is remembered and handed to the player when it comes on.
 */
#include "game/flow/Music.h"

#include <utility>

namespace bricks {

namespace Music {

namespace {
Player& installed() {
    static Player player;
    return player;
}

bool g_enabled = true;

std::string& currentTrack() {
    static std::string track;
    return track;
}

void hand(const std::string& path) {
    if (installed()) installed()(path);
}
}  // namespace

void setPlayer(Player player) { installed() = std::move(player); }

void change(const std::string& path) {
    currentTrack() = path;
    hand(g_enabled ? path : "");
}

void setEnabled(bool on) {
    // Handing over the same track again would restart it, so an unchanged setting does nothing.
    if (on == g_enabled) return;
    g_enabled = on;
    hand(on ? currentTrack() : "");
}

bool enabled() { return g_enabled; }
const std::string& current() { return currentTrack(); }

}  // namespace Music

}  // namespace bricks
