#pragma once
// Scales its parent (both axes alike) from its x scale at the first update with a parent to a
// target, along an easing curve, over a duration of game time. When the time is up it removes
// itself from the parent without raising an event. Named "ScaleID".
//
//   title->addChild(new behaviours::ScaleTo(1.5f, 0.3f, zel::QuadOut));

#include <cstdint>

#include "zel/core/Easing.h"
#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace zel::behaviours {

class ScaleTo : public zel::DisplayObject {
  public:
    ScaleTo(float to, float duration, int32_t kind = zel::Linear);
    ~ScaleTo() override;

    void onUpdate() override;

    float to;
    float from = 0.0f;  // the parent's x scale, taken at the first update
    bool started = false;
    float duration;
    zel::Timer timer;
    int32_t kind;
};

}  // namespace zel::behaviours
