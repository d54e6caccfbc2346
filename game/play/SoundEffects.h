#pragma once
// The two sound effects the game's models ask for: a ball's contact and a caught powerup. The
// models only name the effect; the program that runs the game installs the player that hands the
// request to the audio engine. With no player installed (tools, model tests) a request is
// dropped. Main thread only.

#include <functional>
#include <string>

namespace bricks {

namespace SoundEffects {

inline constexpr const char* Blip = "assets/sound/Blip.wav";
inline constexpr const char* Powerup = "assets/sound/Powerup.wav";

// Receives the path of the effect to play once. An empty player turns the effects off.
using Player = std::function<void(const std::string& path)>;
void setPlayer(Player player);

// Plays the effect once through the installed player, unless the effects are off.
void play(const std::string& path);

// The player's setting: with the effects off every request is dropped. On at start.
void setEnabled(bool on);
bool enabled();

}  // namespace SoundEffects

}  // namespace bricks
