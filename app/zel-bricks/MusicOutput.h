#pragma once

namespace bricks {

// Where the game's music goes in the running program: the flow names the track (Music), this
// hands each change to the process's audio engine, which stops every sound and plays the track
// looped. Tools and tests that leave it out stay silent.
//
//   routeMusicToAudioEngine();   // once, at start-up, before the flow is built

void routeMusicToAudioEngine();

}  // namespace bricks
