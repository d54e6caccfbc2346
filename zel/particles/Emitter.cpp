#include "zel/particles/Emitter.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "zel/core/Assert.h"
#include "zel/core/Log.h"
#include "zel/core/Random.h"
#include "zel/core/Screen.h"
#include "zel/particles/ParticlePusher.h"
#include "zel/particles/ParticleVertices.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"

namespace zel::particles {

namespace {

constexpr float RadiansPerDegree = 0.017453292f;
constexpr float TwoPi = 6.2831855f;

std::unique_ptr<ParticlePusher> makePusher(int32_t systemType, Emitter* emitter) {
    switch (systemType) {
        case 0:
            return std::make_unique<ContinuousParticlePusher>(emitter);
        case 1:
            return std::make_unique<TimedParticlePusher>(emitter);
        case 2:
            return std::make_unique<ExplosiveParticlePusher>(emitter);
        case 3:
            return std::make_unique<LowPacedParticlePusher>(emitter);
        default:
            return nullptr;  // stored as read; such an emitter never emits
    }
}

// Removes the particles past their lifetime and updates the others, keeping the order, in one
// pass. The calls name the concrete update, so they need no virtual dispatch.
template <typename P>
size_t updateParticles(std::vector<P>& particles) {
    const size_t count = particles.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        P& p = particles[i];
        if (p.age > p.lifetime) continue;
        p.P::update();
        if (kept != i) particles[kept] = p;
        ++kept;
    }
    particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(kept), particles.end());
    return count - kept;
}

}  // namespace

Emitter::Emitter(EmitterDefinition def) {
    name = "Emitter";
    // The particles carry their own colours: the emitter's world alpha does not hide them.
    m_drawsWhenTransparent = true;
    m_flushesBeforeDraw = true;  // draws its particles itself, above what the batch holds
    take(std::move(def));
}

void Emitter::take(EmitterDefinition def) {
    if (texture) texture->release();
    texture = nullptr;
    definition = std::move(def);
    frameWidth = frameHeight = 0;
    m_frameCount = 1;
    s_alive -= m_still.size() + m_animated.size();  // the particles of every emitter together
    m_still.clear();
    m_animated.clear();
    if (!definition.file.empty()) {
        texture = zel::getImage(definition.file, GL_CLAMP_TO_EDGE);
        texture->retain();
        frameHeight = texture->height;
        frameWidth = definition.animated ? texture->height : texture->width;
        // A strip needs a height to count its frames; a picture that is taller than wide, or
        // has no size (unreadable), is one frame.
        if (definition.animated && texture->height > 0 && texture->width >= texture->height) {
            m_frameCount = texture->width / texture->height;
        }
    }
    pusher = makePusher(definition.systemType, this);
    if (pusher) pusher->reset();
}

void Emitter::restart(EmitterDefinition def) {
    take(std::move(def));
    drawnCount = 0;
}

Emitter::~Emitter() {
    s_alive -= m_still.size() + m_animated.size();
    if (texture) texture->release();
}

void Emitter::start() {
    if (pusher) pusher->reset();
}

void Emitter::onUpdate() {
    s_alive -= definition.animated ? updateParticles(m_animated) : updateParticles(m_still);
    if (pusher) pusher->update();
}

size_t Emitter::particleCount() const {
    return definition.animated ? m_animated.size() : m_still.size();
}

const Particle& Emitter::particle(size_t index) const {
    ZEL_ASSERT(index < particleCount(), "particle index past the emitter's particles");
    if (definition.animated) return m_animated[index];
    return m_still[index];
}

void Emitter::emit() {
    if (room() == 0) {
        if (!m_reportedFull) {
            if (particleCount() >= MaxParticles) {
                zel::Log::print("Emitter: %zu particles live, no more are born", MaxParticles);
            } else {
                zel::Log::print("Emitter: %zu particles live in all emitters, no more are born",
                                MaxParticlesAlive);
            }
            m_reportedFull = true;
        }
        return;
    }
    ++s_alive;
    const EmitterDefinition& d = definition;
    // The draws from the random source happen in a fixed order, so a run repeats itself.
    Particle* p;
    if (d.animated) {
        m_animated.emplace_back(d.fps, m_frameCount, d.firstFrameRandom);
        p = &m_animated.back();
    } else {
        m_still.emplace_back();
        p = &m_still.back();
    }

    const float g = d.gravityMin + zel::random01() * (d.gravityMax - d.gravityMin);
    p->ax = d.gravityDirX * g;
    p->ay = d.gravityDirY * g;

    const float angle = -d.spread / 2.0f + zel::random01() * d.spread;
    const float speed = d.velocityMin + zel::random01() * (d.velocityMax - d.velocityMin);
    const float dx = d.velocityNormDirX * speed, dy = d.velocityNormDirY * speed;
    const float radians = angle * RadiansPerDegree;
    const float c = std::cos(radians), s = std::sin(radians);
    p->vx = dx * c - dy * s;
    p->vy = dy * c + dx * s;

    p->radialAcceleration = d.radialAccelerationMin +
                            zel::random01() * (d.radialAccelerationMax - d.radialAccelerationMin);
    p->lifetime =
        d.particleLifeTimeMin + zel::random01() * (d.particleLifeTimeMax - d.particleLifeTimeMin);
    if (!(p->lifetime >= MinParticleLifeTime)) p->lifetime = MinParticleLifeTime;  // NaN too

    // Both ends move toward each other by the same random share of the range.
    p->scaleX = p->scaleY = d.scaleStart;
    const float share = zel::random01();
    if (d.scaleStart >= d.scaleEnd) {
        const float j = (d.scaleStart - d.scaleEnd) * d.scaleVar * share;
        p->scaleFrom = d.scaleStart - j;
        p->scaleTo = d.scaleEnd + j;
    } else {
        const float j = (d.scaleEnd - d.scaleStart) * d.scaleVar * share;
        p->scaleFrom = d.scaleStart + j;
        p->scaleTo = d.scaleEnd - j;
    }

    p->colorStart = d.colorStart;
    p->colorEnd = d.colorEnd;
    p->orientated = d.orientated;
    if (!d.orientated) {
        p->spinFrom = d.spinVar * zel::random01() - d.spinVar * 0.5f + d.spinStart;
        p->spinTo = d.spinVar * zel::random01() - d.spinVar * 0.5f + d.spinEnd;
    }

    const float w = d.spawnAreaWidth, h = d.spawnAreaHeight;
    if (d.spawnType == 0) {
        p->x = x;
        p->y = y;
    } else if (d.spawnType == 1) {
        // A point on the line from the centre to the ellipse's edge, at a uniform fraction.
        float k = 0.0f, l = 0.0f;
        if (w > h) {
            const float theta = zel::random01() * TwoPi;
            k = std::cos(theta) * w / 2.0f;
            l = std::sin(theta) * w / 2.0f * h / w;
        } else if (h > 0.0f) {
            const float theta = zel::random01() * TwoPi;
            k = std::cos(theta) * h / 2.0f * w / h;
            l = std::sin(theta) * h / 2.0f;
        }
        const float fraction = zel::random01();
        p->x = x + fraction * k;
        p->y = y + fraction * l;
    } else {
        const float rx = zel::random01();
        const float ry = zel::random01();
        p->x = x + rx * w - w / 2.0f;
        p->y = y + ry * h - h / 2.0f;
    }

    // Already one step old when first drawn.
    if (d.animated) {
        m_animated.back().AnimatedParticle::update();
    } else {
        m_still.back().Particle::update();
    }
}

namespace {

// The quads of a run of particles under the parent's world matrix m (column-major; only its 2D
// affine part is used), into the shared arrays from particle 0. Returns the count.
template <typename P>
int32_t writeQuads(const std::vector<P>& particles, const float* m, int32_t frameWidth,
                   int32_t frameHeight, int32_t frameCount, const zel::Image::Region& region,
                   float* pos, float* uv, uint32_t* col) {
    const float hw = static_cast<float>(frameWidth / 2);  // an odd size loses one pixel
    const float hh = static_cast<float>(frameHeight / 2);
    const float m0 = m[0], m1 = m[1], m4 = m[4], m5 = m[5], m12 = m[12], m13 = m[13];
    constexpr bool Animated = std::is_same_v<P, AnimatedParticle>;
    const float frameShare = 1.0f / static_cast<float>(frameCount);
    // The picture's region of its texture (all of it, or its place in the atlas): v runs from
    // the region's bottom (1) to its top (0).
    const float vTop = region.v0, vBottom = region.v0 + region.dv;
    int32_t written = 0;
    for (const P& p : particles) {
        // The local matrix: scale, then rotation, then the particle's position.
        float c = 1.0f, s = 0.0f;
        if (p.rotation != 0.0f) {
            const float rho = p.rotation * (3.14159265f / 180.0f);
            c = std::cos(rho);
            s = std::sin(rho);
        }
        const float l00 = p.scaleX * c, l01 = p.scaleX * s;   // column 0
        const float l10 = -p.scaleY * s, l11 = p.scaleY * c;  // column 1
        // M = M0 x L: its columns and translation.
        const float ax = (m0 * l00 + m4 * l01) * hw, ay = (m1 * l00 + m5 * l01) * hw;
        const float bx = (m0 * l10 + m4 * l11) * hh, by = (m1 * l10 + m5 * l11) * hh;
        const float tx = m0 * p.x + m4 * p.y + m12, ty = m1 * p.x + m5 * p.y + m13;
        // Corners (-hw, +hh), (+hw, +hh), (+hw, -hh), (-hw, -hh).
        const float x0 = tx - ax + bx, y0 = ty - ay + by;
        const float x1 = tx + ax + bx, y1 = ty + ay + by;
        const float x2 = tx + ax - bx, y2 = ty + ay - by;
        const float x3 = tx - ax - bx, y3 = ty - ay - by;
        pos[0] = x0;
        pos[1] = y0;
        pos[2] = x1;
        pos[3] = y1;
        pos[4] = x2;
        pos[5] = y2;
        pos[6] = x2;
        pos[7] = y2;
        pos[8] = x3;
        pos[9] = y3;
        pos[10] = x0;
        pos[11] = y0;
        float u0 = 0.0f, u1 = 1.0f;
        if constexpr (Animated) {
            u0 = static_cast<float>(p.frame) / static_cast<float>(frameCount);
            u1 = u0 + frameShare;
        }
        u0 = region.u0 + u0 * region.du;
        u1 = region.u0 + u1 * region.du;
        uv[0] = u0;
        uv[2] = u1;
        uv[4] = u1;
        uv[6] = u1;
        uv[8] = u0;
        uv[10] = u0;
        uv[1] = vBottom;
        uv[3] = vBottom;
        uv[5] = vTop;
        uv[7] = vTop;
        uv[9] = vTop;
        uv[11] = vBottom;
        const uint32_t packed = p.color.toPacked();
        for (int v = 0; v < 6; ++v) col[v] = packed;
        pos += 12;
        uv += 12;
        col += 6;
        ++written;
    }
    return written;
}

// Whether the vertices' bounds meet the window (strictly, as bitmaps are culled): particles
// that all lie outside it (a screen scaled up past the window's edges, say) draw no pixel.
bool anyInsideWindow(const float* positions, int32_t vertexCount) {
    if (vertexCount < 1) return false;
    float minX = positions[0], maxX = positions[0], minY = positions[1], maxY = positions[1];
    for (int32_t i = 1; i < vertexCount; ++i) {
        const float x = positions[2 * i], y = positions[2 * i + 1];
        minX = x < minX ? x : minX;
        maxX = x > maxX ? x : maxX;
        minY = y < minY ? y : minY;
        maxY = y > maxY ? y : maxY;
    }
    return minX < static_cast<float>(zel::Screen::current().realWidth) && maxX > 0.0f &&
           minY < static_cast<float>(zel::Screen::current().realHeight) && maxY > 0.0f;
}

}  // namespace

int32_t Emitter::writeVertices() {
    ParticleVertices& arrays = ParticleVertices::shared();
    arrays.reserve(particleCount());
    static const zel::Mat4 identity = zel::Mat4::identity();
    const float* m = parent ? parent->worldMatrix.m : identity.m;
    static const zel::Image::Region whole;
    const zel::Image::Region& region = texture ? texture->region : whole;
    if (definition.animated) {
        drawnCount = writeQuads(m_animated, m, frameWidth, frameHeight, m_frameCount, region,
                                arrays.positions(), arrays.texCoords(), arrays.colors());
    } else {
        drawnCount = writeQuads(m_still, m, frameWidth, frameHeight, 1, region, arrays.positions(),
                                arrays.texCoords(), arrays.colors());
    }
    return drawnCount;
}

void Emitter::draw() {
    // An image that holds no texture (a file that did not decode) is not drawn either.
    if (!texture || !texture->isReady() || texture->texture == 0) return;
    if (writeVertices() < 1) return;

    ParticleVertices& arrays = ParticleVertices::shared();
    if (!anyInsideWindow(arrays.positions(), drawnCount * ParticleVertices::VerticesPerParticle)) {
        return;
    }
    zel::Renderer& renderer = zel::Renderer::instance();
    // Interned once: the renderer finds the program by the paths' addresses.
    static const zel::InternedString vertexPath(VertexShader), fragmentPath(FragmentShader);
    renderer.useProgram(vertexPath, fragmentPath);
    renderer.bindTexture(texture->texture);
    renderer.setBlendFunc(GL_SRC_ALPHA, definition.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    renderer.setColorArray(arrays.colors(), 4, 0);
    renderer.setTexCoordArray(arrays.texCoords(), 2, 0);
    renderer.setPositionArray(arrays.positions(), 2, 0);
    renderer.drawArrays(GL_TRIANGLES, 0, drawnCount * ParticleVertices::VerticesPerParticle);
    renderer.setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace zel::particles
