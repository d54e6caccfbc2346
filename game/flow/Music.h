#pragma once
// The game's two music tracks and the one way to change between them. The flow only names the
// track; the program that runs the game installs the player that hands the change to the audio
// engine (stop every sound, then play the track looped). With no player installed (tools, flow
// tests that record the changes) a change is dropped. Main thread only.

#include <functional>
#include <string>

namespace bricks {

namespace Music {

inline constexpr const char* MenuTrack = "assets/music/660835_Drifter.mp3";
inline constexpr const char* GameTrack = "assets/music/646883_Bleep-vr3.mp3";

// Stops all sounds, then plays the path looped ("" plays nothing). An empty player turns the
// music off.
using Player = std::function<void(const std::string& path)>;
void setPlayer(Player player);

// Hands the track to the installed player; with the music off it only becomes the current
// track (the player is handed "" instead, which stops every sound).
void change(const std::string& path);

// The player's setting, on at start. Turning it off hands "" to the player (silence); turning
// it on again plays the current track from its beginning.
void setEnabled(bool on);
bool enabled();
// The track the flow asked for last ("" before the first change).
const std::string& current();

}  // namespace Music

}  // namespace bricks
