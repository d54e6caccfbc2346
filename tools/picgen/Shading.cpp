// SPDX-License-Identifier: MIT
#include "Shading.h"

#include <algorithm>
#include <cmath>

namespace picgen {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The edges may be given in falling order to fade out: smoothstep(15.5, 11, r) is 0 at r = 15.5,
// 0.5 at 13.25 and 1 from 11 inwards. They must differ, or the division is by zero.
float smoothstep(float edge0, float edge1, float v) {
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

float mixf(float a, float b, float t) { return a + (b - a) * t; }

V3 normalize(V3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector stays zero instead of becoming NaN; gradient() relies on this where the
    // distance field is flat.
    if (len <= 0.0f) return {0.0f, 0.0f, 0.0f};
    return {v.x / len, v.y / len, v.z / len};
}

float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Rgba hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {mixf(a.r, b.r, t), mixf(a.g, b.g, t), mixf(a.b, b.b, t), mixf(a.a, b.a, t)};
}

Rgba scaled(Rgba c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Rgba add(Rgba c, float light) { return {c.r + light, c.g + light, c.b + light, c.a}; }

// Colours are weighted by alpha and divided by the result's alpha, so the result is straight
// again. With both alphas 0.5, a is 0.75 and top counts for two thirds.
Rgba over(Rgba top, Rgba bottom) {
    const float a = top.a + bottom.a * (1.0f - top.a);
    if (a <= 0.0f) return {};
    auto ch = [&](float t, float b) { return (t * top.a + b * bottom.a * (1.0f - top.a)) / a; };
    return {ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), a};
}

// Measures to a box shrunk by the radius, then subtracts the radius to round the corners. With hw
// 10 and radius 2, a point 13 right of the centre gives 5 - 2 = 3.
float sdRoundedBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    const float qx = std::fabs(x - cx) - (hw - radius);
    const float qy = std::fabs(y - cy) - (hh - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float sdCircle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

float sdRhombus(float x, float y, float cx, float cy, float hw, float hh) {
    // Distance to the edge |x|/hw + |y|/hh = 1, exact along the edge normal.
    const float px = std::fabs(x - cx), py = std::fabs(y - cy);
    const float len = std::hypot(hw, hh);
    return (px * hh + py * hw - hw * hh) / len;
}

float sdStar(float x, float y, float cx, float cy, float outer, float inner, int points,
             float turn) {
    // Fold the point into one spike's half sector, then measure against the spike's edge.
    const float pi = 3.14159265f;
    const float sector = pi / points;
    float angle = std::atan2(x - cx, -(y - cy)) - turn;  // 0 points straight up
    const float r = std::hypot(x - cx, y - cy);
    // Mirroring and repeating leave one half spike to measure. With five points the sector is 36
    // degrees, so 50 degrees folds to 72 - 50 = 22.
    angle = std::fmod(std::fabs(angle), 2.0f * sector);
    if (angle > sector) angle = 2.0f * sector - angle;
    const float px = r * std::sin(angle), py = r * std::cos(angle);
    const float ax = 0.0f, ay = outer;                                         // spike tip
    const float bx = inner * std::sin(sector), by = inner * std::cos(sector);  // notch
    const float ex = bx - ax, ey = by - ay;
    // The clamp keeps the nearest point between tip and notch, so past the tip the distance is to
    // the tip itself.
    const float t = clamp01(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey));
    const float dx = px - (ax + ex * t), dy = py - (ay + ey * t);
    const float dist = std::hypot(dx, dy);
    const float side = (px - ax) * ey - (py - ay) * ex;  // > 0 on the centre's side
    return side > 0.0f ? -dist : dist;
}

V3 bevelNormal(float d, float gx, float gy, float width, float strength) {
    const float t = clamp01(-d / width);  // 0 at the rim, 1 where the flat face begins
    const float u = 1.0f - t;
    // The slope follows a quarter circle, which would be vertical at the rim; the floor of 0.04
    // caps it at 5 times strength.
    const float slope = strength * u / std::sqrt(std::max(1.0f - u * u, 0.04f));
    return normalize({gx * slope, gy * slope, 1.0f});
}

V3 keyLight() { return normalize({-0.45f, -0.7f, 0.75f}); }

float diffuse(V3 n) { return std::max(0.0f, dot(n, keyLight())); }

float specular(V3 n, float power) {
    const V3 half = normalize({keyLight().x, keyLight().y, keyLight().z + 1.0f});
    // Negative products are cut to 0 before pow, which gives NaN for a negative base with a
    // fractional power.
    return std::pow(std::max(0.0f, dot(n, half)), power);
}

namespace {

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float lattice(int x, int y, int period, uint32_t seed) {
    // In C++ the remainder of a negative number is not positive, so the period is added and
    // reduced again: -1 with period 4 becomes 3.
    const int px = ((x % period) + period) % period;
    const int py = ((y % period) + period) % period;
    return (hash(static_cast<uint32_t>(px), static_cast<uint32_t>(py), seed) & 0xffff) / 65535.0f;
}

float valueNoise(float x, float y, int period, uint32_t seed) {
    // floor, not a plain cast, keeps the fractions in [0, 1) for negative coordinates too.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = lattice(x0, y0, period, seed), b = lattice(x0 + 1, y0, period, seed);
    const float c = lattice(x0, y0 + 1, period, seed), d = lattice(x0 + 1, y0 + 1, period, seed);
    return mixf(mixf(a, b, sx), mixf(c, d, sx), sy);
}

}  // namespace

float tiledNoise(float x, float y, int period, int octaves, uint32_t seed) {
    // Octave k samples a lattice of 4 * 2^k cells across one period, so every octave repeats
    // with the period.
    float sum = 0.0f, amplitude = 0.5f, norm = 0.0f;
    int cells = 4;
    for (int k = 0; k < octaves; ++k) {
        const float scale = static_cast<float>(cells) / period;
        // The seed shifts with k so that the layers do not share one pattern.
        sum += amplitude * valueNoise(x * scale, y * scale, cells, seed + k * 101u);
        norm += amplitude;
        amplitude *= 0.5f;
        cells *= 2;
    }
    // Dividing by the summed amplitudes (0.9375 for four octaves) brings the result back to [0,
    // 1]; octaves must be at least 1, or this is 0 / 0.
    return sum / norm;
}

}  // namespace picgen
