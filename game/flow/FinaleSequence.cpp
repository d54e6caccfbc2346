/*
 * Runs on two timers: one spaces out the fireworks, the other ends the sequence. The bursts are
 * added to the parent rather than to the sequence, so they neither fade in with it nor vanish when
 * it is removed.
 */
#include "game/flow/FinaleSequence.h"

#include <cmath>
#include <string>

#include "game/play/GameEvents.h"
#include "zel/behaviours/AlphaFromTo.h"
#include "zel/content/Localization.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Random.h"
#include "zel/display/TextField.h"
#include "zel/events/Event.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace bricks {

namespace {

constexpr float TextWidth = 900.0f;

zel::TextField* centredText(const std::string& text, float size, float y) {
    auto* field = new zel::TextField(FinaleSequence::Font, size, 0.0f);
    field->text = text;
    field->width = TextWidth;
    field->alignment = 1;
    field->setPosition(-TextWidth * 0.5f, y);
    return field;
}

}  // namespace

FinaleSequence::FinaleSequence(int32_t finalScore) {
    name = "FinaleSequence";
    durationTimer.start(Duration, false);
    burstTimer.start(0.0f, false);
    title = centredText(zel::localize("TID_FINALE"), 48.0f, -60.0f);
    title->color = {1.0f, 0.85f, 0.3f, 1.0f};
    addChild(title);
    score = centredText(zel::localize("TID_FINAL_SCORE", std::to_string(finalScore)), 32.0f, 20.0f);
    addChild(score);
    addChild(new zel::behaviours::AlphaFromTo(0.0f, 1.0f, 1.0f));
}

void FinaleSequence::onUpdate() {
    // The title breathes a little while the fireworks go off.
    const float pulse = 1.0f + 0.04f * std::sin(5.0f * zel::FrameTime::current().gameTime);
    title->setScale(pulse);
    // The text scales from its left edge, so that edge moves out in step to keep the title
    // centred: at pulse 1.04 it is 936 wide and starts at -468.
    title->setX(-TextWidth * 0.5f * pulse);
    if (burstTimer.isElapsed() && parent) {
        for (int32_t i = 0; i < BurstsAtOnce; ++i) {
            // The ranges cover a 1024 by 768 stage around the parent's origin, so the parent has
            // to sit at the stage centre.
            const float y = -384.0f + zel::random01() * 768.0f;
            const float x = -512.0f + zel::random01() * 1024.0f;
            zel::particles::spawnBurst(parent, x, y, Burst);
        }
        // The next wait is random, from 0.1 up to 0.3 seconds.
        burstTimer.start(0.1f + zel::random01() * 0.2f, false);
    }
    if (durationTimer.isElapsed()) {
        durationTimer.stop();
        zel::events::Event completed(WinSequenceCompleted);
        completed.target = this;
        dispatchEvent(completed);
        // The parent is read again because a listener may have detached the sequence meanwhile.
        // Removal stays last, so nothing touches the sequence after it.
        if (parent) parent->removeChild(this);
    }
}

}  // namespace bricks
