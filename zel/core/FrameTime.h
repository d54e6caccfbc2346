#pragma once
// Process-wide frame timing, written once per frame by the application's update and read by
// everything that advances with the game. All values are seconds.

namespace zel {

struct FrameTime {
    static float step;       // seconds advanced by the current frame, at most 0.05
    static float gameTime;   // sum of all frame steps since start
    static float timeScale;  // multiplies the wall-clock delta; 1.0 at start (keypad 1/2/3)
    static float wheelScale; // multiplies mouse-wheel notches; 5.0 at start (keypad 4/5/6)
    // While set, the game's time stands still: every frame's step is 0 and the game time keeps
    // its value (a paused game). The clock's readings go on, so clearing it resumes without a
    // jump. False at start.
    static bool paused;

    static constexpr float MaxStep = 0.05f;
    // step = delta * timeScale, capped at MaxStep (NaN also becomes MaxStep); no lower bound.
    static float capStep(float delta, float scale);
};

}  // namespace zel
