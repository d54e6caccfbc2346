#pragma once
// The three walls around the field, stateless, one instance each for the whole run, created on
// first use. There is no bottom wall: a ball that passes the paddle is lost.

#include "game/board/Collider.h"

// x from -1 to 0, y from 0 to 30.
class LeftBorder : public Collider {
public:
    static LeftBorder& instance();
    zel::Rect getBounds() const override;
};

// x from 30 to 31, y from 0 to 30.
class RightBorder : public Collider {
public:
    static RightBorder& instance();
    zel::Rect getBounds() const override;
};

// x from 0 to 30, y from -1 to 0.
class TopBorder : public Collider {
public:
    static TopBorder& instance();
    zel::Rect getBounds() const override;
};
