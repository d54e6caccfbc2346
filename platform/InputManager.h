#pragma once
// Sits between the window procedure, which produces touches between frames, and the display
// list, which sees them once per frame: ten touch slots, a queue, and topmost-first routing.
// Main thread only.

#include <vector>

#include "zel/events/Event.h"

namespace zel {

class DisplayObject;

class InputManager {
public:
    static InputManager& instance();

    // Called by the window procedure; may modify the event (position, movement) and keeps a
    // copy when it is to be delivered.
    void queueTouch(events::TouchEvent& event);
    // Delivers every queued event through the stage's descendants, then empties the queue.
    void dispatchQueued(DisplayObject* stage);
    void route(DisplayObject* node, events::TouchEvent& event);

    struct TouchSlot { bool active = false; float x = 0.0f; float y = 0.0f; };
    static constexpr int SlotCount = 10;
    TouchSlot slots[SlotCount];
    std::vector<events::TouchEvent> queue;
};

}  // namespace zel
