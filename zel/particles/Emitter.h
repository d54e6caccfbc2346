#pragma once
// A display object that gives birth to particles as its definition says, moves them every frame
// and draws them all as textured quads in one draw call. Particles are born around the
// emitter's own position and live, move and are drawn in its parent's space: moving the emitter
// moves where new particles appear, not the ones already alive, and the emitter's own scale,
// rotation and colour do not apply to them. It has no children. Main thread only.
//
//   auto* trail = new
//   particles::Emitter(particles::loadEmitterDefinition("assets/particles/ball_trace"));
//   board->addChild(trail);
//   ... every frame: trail->setPosition(ball.x, ball.y);
//
// The texture named by the definition's file is the shared image of that path; the emitter
// holds one count of its reference count and draws nothing until it is ready. A definition
// without a file draws nothing. More particles than the shared vertex arrays hold make them
// grow, so every live particle is always drawn.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "zel/display/DisplayObject.h"
#include "zel/particles/EmitterDefinition.h"
#include "zel/particles/Particle.h"

namespace zel {
class Image;
}

namespace zel::particles {

class ParticlePusher;

class Emitter : public zel::DisplayObject {
  public:
    explicit Emitter(EmitterDefinition definition);
    ~Emitter() override;
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // Restarts the strategy: an explosive emitter fires again, a timed one emits for another
    // systemLifeTime, a low-paced one draws a new pause, a continuous one clears its fraction.
    void start();
    // Takes another definition (a live reload of its file): the particles alive go, the picture
    // and the strategy are the new definition's, and the emitter starts again.
    void restart(EmitterDefinition definition);

    // Deletes the particles past their lifetime, moves the others (oldest first), then lets the
    // strategy emit.
    void onUpdate() override;
    // One draw call for all particles, dead ones not yet removed included, under the parent's
    // world matrix, with alpha or additive blending (the renderer's blend state is back to
    // normal afterwards). Nothing, and drawnCount unchanged, while the texture is not ready.
    void draw() override;

    // Births one particle at the emitter's position (the strategies call it). It has already
    // lived one frame step when it is first drawn.
    void emit();

    size_t particleCount() const;
    // Live particles one emitter holds at most. A definition asking for more (an emission of
    // millions a second) would otherwise take all memory; births past the bound are skipped,
    // with one log line per emitter.
    static constexpr size_t MaxParticles = size_t(1) << 17;
    // Live particles all emitters together hold at most: many emitters of a hostile document,
    // each within its own bound, would otherwise still take all memory. One log line per
    // emitter that meets it.
    static constexpr size_t MaxParticlesAlive = size_t(1) << 18;
    // Live particles in all emitters now.
    static size_t particlesAlive() { return s_alive; }
    // How many more particles may be born now, in this emitter and in all of them.
    size_t room() const {
        const size_t own = MaxParticles - particleCount();
        const size_t shared = MaxParticlesAlive - s_alive;
        return own < shared ? own : shared;
    }
    // Oldest first; valid until the next update or emit.
    const Particle& particle(size_t index) const;

    // The vertices of every particle, written into the shared arrays (growing them when
    // needed); returns how many particles were written. draw() is this plus the draw call.
    int32_t writeVertices();

    EmitterDefinition definition;
    zel::Image* texture = nullptr;  // shared, not owned; null when the definition has no file
    int32_t drawnCount = 0;         // particles written by the last draw
    int32_t frameWidth = 0;         // pixel size of one particle quad
    int32_t frameHeight = 0;
    std::unique_ptr<ParticlePusher> pusher;  // none for an unknown systemType: no emission

    static constexpr const char* VertexShader = "assets/shaders/Tint.vsh";
    static constexpr const char* FragmentShader = "assets/shaders/Tint.fsh";

  private:
    // The definition, its picture and its strategy, with no particle alive.
    void take(EmitterDefinition definition);

    // [Internal] the particles, oldest first, by value: still ones, or animated ones when the
    // definition is animated (only one of the two is ever used).
    std::vector<Particle> m_still;
    std::vector<AnimatedParticle> m_animated;
    int32_t m_frameCount = 1;  // animation frames in the texture strip
    bool m_reportedFull = false;
    // Main thread only, like every display object.
    static inline size_t s_alive = 0;
};

}  // namespace zel::particles
