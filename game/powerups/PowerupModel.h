#pragma once
// A powerup released by a destroyed brick: a 1 x 1 catch box falling at 4 units per second. It
// is caught in the frame its box overlaps the paddle (strict overlap: with the zero-height
// paddle while 20 < y < 21 and the x ranges share a positive length; touching is not catching):
// it plays the powerup sound, dispatches "PowerupDeploy" on itself with itself as target, then
// removes itself from its parent (deleted at the end of the frame, its view with it). One that
// misses keeps falling until its board is replaced. It draws nothing; its view is its child.
//
// x and y are board units and hide the display object's pixel position, which stays (0, 0).

#include <cstdint>

#include "game/board/Collider.h"
#include "zel/display/DisplayObject.h"

namespace bricks {

class PowerupModel : public zel::DisplayObject {
  public:
    // Bonus and multi-ball come from plain colour bricks; the others, the lasting and the rare
    // ones, from marked colour bricks and tough bricks (lastingPowerup).
    // In this order; the lasting and rare ones are those from Wider on.
    enum class Type {
        Bonus,
        MultiBall,
        Wider,      // a wider paddle for a while
        Narrower,   // bad: a narrower paddle for a while
        Slower,     // a slower ball for a while
        Faster,     // bad: a faster ball for a while
        ExtraLife,  // rare: one more spare ball, up to the cap the icons can show
        Sticky,     // for a while the ball stays on the paddle until launched
    };
    using enum Type;
    static constexpr int32_t TypeCount = 8;
    static constexpr Type Types[TypeCount] = {Bonus,  MultiBall, Wider,     Narrower,
                                              Slower, Faster,    ExtraLife, Sticky};

    static constexpr float FallSpeed = 4.0f;  // board units per second
    static constexpr float Size = 1.0f;

    // Draws the type from the process-wide random source: multi-ball when r >= 0.9 (about one
    // in ten), bonus otherwise. paddle is not owned and outlives the powerup.
    explicit PowerupModel(Collider* paddle);

    void onUpdate() override;

    zel::Rect catchBox() const { return {x, y, Size, Size}; }

    // The good or bad side of a type: narrower and faster work against the player.
    static bool isBad(Type type) { return type == Narrower || type == Faster; }

    float x = 0.0f, y = 0.0f;  // top-left corner of the catch box, board units
    Type type;
    Collider* paddle;
};

// The lasting powerup for one uniform draw r in [0, 1] at a level whose share of bad powerups is
// badShare: below badShare one of the two bad ones (narrower, then faster, half each); above it
// the good ones by weight: wider 3, slower 3, sticky 3, extra life 1.
PowerupModel::Type lastingPowerup(float r, float badShare);

}  // namespace bricks
