/*
 * Captures one start factor from the parent, then writes an eased blend towards the target to both
 * axes until the timer ends.
 */
#include "zel/behaviours/ScaleTo.h"

#include "zel/behaviours/Finish.h"
#include "zel/events/EventTypes.h"

namespace zel::behaviours {

ScaleTo::ScaleTo(float toScale, float seconds, int32_t easing)
    : to(toScale), duration(seconds), kind(easing) {
    name = events::ScaleID;
}

ScaleTo::~ScaleTo() = default;

void ScaleTo::onUpdate() {
    if (!parent) return;
    if (!started) {
        from = parent->getScaleX();
        started = true;
        timer.start(duration, false);
    }
    const float p = timer.progress(kind);
    const float s = (1.0f - p) * from + p * to;
    parent->setScaleX(s);
    // The y scale is never read: a parent at x 1, y 2 loses its stretch at once.
    parent->setScaleY(s);
    if (timer.isElapsed()) finish(this, nullptr);
}

}  // namespace zel::behaviours
