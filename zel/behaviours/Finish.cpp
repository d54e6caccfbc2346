/*
 * Shared last step of the behaviours: the event goes out while the behaviour is still attached, so
 * listeners can reach its parent.
 */
#include "zel/behaviours/Finish.h"

#include "zel/events/Event.h"

namespace zel::behaviours {

void finish(zel::DisplayObject* behaviour, const std::string* completeEvent) {
    if (completeEvent) {
        events::Event complete(*completeEvent);
        complete.target = behaviour;
        behaviour->dispatchEvent(complete);
    }
    if (behaviour->parent) behaviour->parent->removeChild(behaviour);
}

}  // namespace zel::behaviours
