#include "zel/core/FrameTime.h"

namespace zel {

FrameTime FrameTime::s_current;

float FrameTime::capStep(float delta, float scale) {
    const float s = delta * scale;
    // "Not less than the cap" also catches NaN, which compares false with everything.
    if (!(s < MaxStep)) return MaxStep;
    return s;
}

}  // namespace zel
