#pragma once
// Turns successive frame-clock readings into the frame step and the game time (FrameTime):
// step = (reading - previous reading) x timeScale, capped at FrameTime::MaxStep (a NaN also
// becomes the cap), with no lower bound, so a clock set back makes the game time go back too.
// While FrameTime::paused is set the step is 0 and the game time stands still.
// Kept apart from App so the arithmetic can be checked without a GL context.

namespace zel {

class FrameStepper {
public:
    // Takes the clock's reading in seconds, stores the step in FrameTime::step, adds it to
    // FrameTime::gameTime and returns it. The reading before the first call counts as 0.
    float advance(float reading);
    float previousReading() const { return m_previous; }
    void reset() { m_previous = 0.0f; }

private:
    float m_previous = 0.0f;
};

}  // namespace zel
