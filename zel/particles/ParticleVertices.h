#pragma once
// The vertex arrays every emitter's draw refills: six vertices (two triangles) per particle, as
// three tightly packed client-side arrays: positions (two floats), texture coordinates (two
// floats) and colours (four bytes). Shared by all emitters, used by one draw at a time. They
// start with room for 16,384 particles and grow (doubling) when an emitter has more, so a draw
// never writes past their end. The v coordinates start as 1, 1, 0, 0, 0, 1 for the six vertices
// when room is made; each draw writes positions, texture coordinates (mapped to its picture's
// region of the texture) and colours.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel::particles {

class ParticleVertices {
  public:
    static ParticleVertices& shared();

    static constexpr size_t InitialCapacity = 16384;
    static constexpr int VerticesPerParticle = 6;

    // Makes room for at least this many particles.
    void reserve(size_t particles);
    size_t capacity() const { return m_capacity; }

    float* positions() { return m_positions.data(); }  // x, y per vertex
    float* texCoords() { return m_texCoords.data(); }  // u, v per vertex
    uint32_t* colors() { return m_colors.data(); }     // R, G, B, A bytes per vertex

  private:
    ParticleVertices();

    size_t m_capacity = 0;
    std::vector<float> m_positions;
    std::vector<float> m_texCoords;
    std::vector<uint32_t> m_colors;
};

}  // namespace zel::particles
