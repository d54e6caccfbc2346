#pragma once
// What a ball can hit: walls, bricks and the paddle. Bounds are board units; an empty rectangle
// (a destroyed brick) can never be hit, because the swept test finds no edge of it.
//
// Colliders are never deleted through this interface (the destructor is protected): each one is
// owned as what it is, a display object of the board, the game's paddle or one of the game's walls.

#include "zel/core/Geometry.h"

namespace bricks {

class Collider {
  public:
    virtual zel::Rect getBounds() const = 0;
    // A ball met the rectangle at this point (board units). Called once per contact.
    virtual void onCollision(const zel::Vec2& /*point*/) {}

  protected:
    ~Collider() = default;
};

}  // namespace bricks
