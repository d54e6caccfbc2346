/*
 * Sizes the three shared vertex arrays together, so one particle capacity bounds them all.
 */
#include "zel/particles/ParticleVertices.h"

namespace zel::particles {

ParticleVertices& ParticleVertices::shared() {
    static ParticleVertices arrays;
    return arrays;
}

ParticleVertices::ParticleVertices() { reserve(InitialCapacity); }

void ParticleVertices::reserve(size_t particles) {
    if (particles <= m_capacity) return;
    // With room for 16,384, a request for 40,000 doubles twice, to 65,536.
    size_t capacity = m_capacity == 0 ? InitialCapacity : m_capacity;
    while (capacity < particles) capacity *= 2;

    const size_t vertices = capacity * VerticesPerParticle;
    // Growing can move the arrays, so pointers fetched before reserve() must be fetched again.
    m_positions.resize(vertices * 2);
    m_colors.resize(vertices);
    m_texCoords.resize(vertices * 2);
    static constexpr float V[VerticesPerParticle] = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    // Starts at the old end, as resize keeps the earlier vertices.
    for (size_t i = m_capacity * VerticesPerParticle; i < vertices; ++i) {
        m_texCoords[i * 2 + 1] = V[i % VerticesPerParticle];
    }
    m_capacity = capacity;
}

}  // namespace zel::particles
