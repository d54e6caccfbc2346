#pragma once
// Delivers events to the listeners registered for their type, in registration order, from a
// snapshot of the list: a listener removed during a dispatch is still called by it, one added
// during a dispatch is first called by the next. Dispatch is re-entrant.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zel::events {

class Event;
class EventListener;

class EventDispatcher {
  public:
    virtual ~EventDispatcher() = default;

    // No duplicate check: a listener added twice is called twice.
    void addEventListener(const std::string& type, EventListener* listener);
    // Removes the first occurrence only; the key goes when its list is empty.
    void removeEventListener(const std::string& type, EventListener* listener);
    bool hasEventListener(const std::string& type) const;
    // Registrations of that type, a listener added twice counting twice.
    size_t listenerCount(const std::string& type) const;
    void dispatchEvent(Event& event);
    void dispatchEvent(Event* event) { dispatchEvent(*event); }

  private:
    using Table = std::map<std::string, std::vector<EventListener*>>;  // every list non-empty
    // Made by the first addEventListener: most display objects never get a listener, and the
    // walks over them read one pointer here instead of an empty map's 48 bytes.
    std::unique_ptr<Table> m_listeners;
};

}  // namespace zel::events
