#include "zel/events/NDKHelper.h"

#include <jansson.h>

#include <cstdio>

#include "zel/events/Event.h"

namespace zel::events {

NDKHelper& NDKHelper::instance() {
    static NDKHelper helper;
    return helper;
}

void NDKHelper::postMessage(const std::string& json) { m_queue.push_back(json); }

void NDKHelper::processMessages() {
    // Listeners may post more messages (delivered in this same call) or even call back in here,
    // so each text leaves the queue before its event is dispatched.
    while (!m_queue.empty()) {
        const std::string text = std::move(m_queue.front());
        m_queue.pop_front();

        json_error_t error;
        // Parsed with its length: a NUL byte inside the text is part of it (and makes it
        // invalid JSON) instead of ending it early.
        json_t* root = json_loadb(text.data(), text.size(), 0, &error);
        if (!root) {
            // An unparseable text ends this frame's processing; the texts after it wait for the
            // next frame. It is dropped rather than left at the head, where it would block every
            // later message for good.
            std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
            break;
        }
        json_t* name = json_object_get(root, "calling_method_name");
        if (json_is_string(name)) {
            NDKMessage message(json_string_value(name),
                               json_object_get(root, "calling_method_params"));
            dispatchEvent(message);
        }
        json_decref(root);
    }
}

}  // namespace zel::events
