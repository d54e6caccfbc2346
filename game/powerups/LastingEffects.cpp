/*
 * Keeps the running effects in one slot per kind, so opposites such as wider and narrower can't
 * run together. Catching a powerup fills or extends its slot, advancing time empties the slots
 * that run out, and the paddle width and speed factor are worked out from the slots on each call,
 * so nothing has to be undone when an effect ends.
 */
#include "game/powerups/LastingEffects.h"

#include <algorithm>

#include "game/powerups/PowerupModel.h"

namespace bricks {

float LastingEffects::Effect::fraction() const {
    // The duration test also keeps the division below from dividing by zero.
    if (!active() || duration <= 0.0f) return 0.0f;
    return std::clamp(remaining / duration, 0.0f, 1.0f);
}

std::optional<LastingEffects::Slot> LastingEffects::slotOf(PowerupModel::Type type) {
    switch (type) {
        case PowerupModel::Wider:
        case PowerupModel::Narrower:
            return PaddleSize;
        case PowerupModel::Slower:
        case PowerupModel::Faster:
            return BallSpeed;
        case PowerupModel::Sticky:
            return Stickiness;
        default:
            return std::nullopt;
    }
}

float LastingEffects::durationOf(PowerupModel::Type type) {
    const std::optional<Slot> which = slotOf(type);
    if (!which) return 0.0f;
    switch (*which) {
        case PaddleSize:
            return SizeSeconds;
        case BallSpeed:
            return SpeedSeconds;
        case Stickiness:
            return StickySeconds;
    }
    return 0.0f;
}

void LastingEffects::start(PowerupModel::Type type) {
    const std::optional<Slot> which = slotOf(type);
    if (!which) return;
    Effect& effect = m_slots[static_cast<int32_t>(*which)];
    const float duration = durationOf(type);
    if (effect.type == type) {
        // A second wider with 10 seconds left gives 25; with 20 left, 35 is cut to 30.
        effect.remaining = std::min(effect.remaining + duration, duration * MaxExtension);
    } else {
        effect.type = type;
        effect.remaining = duration;
    }
    // This stays the single duration even after an extension, so 25 seconds left of 15 still reads
    // as a full fraction until the surplus is used up.
    effect.duration = duration;
}

bool LastingEffects::advance(float seconds) {
    bool ended = false;
    for (Effect& effect : m_slots) {
        if (!effect.active()) continue;
        effect.remaining -= seconds;
        if (effect.remaining <= 0.0f) {
            // Clearing the type as well as the times is what makes the slot inactive.
            effect = Effect{};
            ended = true;
        }
    }
    return ended;
}

void LastingEffects::clear() {
    for (Effect& effect : m_slots) effect = Effect{};
}

bool LastingEffects::has(PowerupModel::Type type) const {
    const std::optional<Slot> which = slotOf(type);
    // The slot may hold the opposite powerup, so its type is compared too; an empty slot equals no
    // type.
    return which && slot(*which).type == type;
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
