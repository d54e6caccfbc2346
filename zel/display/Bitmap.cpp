#include "zel/display/Bitmap.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "zel/core/Screen.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"
#include "zel/resources/Image.h"

namespace zel {

namespace {

// std::min and std::max of two values, by value so the corners stay in registers.
inline float lower(float a, float b) { return b < a ? b : a; }
inline float higher(float a, float b) { return a < b ? b : a; }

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
    updateWorldMatrix();

    // The corners through the world matrix (z = 0): x' = m0 x + m4 y + m12, y' = m1 x + m5 y + m13.
    const float* m = worldMatrix.m;
    const float wx = m[0] * width, wy = m[1] * width;    // the local x edge
    const float hx = m[4] * height, hy = m[5] * height;  // the local y edge
    const float tlx = m[12], tly = m[13];
    const float trx = tlx + wx, try_ = tly + wy;
    const float blx = tlx + hx, bly = tly + hy;
    const float brx = trx + hx, bry = try_ + hy;

    const float minX = lower(lower(tlx, trx), lower(blx, brx));
    const float maxX = higher(higher(tlx, trx), higher(blx, brx));
    const float minY = lower(lower(tly, try_), lower(bly, bry));
    const float maxY = higher(higher(tly, try_), higher(bly, bry));
    // Rect::intersects of the corners' bounds and the window, spelt out on this hot path:
    // strict, so a quad that only shares an edge with the window is dropped.
    const float windowWidth = static_cast<float>(Screen::realWidth);
    const float windowHeight = static_cast<float>(Screen::realHeight);
    if (!(minX < windowWidth && 0.0f < maxX && minY < windowHeight && 0.0f < maxY)) return;

    const Color::Bytes c = worldColor.toBytes();
    // Texture coordinates of bottom-left, bottom-right, top-right, top-left.
    float blu, blv, bru, brv, tru, trv, tlu, tlv;
    if (uvx1 > uvx0) {
        blu = uvx0; blv = uvy1;
        bru = uvx1; brv = uvy1;
        tru = uvx1; trv = uvy0;
        tlu = uvx0; tlv = uvy0;
    } else {
        // Stored turned: along local x the texture runs uvy0 -> uvy1, down local y uvx0 -> uvx1.
        blu = uvx1; blv = uvy0;
        bru = uvx1; brv = uvy1;
        tru = uvx0; trv = uvy1;
        tlu = uvx0; tlv = uvy0;
    }
    const Vertex bl{blx, bly, blu, blv, c.r, c.g, c.b, c.a};
    const Vertex br{brx, bry, bru, brv, c.r, c.g, c.b, c.a};
    const Vertex tr{trx, try_, tru, trv, c.r, c.g, c.b, c.a};
    const Vertex tl{tlx, tly, tlu, tlv, c.r, c.g, c.b, c.a};
    // Written straight into the batch: bottom-left, bottom-right, top-right; bottom-left,
    // top-right, top-left.
    Vertex* v = batch().appendTriangles(2, drawn);
    v[0] = bl;
    v[1] = br;
    v[2] = tr;
    v[3] = bl;
    v[4] = tr;
    v[5] = tl;
}

}  // namespace zel
