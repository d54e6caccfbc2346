#include "game/meta/WindowMessages.h"

#include "zel/events/EventDispatcher.h"

namespace {

events::EventDispatcher* g_hub = nullptr;

}  // namespace

events::EventDispatcher& windowMessages() {
    static events::EventDispatcher standIn;
    return g_hub ? *g_hub : standIn;
}

void setWindowMessages(events::EventDispatcher* hub) { g_hub = hub; }
