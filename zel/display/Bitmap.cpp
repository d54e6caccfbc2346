#include "zel/display/Bitmap.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "zel/core/Screen.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"
#include "zel/resources/Image.h"

namespace zel {

namespace {

// The one vertex list every bitmap fills before handing it to the batch: no allocation per draw.
Vertex g_quad[6];

}  // namespace

Bitmap::Bitmap(const std::string& path) : image(getImage(path, GL_CLAMP_TO_EDGE)) { init(); }

Bitmap::Bitmap(Image* image) : image(image) { init(); }

void Bitmap::init() {
    image->retain();
    material.vertexShader = TintVertexShader;
    material.fragmentShader = TintFragmentShader;
    material.texture = image->texture;
    width = static_cast<float>(image->width);
    height = static_cast<float>(image->height);
}

Bitmap::~Bitmap() { image->release(); }

void Bitmap::draw() {
    // An image without a texture (unsupported file type) would sample as opaque black.
    if (!image->isReady() || image->texture == 0) return;

    Material& drawn = currentMaterial ? *currentMaterial : material;
    material.texture = image->texture;
    drawn.texture = image->texture;
    updateWorldMatrix();

    // The corners through the world matrix (z = 0): x' = m0 x + m4 y + m12, y' = m1 x + m5 y + m13.
    const float* m = worldMatrix.m;
    const float wx = m[0] * width, wy = m[1] * width;    // the local x edge
    const float hx = m[4] * height, hy = m[5] * height;  // the local y edge
    const float tlx = m[12], tly = m[13];
    const float trx = tlx + wx, try_ = tly + wy;
    const float blx = tlx + hx, bly = tly + hy;
    const float brx = trx + hx, bry = try_ + hy;

    const float minX = std::min(std::min(tlx, trx), std::min(blx, brx));
    const float maxX = std::max(std::max(tlx, trx), std::max(blx, brx));
    const float minY = std::min(std::min(tly, try_), std::min(bly, bry));
    const float maxY = std::max(std::max(tly, try_), std::max(bly, bry));
    // Rect::intersects of the corners' bounds and the window, spelt out on this hot path:
    // strict, so a quad that only shares an edge with the window is dropped.
    const float windowWidth = static_cast<float>(Screen::realWidth);
    const float windowHeight = static_cast<float>(Screen::realHeight);
    if (!(minX < windowWidth && 0.0f < maxX && minY < windowHeight && 0.0f < maxY)) return;

    const Color::Bytes c = worldColor.toBytes();
    // Texture coordinates of bottom-left, bottom-right, top-right, top-left.
    float bl[2], br[2], tr[2], tl[2];
    if (uvx1 > uvx0) {
        bl[0] = uvx0; bl[1] = uvy1;
        br[0] = uvx1; br[1] = uvy1;
        tr[0] = uvx1; tr[1] = uvy0;
        tl[0] = uvx0; tl[1] = uvy0;
    } else {
        // Stored turned: along local x the texture runs uvy0 -> uvy1, down local y uvx0 -> uvx1.
        bl[0] = uvx1; bl[1] = uvy0;
        br[0] = uvx1; br[1] = uvy1;
        tr[0] = uvx0; tr[1] = uvy1;
        tl[0] = uvx0; tl[1] = uvy0;
    }
    auto put = [&c](Vertex& v, float x, float y, const float* uv) {
        v.x = x;
        v.y = y;
        v.u = uv[0];
        v.v = uv[1];
        v.r = c.r;
        v.g = c.g;
        v.b = c.b;
        v.a = c.a;
    };
    put(g_quad[0], blx, bly, bl);
    put(g_quad[1], brx, bry, br);
    put(g_quad[2], trx, try_, tr);
    put(g_quad[3], blx, bly, bl);
    put(g_quad[4], trx, try_, tr);
    put(g_quad[5], tlx, tly, tl);
    Renderer::instance().batch.draw(g_quad, 6, drawn);
}

}  // namespace zel
