#pragma once
// Runs frames of a display tree the way the application does, with an exact frame step: the
// step goes through the application's own clock arithmetic (FrameStepper, the reading of a
// clock that the test sets), then the update traversal, then the deferred deletion pass.
// Construction resets the frame timing to game time 0 and time scale 1.

#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/display/DisplayObject.h"

namespace testsupport {

class FrameDriver {
  public:
    FrameDriver() {
        zel::FrameStepper::setStep(0.0f);
        zel::FrameStepper::setGameTime(0.0f);
        zel::FrameStepper::setTimeScale(1.0f);
    }
    // Moves the clock by one frame's step (no tree is updated); the step is capped at
    // FrameTime::MaxStep as every frame's is.
    void advanceClock(float step) {
        m_reading += step;
        m_stepper.advance(m_reading);
    }
    // Lets game time pass in frames of at most FrameTime::MaxStep, updating no tree.
    void passTime(float seconds) {
        while (seconds > 0.0f) {
            const float step =
                seconds < zel::FrameTime::MaxStep ? seconds : zel::FrameTime::MaxStep;
            advanceClock(step);
            seconds -= step;
        }
    }
    // One frame of root: clock, update traversal, deletion pass.
    void frame(zel::DisplayObject& root, float step) {
        advanceClock(step);
        root.update();
        zel::DisplayObject::deleteRemoved();
    }

  private:
    zel::FrameStepper m_stepper;
    float m_reading = 0.0f;
};

}  // namespace testsupport
