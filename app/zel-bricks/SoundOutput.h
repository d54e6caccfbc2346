#pragma once

namespace bricks {

// Where the game's sound effects go in the running program: the models name the effect
// (SoundEffects), this hands each request to the process's audio engine, to play once. Tools
// and tests that leave it out stay silent.
//
//   routeSoundEffectsToAudioEngine();   // once, at start-up, before the first level

void routeSoundEffectsToAudioEngine();

}  // namespace bricks
