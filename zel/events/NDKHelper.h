#pragma once
// The native message bridge: JSON texts queued by a native layer become NDKMessage events named
// after "calling_method_name", dispatched once per frame on the bridge. Main thread only.

#include <deque>
#include <string>

#include "zel/events/EventDispatcher.h"

namespace zel::events {

class NDKHelper : public EventDispatcher {
  public:
    static NDKHelper& instance();

    // The producer side: appends one message text to the queue.
    void postMessage(const std::string& json);
    // Delivers every queued message in arrival order, also those enqueued by listeners meanwhile.
    // A text that does not parse is reported on standard error and dropped, and ends this call:
    // the texts behind it are delivered by the next one. Texts are read with their length, so
    // one may hold NUL bytes.
    void processMessages();
    bool hasPending() const { return !m_queue.empty(); }

  private:
    std::deque<std::string> m_queue;
};

}  // namespace zel::events
