#include "game/meta/WindowMessages.h"

#include "zel/events/EventDispatcher.h"

namespace bricks {

namespace {

zel::events::EventDispatcher* g_hub = nullptr;

}  // namespace

zel::events::EventDispatcher& windowMessages() {
    static zel::events::EventDispatcher standIn;
    return g_hub ? *g_hub : standIn;
}

void setWindowMessages(zel::events::EventDispatcher* hub) { g_hub = hub; }

}  // namespace bricks
