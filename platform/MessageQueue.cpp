#include "platform/MessageQueue.h"

namespace zel::platform {

MessageQueue& MessageQueue::instance() {
    // Never destroyed: a message may still be posted while static objects are torn down.
    static MessageQueue* queue = new MessageQueue();
    return *queue;
}

void MessageQueue::post(const Message& message) { m_queue.push_back(message); }

bool MessageQueue::take(Message& out) {
    if (m_queue.empty()) return false;
    out = m_queue.front();
    m_queue.pop_front();
    return true;
}

}  // namespace zel::platform
