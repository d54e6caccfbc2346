/*
 * Writes an eased blend of two fixed factors to both axes of the parent on each update, then ends
 * through finish.
 */
#include "zel/behaviours/ScaleFromTo.h"

#include "zel/behaviours/Finish.h"
#include "zel/events/EventTypes.h"

namespace zel::behaviours {

ScaleFromTo::ScaleFromTo(float fromScale, float toScale, float seconds, int32_t easing)
    : to(toScale), from(fromScale), duration(seconds), kind(easing) {
    name = events::ScaleID;
}

ScaleFromTo::~ScaleFromTo() = default;

void ScaleFromTo::onUpdate() {
    if (!parent) return;
    if (!timer.isRunning()) timer.start(duration, false);
    const float p = timer.progress(kind);
    // An easing may overshoot: from 0 to 2, a p of 1.1 gives 2.2.
    const float s = (1.0f - p) * from + p * to;
    parent->setScaleX(s);
    parent->setScaleY(s);
    if (timer.isElapsed()) finish(this, &events::ScaleComplete);
}

}  // namespace zel::behaviours
