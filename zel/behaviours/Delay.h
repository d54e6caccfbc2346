#pragma once
// Holds a display object (usually another behaviour) and, once its duration of game time has
// passed, adds it to its own parent and removes itself: how animations are chained and
// staggered. The time counts from construction, not from being added to a tree.
//
//   box->addChild(new behaviours::Delay(new behaviours::AlphaFromTo(1, 0, 0.5f), 2.0f));
//
// Ownership: the held object (and its subtree) is the Delay's until it is handed over; a Delay
// deleted before that deletes it. A Delay holding nothing just removes itself when its time is up.

#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace zel::behaviours {

class Delay : public zel::DisplayObject {
  public:
    Delay(zel::DisplayObject* object, float duration);
    ~Delay() override;

    void onUpdate() override;

    zel::DisplayObject* object;
    zel::Timer timer;
    bool handedOver = false;
};

}  // namespace zel::behaviours
