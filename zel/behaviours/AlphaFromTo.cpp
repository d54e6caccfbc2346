/*
 * Drives a fade between two fixed alphas: each update overwrites the parent's alpha with a blend,
 * whatever it was before.
 */
#include "zel/behaviours/AlphaFromTo.h"

#include "zel/behaviours/Finish.h"
#include "zel/core/Easing.h"
#include "zel/events/EventTypes.h"

namespace zel::behaviours {

AlphaFromTo::AlphaFromTo(float fromAlpha, float toAlpha, float seconds)
    : to(toAlpha), from(fromAlpha), duration(seconds) {
    name = "AlphaFromTo";
}

AlphaFromTo::~AlphaFromTo() = default;

void AlphaFromTo::onUpdate() {
    if (!parent) return;
    // Started here, not in the constructor, so time spent without a parent does not shorten the
    // fade.
    if (!timer.isRunning()) timer.start(duration, false);
    const float p = timer.progress(zel::Linear);
    parent->color.a = (1.0f - p) * from + p * to;
    if (timer.isElapsed()) {
        parent->color.a = to;
        finish(this, &events::AlphaToComplete);
    }
}

}  // namespace zel::behaviours
