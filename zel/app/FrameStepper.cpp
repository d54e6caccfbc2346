#include "zel/app/FrameStepper.h"

#include "zel/core/FrameTime.h"

namespace zel {

float FrameStepper::advance(float reading) {
    // Paused: the reading is taken, so the first step after the pause is an ordinary one.
    const float step =
        FrameTime::paused ? 0.0f : FrameTime::capStep(reading - m_previous, FrameTime::timeScale);
    FrameTime::step = step;
    m_previous = reading;
    FrameTime::gameTime += step;
    return step;
}

}  // namespace zel
