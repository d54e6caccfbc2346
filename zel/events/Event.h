#pragma once
// Events: value objects identified by a type string, delivered synchronously by the
// EventDispatcher they are dispatched on. Raisers usually create them on the stack.

#include <cstdint>
#include <string>

#include "zel/events/WinMessageCodes.h"

typedef struct json_t json_t;

namespace zel {
class DisplayObject;
}

namespace zel::events {

class Event {
  public:
    explicit Event(const std::string& type) : type(type) {}
    // Subclasses add fields of their own; deleting one through a base pointer must reach them.
    virtual ~Event() = default;
    virtual std::string toString() const;

    std::string type;
    bool stopped = false;                  // ends delivery where a caller checks it
    zel::DisplayObject* target = nullptr;  // not owned
};

class TouchEvent : public Event {
  public:
    explicit TouchEvent(const std::string& type) : Event(type) {}
    std::string toString() const override;

    float lx = 0.0f, ly = 0.0f;  // never filled in
    float sx = 0.0f, sy = 0.0f;  // window client pixels (times Screen's appleScale)
    float dx = 0.0f, dy = 0.0f;  // TouchMove: movement since the previous move, design units
    float pinch = 0.0f;          // TouchPinch: wheel notches times wheelScale
};

// A raw window message, offered to "WinEvent" listeners on the window's message hub. Its codes
// are those of WinMessageCodes.h.
class WinEvent : public Event {
  public:
    WinEvent(const std::string& type, wm::WindowHandle hwnd, wm::MessageCode message,
             wm::WParam wParam, wm::LParam lParam)
        : Event(type), hwnd(hwnd), message(message), wParam(wParam), lParam(lParam) {}

    wm::WindowHandle hwnd;
    wm::MessageCode message;
    wm::WParam wParam;
    wm::LParam lParam;
};

// A native bridge message; params belongs to the bridge and is released after the dispatch.
class NDKMessage : public Event {
  public:
    NDKMessage(const std::string& type, json_t* params) : Event(type), params(params) {}

    json_t* params;
};

}  // namespace zel::events
