#pragma once
// Turns its parent at a steady rate, one full turn per period of game time, for as long as it is
// the parent's child; it never ends by itself. The angle stays in (0, 360] while increasing and
// in [0, 360) while decreasing (for periods longer than one frame step).
//
//   star->addChild(new behaviours::RotateContinuous(2.0f, true));   // 180 degrees a second

#include "zel/display/DisplayObject.h"

namespace zel::behaviours {

class RotateContinuous : public zel::DisplayObject {
  public:
    // A period of 0 (or not a number) is refused: the parent is then left unturned.
    RotateContinuous(float period, bool increasing);
    ~RotateContinuous() override;

    void onUpdate() override;

    float angle = 0.0f;  // degrees
    float period;        // seconds per full turn
    bool increasing;
};

}  // namespace zel::behaviours
