#include "zel/behaviours/RotateContinuous.h"

#include <cmath>

#include "zel/core/Assert.h"
#include "zel/core/FrameTime.h"

namespace zel::behaviours {

namespace {
bool usablePeriod(float period) { return std::isfinite(period) && period != 0.0f; }
}  // namespace

RotateContinuous::RotateContinuous(float seconds, bool up) : period(seconds), increasing(up) {
    ZEL_ASSERT(usablePeriod(seconds), "a continuous rotation needs a finite, non-zero period");
}

RotateContinuous::~RotateContinuous() = default;

void RotateContinuous::onUpdate() {
    // A zero period would make the angle infinite or not a number, and the parent's matrix with it.
    if (!parent || !usablePeriod(period)) return;
    const float turn = zel::FrameTime::current().step * 360.0f / period;
    if (increasing) {
        angle += turn;
        if (angle > 360.0f) angle -= 360.0f;
    } else {
        angle -= turn;
        if (angle < 0.0f) angle += 360.0f;
    }
    parent->setRotation(angle);
}

}  // namespace zel::behaviours
