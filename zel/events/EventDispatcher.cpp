#include "zel/events/EventDispatcher.h"

#include <algorithm>

#include "zel/events/Event.h"
#include "zel/events/EventListener.h"

namespace events {

void EventDispatcher::addEventListener(const std::string& type, EventListener* listener) {
    m_listeners[type].push_back(listener);
}

void EventDispatcher::removeEventListener(const std::string& type, EventListener* listener) {
    auto found = m_listeners.find(type);
    if (found == m_listeners.end()) return;
    std::vector<EventListener*>& list = found->second;
    auto it = std::find(list.begin(), list.end(), listener);
    if (it == list.end()) return;
    list.erase(it);
    if (list.empty()) m_listeners.erase(found);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return m_listeners.find(type) != m_listeners.end();
}

void EventDispatcher::dispatchEvent(Event& event) {
    auto found = m_listeners.find(event.type);
    if (found == m_listeners.end()) return;
    // Listeners may add or remove registrations (even on this type) or dispatch again while
    // being called, so the loop runs over a copy taken before the first call.
    const std::vector<EventListener*> snapshot = found->second;
    for (EventListener* listener : snapshot) listener->handleEvent(event.type, &event);
}

}  // namespace events
