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

    struct TouchSlot {
        bool active = false;
        float x = 0.0f;
        float y = 0.0f;
    };
    static constexpr int SlotCount = 10;
    TouchSlot slots[SlotCount];
    std::vector<events::TouchEvent> queue;

  private:
    // The nearest active slot among the first `count` slots, or -1.
    int nearestSlot(float x, float y, int count) const;

    // [Internal] the events being delivered: the queue is moved here first, so an event queued
    // by a handler waits for the next frame instead of disturbing the walk.
    std::vector<events::TouchEvent> m_delivering;
    // [Internal] one stack of child-list copies shared by every level of the routing walk; each
    // level copies its children onto the top and walks that copy by index.
    std::vector<DisplayObject*> m_walk;
};

}  // namespace zel
