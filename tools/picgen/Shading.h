// SPDX-License-Identifier: MIT
// The drawing vocabulary of the pictures: signed distance shapes (negative inside, in pixels),
// bevel normals, one light from the top left, colour mixing and a noise that tiles.
#pragma once

#include "Canvas.h"

#include <cstdint>

namespace picgen {

struct V3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

float clamp01(float v);
float smoothstep(float edge0, float edge1, float v);
float mixf(float a, float b, float t);
V3 normalize(V3 v);
float dot(V3 a, V3 b);

// Colour from 0xRRGGBB and an alpha.
Rgba hex(uint32_t rgb, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);
Rgba scaled(Rgba c, float factor);  // colour channels times factor, alpha kept
Rgba withAlpha(Rgba c, float alpha);
Rgba add(Rgba c, float light);     // adds white light to every channel
Rgba over(Rgba top, Rgba bottom);  // straight-alpha "over"

// Shapes, centred at (cx, cy); hw/hh are half sizes.
float sdRoundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius);
float sdCircle(float x, float y, float cx, float cy, float radius);
float sdRhombus(float x, float y, float cx, float cy, float hw, float hh);
float sdStar(float x, float y, float cx, float cy, float outer, float inner, int points,
             float turn = 0.0f);

// The outward unit gradient of a distance function at (x, y), by central differences.
template <typename Sdf>
void gradient(const Sdf& sdf, float x, float y, float& gx, float& gy);

// The normal of a rounded bevel `width` pixels wide around a flat face, at distance d inside
// the shape (d < 0) with outward gradient (gx, gy). `strength` steepens the rim.
V3 bevelNormal(float d, float gx, float gy, float width, float strength);

// The key light of every picture: from the upper left, towards the viewer.
V3 keyLight();
float diffuse(V3 n);                // max(0, n . light)
float specular(V3 n, float power);  // Blinn-Phong towards a viewer on +z

// Value noise in [0, 1] that repeats every `period` units in x and y (so a tile drawn with
// period = tile size wraps without a seam); `octaves` layers at doubling frequency.
float tiledNoise(float x, float y, int period, int octaves, uint32_t seed);

// ---------------------------------------------------------------------------------------------
template <typename Sdf>
void gradient(const Sdf& sdf, float x, float y, float& gx, float& gy) {
    const float e = 0.25f;
    gx = sdf(x + e, y) - sdf(x - e, y);
    gy = sdf(x, y + e) - sdf(x, y - e);
    const V3 n = normalize({gx, gy, 0.0f});
    gx = n.x;
    gy = n.y;
}

}  // namespace picgen
