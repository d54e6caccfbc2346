#pragma once
// A quad in window pixels of one colour (or a texture tinted by it), put into the renderer's
// batch with the data root's simple shaders: what the render tests draw when they need pixels.
// Needs a current GL context and the data root as the working directory.

#include <cstdint>

#include "zel/core/Geometry.h"
#include "zel/render/Material.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"

namespace testsupport {

inline void drawColourQuad(const zel::Rect& r, zel::Color c,
                           zel::BlendMode mode = zel::BlendMode::Normal, uint32_t texture = 0) {
    zel::Material m("assets/shaders/SimpleVertex.vsh", "assets/shaders/SimpleFragment.fsh");
    m.blendMode = mode;
    m.texture = texture;
    const zel::Color::Bytes b = c.toBytes();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    const zel::Vertex v[6] = {
        {x0, y0, 0, 0, b.r, b.g, b.b, b.a}, {x1, y0, 0, 0, b.r, b.g, b.b, b.a},
        {x0, y1, 0, 0, b.r, b.g, b.b, b.a}, {x0, y1, 0, 0, b.r, b.g, b.b, b.a},
        {x1, y0, 0, 0, b.r, b.g, b.b, b.a}, {x1, y1, 0, 0, b.r, b.g, b.b, b.a}};
    zel::Renderer::instance().batch.draw(v, 6, m);
}

}  // namespace testsupport
