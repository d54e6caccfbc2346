#pragma once
// The three walls around the field. They hold nothing but their place, so they are plain values:
// whoever lists a ball's colliders keeps a set of them (the game holds one, Walls). There is no
// bottom wall: a ball that passes the paddle is lost.

#include "game/board/Collider.h"

namespace bricks {

// x from -1 to 0, y from 0 to 30.
class LeftBorder : public Collider {
  public:
    zel::Rect getBounds() const override;
};

// x from 30 to 31, y from 0 to 30.
class RightBorder : public Collider {
  public:
    zel::Rect getBounds() const override;
};

// x from 0 to 30, y from -1 to 0.
class TopBorder : public Collider {
  public:
    zel::Rect getBounds() const override;
};

// The walls of one field, in the order a ball tests them.
struct Walls {
    LeftBorder left;
    RightBorder right;
    TopBorder top;
};

}  // namespace bricks
