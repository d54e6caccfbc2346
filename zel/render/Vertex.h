#pragma once

#include <cstdint>

namespace zel {

// The batch's interleaved vertex: 20 bytes, no gaps. Colour bytes come from Color::toBytes.
struct Vertex {
    float x, y;          // window pixels       -> "Position" (0)
    float u, v;          // texture coordinates -> "TexCoordinate" (1)
    uint8_t r, g, b, a;  // normalised         -> "SourceColor" (2)
};
static_assert(sizeof(Vertex) == 20, "Vertex must be 20 bytes");

}  // namespace zel
