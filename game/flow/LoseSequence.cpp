/*
 * Shows the closing text, bobbing and fading in, until a timer runs out; then it tells its
 * listeners and leaves the tree. The total is an optional second line added on top of the plain
 * form.
 */
#include "game/flow/LoseSequence.h"

#include <cmath>

#include "game/play/Game.h"
#include "game/play/GameEvents.h"
#include "zel/behaviours/AlphaFromTo.h"
#include "zel/core/FrameTime.h"
#include "zel/display/TextField.h"
#include "zel/events/Event.h"

namespace bricks {

LoseSequence::LoseSequence() {
    name = "LoseSequence";
    durationTimer.start(Duration, false);

    text = new zel::TextField(Font, 36.0f, 0.0f);
    text->name = "text";
    text->text = Text;
    text->width = 500.0f;
    text->alignment = 1;  // centred in its 500 pixels, so centred on the sequence's origin
    text->setPosition(-250.0f, 0.0f);
    addChild(text);
    addChild(new zel::behaviours::AlphaFromTo(0.0f, 1.0f, 1.0f));
}

LoseSequence::LoseSequence(int32_t gameTotal) : LoseSequence() {
    total = new zel::TextField(Font, TotalSize, 0.0f);
    total->name = "total";
    total->text = totalText(gameTotal);
    total->width = 500.0f;
    total->alignment = 1;
    total->setPosition(-250.0f, TotalY);
    // The fade-in sets the sequence's own alpha, so it takes this line along.
    addChild(total);
}

void LoseSequence::onUpdate() {
    // Sets y outright, so a y position given from outside is lost at the next update. The swing is
    // 20 units either way, about 1.6 seconds a cycle.
    setY(std::sin(4.0f * zel::FrameTime::current().gameTime) * 20.0f);
    if (durationTimer.isElapsed()) {
        // Stopped before the event goes out, so the end is announced once even if the sequence
        // stays in the tree.
        durationTimer.stop();
        zel::events::Event completed(LoseSequenceCompleted);
        completed.target = this;
        dispatchEvent(completed);
        if (parent) parent->removeChild(this);
    }
}

}  // namespace bricks
