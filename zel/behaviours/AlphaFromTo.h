#pragma once
// Fades its parent's alpha (color.a) from one value to another over a duration of game time,
// linearly, starting at its first update with a parent. In the update the time is up it sets the
// target exactly, raises "AlphaToComplete" on itself and removes itself from the parent.
//
//   box->addChild(new behaviours::AlphaFromTo(1.0f, 0.0f, 0.5f));   // fade out in half a second

#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace zel::behaviours {

class AlphaFromTo : public zel::DisplayObject {
  public:
    AlphaFromTo(float from, float to, float duration);
    ~AlphaFromTo() override;

    void onUpdate() override;

    float to;
    float from;
    zel::Timer timer;
    float duration;
};

}  // namespace zel::behaviours
