#include "zel/core/FrameStepper.h"

#include "zel/core/FrameTime.h"

namespace zel {

float FrameStepper::advance(float reading) {
    FrameTime& time = FrameTime::s_current;
    // Paused: the reading is taken, so the first step after the pause is an ordinary one.
    const float step =
        time.paused ? 0.0f : FrameTime::capStep(reading - m_previous, time.timeScale);
    time.step = step;
    m_previous = reading;
    time.gameTime += step;
    return step;
}

void FrameStepper::setTimeScale(float scale) { FrameTime::s_current.timeScale = scale; }

void FrameStepper::setWheelScale(float scale) { FrameTime::s_current.wheelScale = scale; }

void FrameStepper::setPaused(bool paused) { FrameTime::s_current.paused = paused; }

void FrameStepper::setGameTime(float seconds) { FrameTime::s_current.gameTime = seconds; }

void FrameStepper::setStep(float seconds) { FrameTime::s_current.step = seconds; }

void FrameStepper::resetFrameTime() { FrameTime::s_current = FrameTime{}; }

}  // namespace zel
