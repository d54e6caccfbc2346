// SPDX-License-Identifier: MIT
// Particle textures: white shapes whose alpha carries the shape, tinted by the particle colour.
// Every one fades to nothing before its border, so no particle shows a square edge.
#include "Pictures.h"
#include "Shading.h"

#include <algorithm>
#include <cmath>

namespace picgen {

namespace {

constexpr float Centre = 16.0f;

Rgba white(float alpha) { return hex(0xffffff, clamp01(alpha)); }

}  // namespace

void drawSpark(Canvas& c) {
    c.paint([](float x, float y) {
        const float dx = std::fabs(x - Centre), dy = std::fabs(y - Centre);
        const float r = std::hypot(dx, dy);
        const float core = std::exp(-(r * r) / 14.0f);
        const float halo = 0.45f * std::exp(-(r * r) / 70.0f);
        const float rays = 0.55f * (std::exp(-dx * 1.1f) * std::exp(-dy * 0.22f) +
                                    std::exp(-dy * 1.1f) * std::exp(-dx * 0.22f));
        return white((core + halo + rays) * smoothstep(15.5f, 11.0f, r));
    });
}

void drawSmoke(Canvas& c) {
    c.paint([](float x, float y) {
        const float r = std::hypot(x - Centre, y - Centre);
        // Billows: the noise pushes the edge in and out and mottles the inside.
        const float n = tiledNoise(x, y, 32, 4, 7u);
        const float warped = r + (n - 0.5f) * 9.0f;
        const float body = smoothstep(14.5f, 3.0f, warped);
        return white(body * (0.45f + 0.55f * n) * 0.85f * smoothstep(15.8f, 12.0f, r));
    });
}

void drawSquare(Canvas& c) {
    c.paint([](float x, float y) {
        const float d = sdRoundedBox(x, y, Centre, Centre, 10.0f, 10.0f, 2.0f);
        const float body =
            smoothstep(0.8f, -0.8f, d) * (0.88f + 0.12f * smoothstep(-3.0f, -0.5f, d));
        const float glow = 0.35f * std::exp(-std::max(d, 0.0f) / 1.8f) * smoothstep(5.5f, 0.0f, d);
        return white(std::max(body, glow));
    });
}

void drawStar(Canvas& c) {
    c.paint([](float x, float y) {
        const float d = sdStar(x, y, Centre, Centre + 0.8f, 14.0f, 5.8f, 5);
        const float body = smoothstep(0.8f, -0.8f, d);
        const float glow = 0.4f * std::exp(-std::max(d, 0.0f) / 1.6f);
        const float r = std::hypot(x - Centre, y - Centre);
        return white(std::max(body, glow) * smoothstep(15.9f, 13.5f, r + std::max(d, 0.0f)));
    });
}

}  // namespace picgen
