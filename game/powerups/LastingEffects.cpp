#include "game/powerups/LastingEffects.h"

#include <algorithm>

#include "game/powerups/PowerupModel.h"

namespace bricks {

float LastingEffects::Effect::fraction() const {
    if (!active() || duration <= 0.0f) return 0.0f;
    return std::clamp(remaining / duration, 0.0f, 1.0f);
}

int32_t LastingEffects::slotOf(int32_t type) {
    switch (type) {
        case PowerupModel::Wider:
        case PowerupModel::Narrower: return PaddleSize;
        case PowerupModel::Slower:
        case PowerupModel::Faster: return BallSpeed;
        case PowerupModel::Sticky: return Stickiness;
        default: return -1;
    }
}

float LastingEffects::durationOf(int32_t type) {
    switch (slotOf(type)) {
        case PaddleSize: return SizeSeconds;
        case BallSpeed: return SpeedSeconds;
        case Stickiness: return StickySeconds;
        default: return 0.0f;
    }
}

void LastingEffects::start(int32_t type) {
    const int32_t which = slotOf(type);
    if (which < 0) return;
    Effect& effect = m_slots[which];
    const float duration = durationOf(type);
    if (effect.type == type) {
        effect.remaining = std::min(effect.remaining + duration, duration * MaxExtension);
    } else {
        effect.type = type;
        effect.remaining = duration;
    }
    effect.duration = duration;
}

bool LastingEffects::advance(float seconds) {
    bool ended = false;
    for (Effect& effect : m_slots) {
        if (!effect.active()) continue;
        effect.remaining -= seconds;
        if (effect.remaining <= 0.0f) {
            effect = Effect{};
            ended = true;
        }
    }
    return ended;
}

void LastingEffects::clear() {
    for (Effect& effect : m_slots) effect = Effect{};
}

bool LastingEffects::has(int32_t type) const {
    const int32_t which = slotOf(type);
    return which >= 0 && m_slots[which].type == type;
}

float LastingEffects::paddleWidth(float normal) const {
    if (has(PowerupModel::Wider)) return WideWidth;
    if (has(PowerupModel::Narrower)) return NarrowWidth;
    return normal;
}

float LastingEffects::speedFactor() const {
    if (has(PowerupModel::Slower)) return SlowFactor;
    if (has(PowerupModel::Faster)) return FastFactor;
    return 1.0f;
}

}  // namespace bricks
