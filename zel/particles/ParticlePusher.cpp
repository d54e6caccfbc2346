#include "zel/particles/ParticlePusher.h"

#include "zel/core/FrameTime.h"
#include "zel/core/Random.h"
#include "zel/particles/Emitter.h"

namespace particles {

namespace {

// Adds this frame's share and emits its whole part, keeping the fraction.
void accumulate(float& accumulator, Emitter& emitter) {
    accumulator += static_cast<float>(emitter.definition.emission) * zel::FrameTime::step;
    while (accumulator >= 1.0f) {
        emitter.emit();
        accumulator -= 1.0f;
    }
}

}  // namespace

void ContinuousParticlePusher::update() { accumulate(accumulator, *emitter); }

void TimedParticlePusher::update() {
    if (lifeTimer.isElapsed()) return;
    accumulate(accumulator, *emitter);
}

void TimedParticlePusher::reset() {
    accumulator = 0.0f;
    lifeTimer.start(emitter->definition.systemLifeTime, false);
}

void ExplosiveParticlePusher::update() {
    if (fired) return;
    for (int32_t i = 0; i < emitter->definition.emission; ++i) emitter->emit();
    fired = true;
}

void LowPacedParticlePusher::update() {
    if (!pauseTimer.isElapsed()) return;
    emitter->emit();
    reset();
}

void LowPacedParticlePusher::reset() {
    const float low = static_cast<float>(emitter->definition.lowPaceEmissionMin);
    const float high = static_cast<float>(emitter->definition.lowPaceEmissionMax);
    pauseTimer.start(zel::random01() * (high - low) + low, false);
}

}  // namespace particles
