#include "zel/particles/ParticlePusher.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zel/core/FrameTime.h"
#include "zel/core/Random.h"
#include "zel/particles/Emitter.h"

namespace zel::particles {

namespace {

// Adds this frame's share and emits its whole part, keeping the fraction.
void accumulate(float& accumulator, Emitter& emitter) {
    accumulator += static_cast<float>(emitter.definition.emission) * zel::FrameTime::current().step;
    if (!(accumulator >= 1.0f)) return;
    // The whole part at once: taking 1 away at a time never ends once the sum is so large
    // (2^24 and more) that subtracting 1 leaves it unchanged.
    const float whole = std::floor(accumulator);
    accumulator -= whole;
    // Births past the emitter's bound are dropped here rather than tried one by one.
    // (compared as floats first: a sum beyond the integer range has no integer value)
    const float room = static_cast<float>(emitter.room());
    const auto count = static_cast<uint64_t>(whole < room ? whole : room);
    for (uint64_t i = 0; i < count; ++i) emitter.emit();
    if (whole > room) emitter.emit();  // a birth past the bound: the emitter says so, once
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
    const int64_t count = std::min<int64_t>(emitter->definition.emission, int64_t(emitter->room()));
    for (int64_t i = 0; i < count; ++i) emitter->emit();
    if (count < emitter->definition.emission) emitter->emit();  // past the bound: said once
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

}  // namespace zel::particles
