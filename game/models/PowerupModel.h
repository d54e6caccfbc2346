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

#include "game/models/Collider.h"
#include "zel/display/DisplayObject.h"

class PowerupModel : public zel::DisplayObject {
public:
    enum Type : int32_t { Bonus = 0, MultiBall = 1 };

    static constexpr float FallSpeed = 4.0f;  // board units per second
    static constexpr float Size = 1.0f;

    // Draws the type from the process-wide random source: multi-ball when r >= 0.9 (about one
    // in ten), bonus otherwise. paddle is not owned and outlives the powerup.
    explicit PowerupModel(Collider* paddle);

    void onUpdate() override;

    zel::Rect catchBox() const { return {x, y, Size, Size}; }

    float x = 0.0f, y = 0.0f;  // top-left corner of the catch box, board units
    int32_t type;
    Collider* paddle;
};
