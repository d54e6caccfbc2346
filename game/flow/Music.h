#pragma once
// The game's two music tracks and the one way to change between them. The flow only names the
// track; the program that runs the game installs the player that hands the change to the audio
// engine (stop every sound, then play the track looped). With no player installed (tools, flow
// tests that record the changes) a change is dropped. Main thread only.

#include <functional>
#include <string>

namespace Music {

inline constexpr const char* MenuTrack = "assets/music/660835_Drifter.mp3";
inline constexpr const char* GameTrack = "assets/music/646883_Bleep-vr3.mp3";

// Stops all sounds, then plays the path looped. An empty player turns the music off.
using Player = std::function<void(const std::string& path)>;
void setPlayer(Player player);

// Hands the track to the installed player.
void change(const std::string& path);

}  // namespace Music
