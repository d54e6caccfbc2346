#pragma once
// The owner of the frame time (FrameTime): turns successive frame-clock readings into the frame
// step and the game time: step = (reading - previous reading) x timeScale, capped at
// FrameTime::MaxStep (a NaN also becomes the cap), with no lower bound, so a clock set back makes
// the game time go back too. While paused the step is 0 and the game time stands still.
// The application runs one stepper a frame; the static operations change the record for every
// reader (the debugging keys' scales, the game's pause, a test's or a benchmark's fixed frame).
// Kept apart from App so the arithmetic can be checked without a GL context. Main thread only.

namespace zel {

class FrameStepper {
  public:
    // Takes the clock's reading in seconds, stores the step in the frame time, adds it to the
    // game time and returns it. The reading before the first call counts as 0.
    float advance(float reading);
    float previousReading() const { return m_previous; }
    void reset() { m_previous = 0.0f; }

    static void setTimeScale(float scale);
    static void setWheelScale(float scale);
    static void setPaused(bool paused);
    // Put the game time or the step at a value without a clock reading.
    static void setGameTime(float seconds);
    static void setStep(float seconds);
    // Every value back to its start: game time 0, step 0, scales 1 and 5, not paused.
    static void resetFrameTime();

  private:
    float m_previous = 0.0f;
};

}  // namespace zel
