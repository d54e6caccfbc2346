#include "zel/particles/Particle.h"

#include <cmath>

#include "zel/core/FrameTime.h"
#include "zel/core/Random.h"

namespace zel::particles {

namespace {
constexpr float DegreesPerRadian = 57.295776f;
constexpr float RadiansPerDegree = 0.017453292f;
}  // namespace

void Particle::update() { advance(zel::FrameTime::current().step); }

void Particle::advance(float dt) {
    if (age > lifetime) return;

    const float k = radialAcceleration * 50.0f;
    rx += vx * k * dt;
    ry += vy * k * dt;
    vx = vx + rx * dt + ax * dt;
    vy = vy + ry * dt + ay * dt;

    // A particle made in code with no lifetime is at the end of its life at once (0 / 0 would
    // spread a NaN into its colour, which becomes bytes).
    const float t = lifetime > 0.0f ? age / lifetime : 1.0f;
    const float s = 1.0f - t;
    if (scaleFrom != scaleTo) scaleX = scaleY = s * scaleFrom + t * scaleTo;
    color.r = colorStart.r * s + colorEnd.r * t;
    color.g = colorStart.g * s + colorEnd.g * t;
    color.b = colorStart.b * s + colorEnd.b * t;
    color.a = colorStart.a * s + colorEnd.a * t;
    age += dt;

    const float stepX = vx * dt, stepY = vy * dt;
    if (orientated) {
        // The signed angle from straight down, (0, 1), to the direction of this step. A zero
        // step keeps the old rotation.
        const float length = std::sqrt(stepX * stepX + stepY * stepY);
        if (length != 0.0f) {
            const float ux = stepX / length, uy = stepY / length;
            const float a = std::acos(uy) * DegreesPerRadian;
            // (0, 1) turned by a: (-sin a, cos a).
            const float turnedX = -std::sin(a * RadiansPerDegree);
            const float turnedY = std::cos(a * RadiansPerDegree);
            const bool matches =
                std::fabs(turnedX - ux) <= 0.01f && std::fabs(turnedY - uy) <= 0.01f;
            rotation = matches ? a : -a;
        }
    } else {
        rotation = (spinFrom * s + spinTo * t) * (-DegreesPerRadian);
    }
    x += stepX;
    y += stepY;
}

AnimatedParticle::AnimatedParticle(int32_t fps, int32_t frameCount, bool firstFrameRandom)
    : fps(fps), frameCount(frameCount), frameDuration(1.0f / static_cast<float>(fps)) {
    if (firstFrameRandom) frame = zel::random15() % frameCount;
}

void AnimatedParticle::update() {
    const float dt = zel::FrameTime::current().step;
    advance(dt);
    frameTimer += dt;
    if (frameTimer > frameDuration) {
        frame += 1;
        frameTimer -= frameDuration;
        if (frame >= frameCount) frame = 0;
    }
}

}  // namespace zel::particles
