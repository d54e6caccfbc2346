// Native-bridge texts: the input split at line feeds into several queued messages, processed in
// one frame, with a listener that reads the parameters of the messages it is sent.

#include <jansson.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/NDKHelper.h"

namespace {

class ParamsReader : public zel::events::EventListener {
  public:
    void handleEvent(const std::string&, zel::events::Event* event) override {
        auto* message = static_cast<zel::events::NDKMessage*>(event);
        if (char* text = json_dumps(message->params, JSON_ENCODE_ANY)) std::free(text);
    }
};

ParamsReader reader;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    for (const char* name : {"a", "show", "callback"})
        zel::events::NDKHelper::instance().addEventListener(name, &reader);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto& bridge = zel::events::NDKHelper::instance();
    size_t start = 0;
    size_t posted = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        bridge.postMessage(text.substr(start, end - start));
        ++posted;
        start = end + 1;
    }
    // A text that does not parse ends its frame, so every frame takes at least one text off the
    // queue: after as many frames as texts, nothing may be left (a stuck text blocks the bridge).
    for (size_t frame = 0; frame < posted && bridge.hasPending(); ++frame) bridge.processMessages();
    if (bridge.hasPending()) std::abort();
    return 0;
}
