#pragma once
// The emission strategies: when an emitter's particles are born. The emitter owns its pusher,
// calls update() once per frame after moving its particles, and reset() at construction and on
// every Emitter::start. Rates and times come from the emitter's definition, read at each use.

#include "zel/core/Timer.h"

namespace zel::particles {

class Emitter;

class ParticlePusher {
  public:
    virtual ~ParticlePusher() = default;
    virtual void update() = 0;
    virtual void reset() = 0;
};

// emission particles per second, the fractions carried from frame to frame.
class ContinuousParticlePusher final : public ParticlePusher {
  public:
    explicit ContinuousParticlePusher(Emitter* emitter) : emitter(emitter) {}
    void update() override;
    void reset() override { accumulator = 0.0f; }

    float accumulator = 0.0f;
    Emitter* emitter;
};

// As continuous, for systemLifeTime seconds after the last reset; then nothing.
class TimedParticlePusher final : public ParticlePusher {
  public:
    explicit TimedParticlePusher(Emitter* emitter) : emitter(emitter) {}
    void update() override;
    void reset() override;

    float accumulator = 0.0f;
    Emitter* emitter;
    zel::Timer lifeTimer;
};

// emission particles at once in the first update after a reset; then nothing.
class ExplosiveParticlePusher final : public ParticlePusher {
  public:
    explicit ExplosiveParticlePusher(Emitter* emitter) : emitter(emitter) {}
    void update() override;
    void reset() override { fired = false; }

    bool fired = false;
    Emitter* emitter;
};

// One particle after each pause, a pause lasting a random time between lowPaceEmissionMin and
// lowPaceEmissionMax seconds. Nothing before the first reset.
class LowPacedParticlePusher final : public ParticlePusher {
  public:
    explicit LowPacedParticlePusher(Emitter* emitter) : emitter(emitter) {}
    void update() override;
    void reset() override;

    Emitter* emitter;
    zel::Timer pauseTimer;
};

}  // namespace zel::particles
