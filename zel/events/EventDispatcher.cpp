#include "zel/events/EventDispatcher.h"

#include <algorithm>

#include "zel/events/Event.h"
#include "zel/events/EventListener.h"

namespace zel::events {

void EventDispatcher::addEventListener(const std::string& type, EventListener* listener) {
    if (!m_listeners) m_listeners = std::make_unique<Table>();
    (*m_listeners)[type].push_back(listener);
}

void EventDispatcher::removeEventListener(const std::string& type, EventListener* listener) {
    if (!m_listeners) return;
    auto found = m_listeners->find(type);
    if (found == m_listeners->end()) return;
    std::vector<EventListener*>& list = found->second;
    auto it = std::find(list.begin(), list.end(), listener);
    if (it == list.end()) return;
    list.erase(it);
    if (list.empty()) m_listeners->erase(found);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return m_listeners && m_listeners->find(type) != m_listeners->end();
}

size_t EventDispatcher::listenerCount(const std::string& type) const {
    if (!m_listeners) return 0;
    auto found = m_listeners->find(type);
    return found == m_listeners->end() ? 0 : found->second.size();
}

void EventDispatcher::dispatchEvent(Event& event) {
    if (!m_listeners) return;
    auto found = m_listeners->find(event.type);
    if (found == m_listeners->end()) return;
    // Listeners may add or remove registrations (even on this type) or dispatch again while
    // being called, so the loop runs over a copy taken before the first call.
    const std::vector<EventListener*> snapshot = found->second;
    for (EventListener* listener : snapshot) listener->handleEvent(event.type, &event);
}

}  // namespace zel::events
