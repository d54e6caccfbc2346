#pragma once

#include <string>

namespace zel::events {

class Event;

// Implemented by everything that listens; registered with EventDispatcher::addEventListener.
// A listener must remove its registrations before it is destroyed.
class EventListener {
  public:
    virtual ~EventListener() = default;
    virtual void handleEvent(const std::string& type, Event* event) = 0;
};

}  // namespace zel::events
