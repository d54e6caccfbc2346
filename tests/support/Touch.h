#pragma once
// Touch events for tests of the touch routing and of what listens to it: a touch of a type at a
// window point, as the platform layer makes one from the mouse, and the tap that the routing
// raises on an object pressed and released inside it.

#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"

namespace testsupport {

// A touch of `type` at window pixel (x, y).
inline zel::events::TouchEvent touchAt(const std::string& type, float x, float y) {
    zel::events::TouchEvent e(type);
    e.sx = x;
    e.sy = y;
    return e;
}

// A tap on `target`, dispatched as the routing dispatches one (target set, from the object).
inline void tap(zel::DisplayObject* target) {
    zel::events::TouchEvent e(zel::events::TouchTap);
    e.target = target;
    target->dispatchEvent(e);
}

}  // namespace testsupport
