#pragma once
// Fades its parent's alpha from whatever it is at the first update with a parent to a target,
// linearly, over a duration of game time. When the time is up it raises "AlphaToComplete" on
// itself and removes itself from the parent.
//
//   menu->addChild(new behaviours::AlphaTo(0.0f, 0.3f));

#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace zel::behaviours {

class AlphaTo : public zel::DisplayObject {
  public:
    AlphaTo(float to, float duration);
    ~AlphaTo() override;

    void onUpdate() override;

    float to;
    float from = 0.0f;  // the parent's alpha, taken at the first update
    bool started = false;
    float duration;
    zel::Timer timer;
};

}  // namespace zel::behaviours
