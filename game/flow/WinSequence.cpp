/*
 * Runs two timers from one update: one spaces the bursts, the other ends the sequence.
 */
#include "game/flow/WinSequence.h"

#include "game/play/GameEvents.h"
#include "zel/core/Random.h"
#include "zel/events/Event.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace bricks {

WinSequence::WinSequence() {
    name = "WinSequence";
    durationTimer.start(Duration, false);
    burstTimer.start(0.0f, false);
}

void WinSequence::onUpdate() {
    if (burstTimer.isElapsed() && parent) {
        // The y draw comes first.
        const float y = -384.0f + zel::random01() * 768.0f;
        // As arguments of one call the two draws could run in either order. A draw of 0.25 here
        // gives x = -256.
        const float x = -512.0f + zel::random01() * 1024.0f;
        zel::particles::spawnBurst(parent, x, y, Burst);
        burstTimer.start(0.2f + zel::random01() * 0.4f, false);
    }
    if (durationTimer.isElapsed()) {
        durationTimer.stop();  // reported once, whatever happens to the sequence afterwards
        zel::events::Event completed(WinSequenceCompleted);
        completed.target = this;
        dispatchEvent(completed);
        // Kept last: no member is touched once the parent has let go of the sequence.
        if (parent) parent->removeChild(this);
    }
}

}  // namespace bricks
