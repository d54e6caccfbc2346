/*
 * Captures the parent's alpha once, then each update writes a blend of that and the target until
 * the timer ends.
 */
#include "zel/behaviours/AlphaTo.h"

#include "zel/behaviours/Finish.h"
#include "zel/core/Easing.h"
#include "zel/events/EventTypes.h"

namespace zel::behaviours {

AlphaTo::AlphaTo(float toAlpha, float seconds) : to(toAlpha), duration(seconds) {
    name = "AlphaTo";
}

AlphaTo::~AlphaTo() = default;

void AlphaTo::onUpdate() {
    if (!parent) return;
    if (!started) {
        // Reading it again later would blend from an already faded value.
        from = parent->color.a;
        started = true;
        timer.start(duration, false);
    }
    const float p = timer.progress(zel::Linear);
    parent->color.a = (1.0f - p) * from + p * to;
    if (timer.isElapsed()) finish(this, &events::AlphaToComplete);
}

}  // namespace zel::behaviours
