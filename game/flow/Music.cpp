#include "game/flow/Music.h"

#include <utility>

namespace Music {

namespace {
Player& installed() {
    static Player player;
    return player;
}
}  // namespace

void setPlayer(Player player) { installed() = std::move(player); }

void change(const std::string& path) {
    if (installed()) installed()(path);
}

}  // namespace Music
