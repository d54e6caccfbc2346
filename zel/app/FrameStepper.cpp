#include "zel/app/FrameStepper.h"

#include "zel/core/FrameTime.h"

namespace zel {

float FrameStepper::advance(float reading) {
    const float step = FrameTime::capStep(reading - m_previous, FrameTime::timeScale);
    FrameTime::step = step;
    m_previous = reading;
    FrameTime::gameTime += step;
    return step;
}

}  // namespace zel
