#pragma once
// Scales its parent (both axes alike) from one factor to another over a duration of game time,
// along an easing curve (zel/core/Easing.h), starting at its first update with a parent. When the
// time is up it raises "ScaleComplete" on itself and removes itself from the parent. Named
// "ScaleID", as ScaleTo is, so either can be found on an object.
//
//   powerup->addChild(new behaviours::ScaleFromTo(0.0f, 1.0f, 0.4f, zel::BackOut));

#include <cstdint>

#include "zel/core/Easing.h"
#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace zel::behaviours {

class ScaleFromTo : public zel::DisplayObject {
  public:
    ScaleFromTo(float from, float to, float duration, int32_t kind = zel::Linear);
    ~ScaleFromTo() override;

    void onUpdate() override;

    float to;
    float from;
    zel::Timer timer;
    float duration;
    int32_t kind;
};

}  // namespace zel::behaviours
