#include "zel/core/FrameTime.h"

namespace zel {

float FrameTime::step = 0.0f;
float FrameTime::gameTime = 0.0f;
float FrameTime::timeScale = 1.0f;
float FrameTime::wheelScale = 5.0f;
bool FrameTime::paused = false;

float FrameTime::capStep(float delta, float scale) {
    const float s = delta * scale;
    // "Not less than the cap" also catches NaN, which compares false with everything.
    if (!(s < MaxStep)) return MaxStep;
    return s;
}

}  // namespace zel
