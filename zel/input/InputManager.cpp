#include "zel/input/InputManager.h"

#include <cmath>

#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/EventTypes.h"

namespace zel {

namespace {

// Only slot 0 (the mouse, the first finger) reaches the display list.
constexpr int DeliveredSlot = 0;
// A touch end is matched against the first four slots only.
constexpr int EndSlots = 4;
constexpr float NoSlotDistance = 1e8f;

}  // namespace

InputManager& InputManager::instance() {
    static InputManager manager;
    return manager;
}

int InputManager::nearestSlot(float px, float py, int count) const {
    int best = -1;
    float bestDistance = NoSlotDistance;
    for (int i = 0; i < count; ++i) {
        if (!slots[i].active) continue;
        const float dx = px - slots[i].x;
        const float dy = py - slots[i].y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < bestDistance) {  // strictly: ties go to the lower index
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void InputManager::queueTouch(events::TouchEvent& event) {
    event.sx *= Screen::current().appleScale;
    event.sy *= Screen::current().appleScale;

    if (event.type == events::TouchBegin) {
        int slot = -1;
        for (int i = 0; i < SlotCount; ++i) {
            if (!slots[i].active) {
                slot = i;
                break;
            }
        }
        if (slot < 0) {
            queue.push_back(event);
            return;
        }
        slots[slot] = TouchSlot{true, event.sx, event.sy};
        if (slot == DeliveredSlot) queue.push_back(event);
    } else if (event.type == events::TouchMove) {
        const int slot = nearestSlot(event.sx, event.sy, SlotCount);
        if (slot < 0) return;
        event.dx = (event.sx - slots[slot].x) / Screen::current().scale;
        event.dy = (event.sy - slots[slot].y) / Screen::current().scale;
        slots[slot].x = event.sx;
        slots[slot].y = event.sy;
        if (slot == DeliveredSlot) queue.push_back(event);
    } else if (event.type == events::TouchEnd) {
        const int slot = nearestSlot(event.sx, event.sy, EndSlots);
        if (slot < 0) return;
        slots[slot].active = false;
        if (slot == DeliveredSlot) queue.push_back(event);
    } else {
        // The wheel: whatever was pressed is forgotten, and only the pinch is delivered.
        queue.clear();
        for (TouchSlot& s : slots) s.active = false;
        queue.push_back(event);
    }
}

void InputManager::dispatchQueued(DisplayObject* stage) {
    m_delivering.swap(queue);
    for (events::TouchEvent& event : m_delivering) route(stage, event);
    m_delivering.clear();
}

void InputManager::route(DisplayObject* node, events::TouchEvent& event) {
    if (!node->visible) return;

    // Handlers may add or remove children of this node: walk a copy taken on entry. Removed
    // children stay valid until the end of the frame, so the copy never dangles.
    const size_t base = m_walk.size();
    m_walk.insert(m_walk.end(), node->children.begin(), node->children.end());
    const size_t count = m_walk.size() - base;

    for (size_t i = count; i-- > 0;) {
        if (event.stopped) break;
        DisplayObject* child = m_walk[base + i];  // re-read: deeper levels may grow the stack
        route(child, event);
        if (!event.stopped && child->visible && child->hasEventListener(event.type)) {
            child->handleTouch(event);
        }
    }
    m_walk.resize(base);
}

}  // namespace zel
