#pragma once
// The frame timing everything that advances with the game reads. All values are seconds.
// One process-wide record, read through FrameTime::current() (a const view). Its one writer is
// the frame stepper (FrameStepper), which the application runs once a frame; the controls that
// are not the clock's (time and wheel scales, pause) and a test's fixed frames go through the
// stepper's operations too, so no reader can change the time under the others.

namespace zel {

class FrameStepper;

struct FrameTime {
    float step = 0.0f;        // seconds advanced by the current frame, at most MaxStep
    float gameTime = 0.0f;    // sum of all frame steps since start
    float timeScale = 1.0f;   // multiplies the wall-clock delta; 1.0 at start (keypad 1/2/3)
    float wheelScale = 5.0f;  // multiplies mouse-wheel notches; 5.0 at start (keypad 4/5/6)
    // While set, the game's time stands still: every frame's step is 0 and the game time keeps
    // its value (a paused game). The clock's readings go on, so clearing it resumes without a
    // jump. False at start.
    bool paused = false;

    static constexpr float MaxStep = 0.05f;
    // step = delta * timeScale, capped at MaxStep (NaN also becomes MaxStep); no lower bound.
    static float capStep(float delta, float scale);

    // The process's frame time, read-only.
    static const FrameTime& current() { return s_current; }

  private:
    friend class FrameStepper;
    static FrameTime s_current;
};

}  // namespace zel
