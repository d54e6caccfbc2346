#include "zel/display/Bitmap.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "zel/core/Screen.h"
#include "zel/display/WorldMatrix.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"
#include "zel/resources/Image.h"

namespace zel {

namespace {

// Two floats handled as one value (a corner, a pair of texture coordinates) and four (a colour):
// each lane is computed as the scalar expression would be, the same operations in the same order.
using Pair = float __attribute__((vector_size(8)));
using Four = float __attribute__((vector_size(16)));

// The shader pair every bitmap starts with, interned once.
const InternedString& tintVertexShader() {
    static const InternedString path(Bitmap::TintVertexShader);
    return path;
}

const InternedString& tintFragmentShader() {
    static const InternedString path(Bitmap::TintFragmentShader);
    return path;
}

// The renderer's batch, looked up once.
RenderTarget& batch() {
    static RenderTarget& target = Renderer::instance().batch;
    return target;
}

// Color::toBytes as the four bytes r, g, b, a in memory order, in one value: each component times
// 255 truncated toward zero, the low byte of that integer kept (out-of-range components give the
// bytes toBytes gives here).
inline uint32_t colourBytes(const Color& colour) {
#if defined(__SSE2__)  // little-endian: the first lane's byte lands first in memory
    Four c;
    std::memcpy(&c, &colour, sizeof c);
    const __m128i whole = _mm_cvttps_epi32(c * 255.0f);
    const __m128i low = _mm_and_si128(whole, _mm_set1_epi32(0xFF));
    const __m128i words = _mm_packs_epi32(low, low);  // 0..255 survive both packs unchanged
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    const Color::Bytes bytes = colour.toBytes();
    uint32_t value;
    std::memcpy(&value, &bytes, sizeof value);
    return value;
#endif
}

// One vertex: position, texture coordinates, the colour bytes.
inline void put(Vertex* v, Pair position, Pair uv, uint32_t colour) {
    std::memcpy(&v->x, &position, sizeof position);
    std::memcpy(&v->u, &uv, sizeof uv);
    std::memcpy(&v->r, &colour, sizeof colour);
}

}  // namespace

Bitmap::Bitmap(const std::string& path) : image(getImage(path, GL_CLAMP_TO_EDGE)) { init(); }

Bitmap::Bitmap(Image* image) : image(image) { init(); }

void Bitmap::init() {
    m_flushesBeforeDraw = false;  // flushBatch does nothing: a run of bitmaps shares a batch
    image->retain();
    material.vertexShader = tintVertexShader();
    material.fragmentShader = tintFragmentShader();
    material.texture = image->texture;
    width = static_cast<float>(image->width);
    height = static_cast<float>(image->height);
}

Bitmap::~Bitmap() { image->release(); }

void Bitmap::draw() {
    // An image without a texture (unsupported file type) would sample as opaque black.
    const Image* const img = image;
    if (!img->isReady() || img->texture == 0) return;

    const uint32_t texture = img->texture;
    Material& drawn = currentMaterial ? *currentMaterial : material;
    // Written only when it changes: a store would dirty the line on every frame.
    if (material.texture != texture) material.texture = texture;
    if (drawn.texture != texture) drawn.texture = texture;
    // The common case inline: the corners below then come from the values just computed.
    if (!detail::composeUnskewed(*this)) updateWorldMatrix();

    // The corners through the world matrix (z = 0): x' = m0 x + m4 y + m12, y' = m1 x + m5 y + m13,
    // x and y of each corner in one pair. Computed twice, for the cull test and again for the
    // vertices once the batch has made room: recomputing costs less than keeping them across the
    // (rare) flush that making room may call.
    struct Corners {
        Pair tl, tr, bl, br;
    };
    auto corners = [this] {
        const float* m = worldMatrix.m;
        const Pair along = Pair{m[0], m[1]} * width;  // the local x edge
        const Pair down = Pair{m[4], m[5]} * height;  // the local y edge
        const Pair tl = Pair{m[12], m[13]};
        const Pair tr = tl + along;
        return Corners{tl, tr, tl + down, tr + down};
    };

    {
        // Rect::intersects of the corners' bounds and the window, spelt out on this hot path:
        // strict, so a quad that only shares an edge with the window is dropped. (b < a ? b : a
        // is std::min's choice, lane by lane.)
        const Corners c = corners();
        auto lower = [](Pair a, Pair b) { return b < a ? b : a; };
        auto higher = [](Pair a, Pair b) { return a < b ? b : a; };
        const Pair least = lower(lower(c.tl, c.tr), lower(c.bl, c.br));
        const Pair most = higher(higher(c.tl, c.tr), higher(c.bl, c.br));
        const Pair window = {static_cast<float>(Screen::current().realWidth),
                             static_cast<float>(Screen::current().realHeight)};
        const auto inside = (least < window) & (Pair{0.0f, 0.0f} < most);
        if (!(inside[0] && inside[1])) return;
    }

    // Written straight into the batch: bottom-left, bottom-right, top-right; bottom-left,
    // top-right, top-left.
    Vertex* v = batch().appendTriangles(2, drawn);
    const Corners c = corners();
    const uint32_t colour = colourBytes(worldColor);
    // Texture coordinates of top-left and bottom-right, the same both ways; bottom-left and
    // top-right trade places when the region is stored turned (then along local x the texture
    // runs uvy0 -> uvy1, down local y uvx0 -> uvx1).
    Pair tlUv = {uvx0, uvy0};
    Pair brUv = {uvx1, uvy1};
    Pair blUv = {uvx0, uvy1};
    Pair trUv = {uvx1, uvy0};
    if (img->packed()) {
        // A picture of the atlas: its coordinates mapped to its place in the page.
        const Pair origin = {img->region.u0, img->region.v0};
        const Pair span = {img->region.du, img->region.dv};
        tlUv = origin + tlUv * span;
        brUv = origin + brUv * span;
        blUv = origin + blUv * span;
        trUv = origin + trUv * span;
    }
    if (!(uvx1 > uvx0)) {
        const Pair t = blUv;
        blUv = trUv;
        trUv = t;
    }
    put(v + 0, c.bl, blUv, colour);
    put(v + 1, c.br, brUv, colour);
    put(v + 2, c.tr, trUv, colour);
    put(v + 3, c.bl, blUv, colour);
    put(v + 4, c.tr, trUv, colour);
    put(v + 5, c.tl, tlUv, colour);
}

}  // namespace zel
