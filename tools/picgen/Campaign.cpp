// SPDX-License-Identifier: MIT
// The campaign's bricks and powerups: the tough bricks (two and three hits) whole and cracked,
// the steel plate, the glow of a marked brick, and the six lasting and rare powerup tokens, each
// a glossy sphere with a white sign on it.
#include "Pictures.h"
#include "Shading.h"
#include "Sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace picgen {

namespace {

struct Point {
    float x, y;
};

float segmentDistance(float x, float y, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

float polylineDistance(float x, float y, const std::vector<Point>& line) {
    float d = 1e9f;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        d = std::min(d, segmentDistance(x, y, line[i], line[i + 1]));
    return d;
}

// Cracks drawn into a brick of 64 x 32: a dark groove with a light lip on its lower side, only
// where the brick is (the alpha of the layer under it is not known here, so the cracks keep
// inside the face).
Shader crackShader(const std::vector<std::vector<Point>>& cracks) {
    return [=](float x, float y) -> Rgba {
        if (x < 3.0f || x > 61.0f || y < 3.0f || y > 29.0f) return {};
        float d = 1e9f, lip = 1e9f;
        for (const auto& line : cracks) {
            d = std::min(d, polylineDistance(x, y, line));
            lip = std::min(lip, polylineDistance(x, y - 1.2f, line));
        }
        const Rgba groove = hex(0x120c08, 0.92f * smoothstep(1.3f, 0.3f, d));
        const Rgba light = hex(0xfff2dc, 0.35f * smoothstep(1.0f, 0.2f, lip));
        return over(groove, light);
    };
}

// Four bolt heads near the corners: what tells a tough brick from a colour one at a glance.
Shader boltShader(float x0, float y0, float w, float h) {
    const Point bolts[] = {{x0 + 6.0f, y0 + 6.0f},
                           {x0 + w - 6.0f, y0 + 6.0f},
                           {x0 + 6.0f, y0 + h - 6.0f},
                           {x0 + w - 6.0f, y0 + h - 6.0f}};
    return [=](float x, float y) -> Rgba {
        for (const Point& b : bolts) {
            const float d = sdCircle(x, y, b.x, b.y, 2.6f);
            if (d > 0.6f) continue;
            const float nx = (x - b.x) / 2.6f, ny = (y - b.y) / 2.6f;
            const V3 n = normalize({nx, ny, 1.2f});
            Rgba c = scaled(hex(0xd8d2c4), 0.35f + 0.8f * diffuse(n));
            c = add(c, 0.6f * specular(n, 30.0f));
            return withAlpha(c, smoothstep(0.6f, -0.6f, d));
        }
        return {};
    };
}

// Stone grain over a brick face.
Shader grainShader(uint32_t seed) {
    return [=](float x, float y) -> Rgba {
        if (x < 2.0f || x > 62.0f || y < 2.0f || y > 30.0f) return {};
        const float n = tiledNoise(x, y, 16, 3, seed);
        return n > 0.5f ? hex(0xffffff, 0.18f * (n - 0.5f)) : hex(0x000000, 0.3f * (0.5f - n));
    };
}

const std::vector<std::vector<Point>> FirstCracks = {
    {{30, 3}, {27, 10}, {33, 15}, {29, 22}, {32, 29}},
    {{33, 15}, {42, 17}, {47, 14}},
};
const std::vector<std::vector<Point>> SecondCracks = {
    {{30, 3}, {27, 10}, {33, 15}, {29, 22}, {32, 29}},
    {{33, 15}, {42, 17}, {47, 14}, {55, 18}, {61, 16}},
    {{27, 10}, {18, 8}, {12, 13}, {4, 11}},
    {{29, 22}, {20, 24}, {14, 29}},
    {{42, 17}, {45, 25}, {50, 29}},
};

void tough(Canvas& c, uint32_t colour, int damage) {
    c.paint(brickShader(hex(colour), 0.0f, 0.0f, 64.0f, 32.0f));
    c.paint(grainShader(colour));
    c.paint(boltShader(0.0f, 0.0f, 64.0f, 32.0f));
    if (damage == 1) c.paint(crackShader(FirstCracks));
    if (damage >= 2) c.paint(crackShader(SecondCracks));
}

// A token: a glossy sphere of the powerup's colour with a white sign on it.
void token(Canvas& c, uint32_t colour, const Shader& sign) {
    c.paint(glowShader(hex(colour), 16.0f, 16.0f, 16.0f, 0.55f));
    c.paint(ballShader(16.0f, 16.0f, 13.0f, hex(colour)));
    c.paint(sign);
}

// A white sign from a distance function (negative inside), with a dark edge for contrast.
template <typename Sdf>
Shader signShader(Sdf sdf) {
    return [=](float x, float y) -> Rgba {
        const float d = sdf(x, y);
        if (d > 1.6f) return {};
        const Rgba edge = hex(0x101018, 0.55f * smoothstep(1.6f, 0.4f, d));
        return over(hex(0xffffff, smoothstep(0.5f, -0.5f, d)), edge);
    };
}

// A triangle pointing left (dir -1) or right (+1) with its tip at (tipX, cy).
float sdArrowHead(float x, float y, float tipX, float cy, float dir, float length, float half) {
    const float u = (x - tipX) * -dir;  // 0 at the tip, growing into the head
    const float v = std::fabs(y - cy);
    const float slope = half / length;
    const float side = (v - u * slope) / std::sqrt(1.0f + slope * slope);
    return std::max({side, -u, u - length});
}

float sdBar(float x, float y, float x0, float x1, float cy, float half) {
    return std::max({x0 - x, x - x1, std::fabs(y - cy) - half});
}

}  // namespace

void drawToughTwo(Canvas& c) { tough(c, 0xb8763a, 0); }
void drawToughTwoCracked(Canvas& c) { tough(c, 0xb8763a, 1); }
void drawToughThree(Canvas& c) { tough(c, 0x4f7d8c, 0); }
void drawToughThreeCracked1(Canvas& c) { tough(c, 0x4f7d8c, 1); }
void drawToughThreeCracked2(Canvas& c) { tough(c, 0x4f7d8c, 2); }

void drawSteel(Canvas& c) {
    c.paint(brickShader(hex(0x525c68), 0.0f, 0.0f, 64.0f, 32.0f));
    // Tread plate: raised diagonal dashes, turned one way and the other on alternate cells.
    c.paint([](float x, float y) -> Rgba {
        if (x < 4.0f || x > 60.0f || y < 4.0f || y > 28.0f) return {};
        const float cell = 8.0f;
        const float cx = (std::floor(x / cell) + 0.5f) * cell,
                    cy = (std::floor(y / cell) + 0.5f) * cell;
        const bool flip =
            (static_cast<int>(std::floor(x / cell)) + static_cast<int>(std::floor(y / cell))) % 2;
        const float u = ((x - cx) + (flip ? -1.0f : 1.0f) * (y - cy)) * 0.7071f;
        const float v = ((x - cx) - (flip ? -1.0f : 1.0f) * (y - cy)) * 0.7071f;
        const float d = std::hypot(std::max(std::fabs(u) - 2.2f, 0.0f), v) - 1.1f;
        if (d > 0.8f) return {};
        const float lit = v < 0.0f ? 0.55f : 0.05f;
        return hex(lit > 0.3f ? 0xe8eef4 : 0x0a0c10,
                   (0.5f + lit * 0.4f) * smoothstep(0.8f, -0.4f, d));
    });
    c.paint(boltShader(0.0f, 0.0f, 64.0f, 32.0f));
}

void drawMarked(Canvas& c) {
    c.paint(glowShader(hex(0xfff3b0), 32.0f, 16.0f, 14.0f, 0.8f));
    c.paint(twinkleShader(32.0f, 16.0f, 11.0f));
}

void drawPowerupWider(Canvas& c) {
    token(c, 0x2fbf4f, signShader([](float x, float y) {
              return std::min({sdArrowHead(x, y, 4.5f, 16.0f, -1.0f, 7.0f, 6.0f),
                               sdArrowHead(x, y, 27.5f, 16.0f, 1.0f, 7.0f, 6.0f),
                               sdBar(x, y, 10.0f, 22.0f, 16.0f, 2.0f)});
          }));
}

void drawPowerupNarrower(Canvas& c) {
    token(c, 0xd8452f, signShader([](float x, float y) {
              return std::min({sdArrowHead(x, y, 14.0f, 16.0f, 1.0f, 8.0f, 6.5f),
                               sdArrowHead(x, y, 18.0f, 16.0f, -1.0f, 8.0f, 6.5f)});
          }));
}

void drawPowerupSlower(Canvas& c) {
    // One chevron backwards, one bar: "hold back".
    token(c, 0x2f7fe0, signShader([](float x, float y) {
              return std::min(sdArrowHead(x, y, 8.0f, 16.0f, -1.0f, 9.0f, 7.5f),
                              sdBar(x, y, 20.0f, 24.0f, 16.0f, 7.0f));
          }));
}

void drawPowerupFaster(Canvas& c) {
    token(c, 0xe0389a, signShader([](float x, float y) {
              return std::min(sdArrowHead(x, y, 18.0f, 16.0f, 1.0f, 9.0f, 7.5f),
                              sdArrowHead(x, y, 27.0f, 16.0f, 1.0f, 9.0f, 7.5f));
          }));
}

void drawPowerupLife(Canvas& c) {
    token(c, 0xe8b020, signShader([](float x, float y) {
              return std::min(sdBar(x, y, 8.0f, 24.0f, 16.0f, 2.4f),
                              std::max(std::fabs(x - 16.0f) - 2.4f, std::fabs(y - 16.0f) - 8.0f));
          }));
}

void drawPowerupSticky(Canvas& c) {
    // A horseshoe magnet, open at the top.
    token(c, 0x8c4fe0, signShader([](float x, float y) {
              const float ring = std::fabs(std::hypot(x - 16.0f, y - 15.0f) - 6.5f) - 2.4f;
              const float arc = std::max(ring, 15.0f - y);
              const float legs =
                  std::max({std::fabs(std::fabs(x - 16.0f) - 6.5f) - 2.4f, y - 15.5f, 8.0f - y});
              return std::min(arc, legs);
          }));
}

}  // namespace picgen
