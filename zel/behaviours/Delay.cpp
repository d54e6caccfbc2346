/*
 * Keeps an object out of the tree until a timer ends, then gives it to the parent.
 */
#include "zel/behaviours/Delay.h"

#include "zel/behaviours/Finish.h"

namespace zel::behaviours {

Delay::Delay(zel::DisplayObject* held, float duration) : object(held) {
    name = "Delay";
    timer.start(duration, false);
}

Delay::~Delay() {
    // After the handover the tree owns it.
    if (object && !handedOver) destroyTree(object);
}

void Delay::onUpdate() {
    if (!parent || !timer.isElapsed()) return;
    if (object) parent->addChild(object);  // raises "Added" on it
    handedOver = true;
    finish(this, nullptr);
}

}  // namespace zel::behaviours
