#pragma once
// The window's posted-message queue (PostMessage / PeekMessage with PM_REMOVE). The X11 backend
// and the headless runner both feed the frame loop through it; the frame loop takes at most one
// message per frame. Main thread only.

#include <cstddef>
#include <deque>

#include "platform/WinMessages.h"

namespace zel::platform {

class MessageQueue {
  public:
    static MessageQueue& instance();
    void post(const Message& message);
    [[nodiscard]] bool take(Message& out);  // removes the oldest message; false when empty
    size_t size() const { return m_queue.size(); }
    void clear() { m_queue.clear(); }

  private:
    std::deque<Message> m_queue;
};

}  // namespace zel::platform
