#pragma once
// The powerups whose effect lasts a while: the paddle's width (wider or narrower), the ball's
// speed (slower or faster) and the sticky paddle. Each kind has one slot: catching the same
// powerup again extends its time (up to twice its duration) instead of doubling its effect, and
// catching the opposite one of the same kind (narrower while wider) takes the slot over with a
// fresh time. Each runs out after its time; the game then puts that part back as it was.
//
//   LastingEffects effects;
//   effects.start(PowerupModel::Wider);   // paddle 6 units wide for 15 s
//   effects.advance(dt);                  // every frame while playing
//   effects.paddleWidth();                // 6, then 4 once the time is up
//
// The effects belong to one level: the game clears them at each level start.

#include <cstdint>
#include <optional>

#include "game/powerups/PowerupModel.h"

namespace bricks {

class LastingEffects {
  public:
    enum class Slot { PaddleSize, BallSpeed, Stickiness };
    using enum Slot;
    static constexpr int32_t SlotCount = 3;
    static constexpr Slot Slots[SlotCount] = {PaddleSize, BallSpeed, Stickiness};

    static constexpr float WideWidth = 6.0f;
    static constexpr float NarrowWidth = 2.5f;
    static constexpr float SlowFactor = 0.7f;
    static constexpr float FastFactor = 1.35f;
    static constexpr float SizeSeconds = 15.0f;
    static constexpr float SpeedSeconds = 12.0f;
    static constexpr float StickySeconds = 15.0f;
    static constexpr float MaxExtension = 2.0f;  // times the duration a slot can hold at most

    struct Effect {
        std::optional<PowerupModel::Type> type;  // the powerup in the slot, none when empty
        float remaining = 0.0f;
        float duration = 0.0f;
        bool active() const { return type.has_value(); }
        // What is left of the time, 1 when fresh (or extended beyond), 0 when run out.
        float fraction() const;
    };

    // The slot of a lasting powerup type, or none for the others (bonus, multi-ball, extra
    // life).
    static std::optional<Slot> slotOf(PowerupModel::Type type);
    static float durationOf(PowerupModel::Type type);

    // Starts the effect of a lasting powerup, or extends the same one; other types do nothing.
    void start(PowerupModel::Type type);
    // Seconds pass; effects whose time is up end. True when any ended in this step.
    bool advance(float seconds);
    void clear();

    const Effect& slot(Slot which) const { return m_slots[static_cast<int32_t>(which)]; }
    bool has(PowerupModel::Type type) const;

    float paddleWidth(float normal) const;
    float speedFactor() const;
    bool sticky() const { return slot(Stickiness).active(); }

  private:
    Effect m_slots[SlotCount];
};

}  // namespace bricks
