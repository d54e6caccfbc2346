#pragma once
// The player's bat: for balls and powerups a horizontal segment of zero height on the paddle
// line y = 21, `width` units long from its left end `x`. The game holds one by value for its
// whole life; it is never added to the display tree (its view and controller are, per level).
//
// x and width are board units and hide the display object's pixel fields of the same names,
// which a paddle model never uses.

#include "game/board/Collider.h"
#include "zel/display/DisplayObject.h"

namespace bricks {

class PaddleModel : public zel::DisplayObject, public Collider {
  public:
    static constexpr float StartX = 13.0f;  // spans 13 to 17, centred on the field's middle
    static constexpr float StartWidth = 4.0f;
    static constexpr float StartSpeed = 12.5f;  // board units per second

    PaddleModel() { name = "paddle"; }

    // (x, 21, width, 0).
    zel::Rect getBounds() const override;
    // The ball reacts to paddle contacts itself; the paddle does nothing.
    void onCollision(const zel::Vec2& /*point*/) override {}

    // Back to the start values; done at every level start.
    void reset();
    // A new width about the same middle, the paddle then pushed back inside the walls.
    void resize(float newWidth);
    // One frame of the arrow keys, dt seconds: the left move first, clamped at 0, then the right
    // move, clamped at 30 - width. Both keys held cancel out unless a clamp cut one move short.
    void steer(bool leftHeld, bool rightHeld, float dt);

    float x = StartX;
    float width = StartWidth;
    float speed = StartSpeed;
};

}  // namespace bricks
