#pragma once
// One brick of a level: its grid cell, hit points and colour. It has no picture of its own (its
// view is a separate object); as a display object it lives under the level's board container,
// which owns it. A destroyed brick stays on the board and in the game's list with empty bounds.

#include <cstdint>

#include "game/models/Collider.h"
#include "zel/display/DisplayObject.h"

class BrickModel : public zel::DisplayObject, public Collider {
public:
    BrickModel(int32_t column, int32_t row, int32_t hits, int32_t colour);

    // (2 * column, row, 2, 1) in board units while alive, the empty rectangle once destroyed.
    zel::Rect getBounds() const override;
    // Takes one hit point whatever the contact point. The hit that leaves none sets hits to 0
    // and dispatches "BrickDestroyed" on the brick, with the brick as target, exactly once.
    void onCollision(const zel::Vec2& point) override;

    bool isAlive() const { return hits > 0; }

    int32_t column;  // grid column, 0 is the leftmost
    int32_t row;     // grid row, 0 is the top row
    int32_t hits;    // remaining hit points; alive while above 0
    int32_t colour;  // colour index 0 to 5 (blue, green, grey, purple, red, yellow)
};
