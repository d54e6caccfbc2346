#pragma once
// One particle of an emitter: a point that moves under its velocity, gravity and radial
// acceleration and blends its scale, colour and spin from birth to death over its lifetime.
// Plain values, owned by value by its emitter; update() advances it by the frame step
// (zel::FrameTime's step). Positions are in the emitter's parent's pixels, velocities in pixels
// per second.

#include <cstdint>

#include "zel/core/Geometry.h"

namespace zel::particles {

class Particle {
  public:
    virtual ~Particle() = default;
    // One frame: nothing once age > lifetime; otherwise velocity, scale, colour, age, rotation
    // and position, in that order (the blends use the life fraction before this step).
    virtual void update();

    float ax = 0.0f, ay = 0.0f;       // gravity acceleration
    float vx = 0.0f, vy = 0.0f;       // velocity
    float radialAcceleration = 0.0f;  // factor of the acceleration along the velocity
    float rx = 0.0f, ry = 0.0f;       // velocity gained so far from the radial acceleration
    float scaleFrom = 1.0f, scaleTo = 1.0f;
    zel::Color colorStart, colorEnd;       // opaque white
    float spinFrom = 0.0f, spinTo = 0.0f;  // radians
    float age = 0.0f;                      // seconds lived
    float lifetime = 1.0f;                 // seconds
    bool orientated = false;               // turned to its direction of motion instead of spun
    float x = 0.0f, y = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float rotation = 0.0f;  // degrees
    zel::Color color;

  protected:
    void advance(float dt);
};

// A particle whose texture is a strip of square frames, played at fps from birth; the animation
// runs on after its death until its emitter removes it. At most one frame advances per update.
class AnimatedParticle final : public Particle {
  public:
    // frameCount must be at least 1. With firstFrameRandom the first frame is drawn from the
    // process-wide random source; otherwise it is 0.
    AnimatedParticle(int32_t fps, int32_t frameCount, bool firstFrameRandom);
    void update() override;

    int32_t fps;
    int32_t frame = 0;
    int32_t frameCount;
    float frameTimer = 0.0f;  // seconds into the current frame
    float frameDuration;      // 1 / fps
};

}  // namespace zel::particles
