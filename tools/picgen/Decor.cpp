// SPDX-License-Identifier: MIT
// Backdrop tile, carrier tile, menu button, the board frame and the application icon.
#include "Pictures.h"
#include "Shading.h"
#include "Sprites.h"

#include <algorithm>
#include <cmath>

namespace picgen {

// ---------------------------------------------------------------------------------------------
// Backdrop: "tumbling blocks", the cube illusion, in dark low-contrast indigo. The tile is drawn
// 16 x 16 times over the 1024 x 768 stage, i.e. squeezed to 64 x 48 on screen, so the lattice
// below is laid out in on-screen proportions: two cubes across and one vertical period of the
// hexagon lattice (two rows) per tile. Everything is periodic over the tile, so it wraps.
void drawBackdrop(Canvas& c) {
    const float root3 = std::sqrt(3.0f);
    c.paint([root3](float x, float y) {
        // Lattice units: hexagon circumradius 1, period sqrt(3) across and 3 down.
        const float X = x / 32.0f * root3;
        const float Y = y / 64.0f * 3.0f;
        float best = 1e9f, hx = 0.0f, hy = 0.0f;
        const int row0 = static_cast<int>(std::floor(Y / 1.5f));
        for (int j = row0 - 1; j <= row0 + 2; ++j) {
            const float offset = (j & 1) ? root3 * 0.5f : 0.0f;
            const int col0 = static_cast<int>(std::floor((X - offset) / root3));
            for (int i = col0 - 1; i <= col0 + 2; ++i) {
                const float cx = i * root3 + offset, cy = j * 1.5f;
                const float dd = (X - cx) * (X - cx) + (Y - cy) * (Y - cy);
                if (dd < best) {
                    best = dd;
                    hx = X - cx;
                    hy = Y - cy;
                }
            }
        }
        // Which face of the cube: the top rhombus (30 to 150 degrees), the left or the right
        // one. The faces meet along the rays from the centre at 30, 150 and 270 degrees.
        const float px = hx, py = -hy;  // y up
        const float angle = std::atan2(py, px) * 180.0f / 3.14159265f;
        Rgba face;
        if (angle > 30.0f && angle < 150.0f) {
            face = hex(0x1b1f3c);
        } else if (angle >= 150.0f || angle < -90.0f) {
            face = hex(0x151831);
        } else {
            face = hex(0x101328);
        }
        float edge = 1e9f;
        for (float ray : {30.0f, 150.0f, 270.0f}) {
            const float a = ray * 3.14159265f / 180.0f;
            const float along = px * std::cos(a) + py * std::sin(a);
            const float off = std::fabs(px * std::sin(a) - py * std::cos(a));
            edge = std::min(edge, along > 0.0f ? off : std::hypot(px, py));
        }
        // The hexagon's own outline: distance from the cell border.
        const float ax = std::fabs(hx), ay = std::fabs(hy);
        const float border = std::max(ax, ax * 0.5f + ay * root3 * 0.5f) - root3 * 0.5f;
        Rgba col = face;
        col = add(col, 0.018f * smoothstep(0.06f, 0.0f, edge));     // inner cube edges
        col = add(col, 0.028f * smoothstep(-0.07f, 0.0f, border));  // outline of each cube
        const float grain = tiledNoise(x, y, 64, 4, 3u) - 0.5f;
        col = add(col, 0.02f * grain);
        return withAlpha(col, 1.0f);
    });
}

void drawWhiteTile(Canvas& c) {
    c.paint([](float, float) { return hex(0xffffff); }, 1);
}

// ---------------------------------------------------------------------------------------------
void drawButton(Canvas& c) {
    const float cx = 160.0f, cy = 30.0f, hw = 156.0f, hh = 27.0f, radius = 22.0f;
    c.paint([=](float x, float y) {
        const float shadowD = sdRoundedBox(x, y, cx, cy + 3.0f, hw, hh, radius);
        const Rgba shadow = hex(0x000000, 0.45f * smoothstep(3.5f, -1.0f, shadowD));
        auto sdf = [&](float px, float py) { return sdRoundedBox(px, py, cx, cy, hw, hh, radius); };
        const float d = sdf(x, y);
        if (d > 0.0f) return shadow;
        float gx, gy;
        gradient(sdf, x, y, gx, gy);
        const float v = (y - (cy - hh)) / (2.0f * hh);
        Rgba col;
        if (d > -3.0f) {
            // A bright steel rim around the glass body.
            const V3 n = bevelNormal(d, gx, gy, 3.0f, 0.8f);
            col = scaled(hex(0x9cc8f0), 0.45f + 0.75f * diffuse(n));
            col = add(col, 0.5f * specular(n, 30.0f));
        } else {
            const V3 n = bevelNormal(d + 3.0f, gx, gy, 6.0f, 0.6f);
            col = mix(hex(0x3b7cf0), hex(0x10307c), v);
            col = scaled(col, 0.55f + 0.6f * diffuse(n));
            col = add(col, 0.35f * specular(n, 40.0f));
            const float glossD =
                sdRoundedBox(x, y, cx, cy - hh * 0.45f, hw - 10.0f, hh * 0.38f, 14.0f);
            col = add(col, smoothstep(0.8f, -0.8f, glossD) * (0.30f - 0.32f * v));
            const float under = smoothstep(0.0f, 0.25f, std::fabs(v - 0.92f));
            col = add(col, 0.08f * (1.0f - under));
        }
        col = scaled(col, 1.0f - 0.5f * smoothstep(-1.0f, 0.0f, d));
        return over(withAlpha(col, 1.0f), shadow);
    });
}

// ---------------------------------------------------------------------------------------------
// Board frame: dark steel rails with rivets and seams, a cyan light strip along the edge that
// faces the field, and a bolted block in each top corner. The walls and the top rail draw the
// same corner block, so they may overlap in any order.
namespace {

constexpr float Rail = 32.0f;

// A rail running along `along`, with `across` measured from its outer edge (0) to the field (32).
Rgba railColour(float along, float across) {
    const float d = std::fabs(across - 15.5f) - 15.0f;  // a slab with a rounded bevel
    const float gx = across < 15.5f ? -1.0f : 1.0f;
    const V3 n = bevelNormal(std::min(d, 0.0f), 0.0f, gx, 7.0f, 0.7f);
    // The rails run in both directions; light them as if seen from the field, so the walls
    // and the top rail look alike: the normal's across-tilt becomes an upward tilt.
    Rgba col = scaled(hex(0x3a4258), 0.45f + 0.7f * diffuse({n.x, n.y, n.z}));
    col = add(col, 0.25f * specular({n.x, n.y, n.z}, 25.0f));
    const float brushed = tiledNoise(along * 0.15f, across * 2.0f, 64, 3, 11u) - 0.5f;
    col = add(col, 0.03f * brushed);
    // Plates 128 pixels long, seams between them, a rivet near each end of every plate.
    const float seam = std::fabs(std::fmod(along - 32.0f + 1280.0f, 128.0f) - 0.0f);
    col = scaled(col, 1.0f - 0.55f * smoothstep(1.3f, 0.2f, std::min(seam, 128.0f - seam)));
    const float plate = std::fmod(along - 32.0f + 1280.0f, 128.0f);
    for (float rivetAt : {14.0f, 114.0f}) {
        const float rd = std::hypot(plate - rivetAt, across - 13.0f) - 3.2f;
        if (rd < 0.0f) {
            const float nx = (plate - rivetAt) / 3.2f, ny = (across - 13.0f) / 3.2f;
            const V3 rn = normalize({nx, ny, std::sqrt(std::max(0.05f, 1.0f - nx * nx - ny * ny))});
            col =
                add(scaled(hex(0x6a7388), 0.35f + 0.8f * diffuse(rn)), 0.6f * specular(rn, 30.0f));
        } else if (rd < 1.2f) {
            col = scaled(col, 0.6f + 0.4f * rd / 1.2f);
        }
    }
    // The light strip on the field side, with its glow spilling onto the rail.
    const float strip = std::fabs(across - 28.5f);
    const float glow = std::exp(-strip * strip / 2.0f);
    col = mix(col, hex(0x6fe6ff), 0.85f * smoothstep(1.3f, 0.5f, strip));
    col.g += 0.18f * glow;
    col.b += 0.22f * glow;
    col = scaled(col, 1.0f - 0.45f * smoothstep(-1.2f, 0.0f, d));
    return withAlpha(col, 1.0f);
}

// The corner block, 32 x 32 at the top-left of the board, in its own local pixels.
Rgba cornerColour(float x, float y) {
    auto sdf = [](float px, float py) {
        return sdRoundedBox(px, py, 16.0f, 16.0f, 15.5f, 15.5f, 4.0f);
    };
    const float d = sdf(x, y);
    float gx, gy;
    gradient(sdf, x, y, gx, gy);
    const V3 n = bevelNormal(std::min(d, 0.0f), gx, gy, 6.0f, 0.9f);
    Rgba col = scaled(hex(0x485169), 0.45f + 0.7f * diffuse(n));
    col = add(col, 0.3f * specular(n, 30.0f));
    // The bolt in the middle, a crossed head.
    const float bd = std::hypot(x - 14.0f, y - 14.0f) - 6.0f;
    if (bd < 0.0f) {
        const float nx = (x - 14.0f) / 6.0f, ny = (y - 14.0f) / 6.0f;
        const V3 bn = normalize({nx, ny, std::sqrt(std::max(0.05f, 1.0f - nx * nx - ny * ny))});
        col = add(scaled(hex(0x7c869c), 0.3f + 0.8f * diffuse(bn)), 0.7f * specular(bn, 40.0f));
        const float slot =
            std::min(std::fabs((x - 14.0f) + (y - 14.0f)), std::fabs((x - 14.0f) - (y - 14.0f)));
        col = scaled(col, 1.0f - 0.6f * smoothstep(1.3f, 0.4f, slot));
    } else if (bd < 1.5f) {
        col = scaled(col, 0.55f + 0.45f * bd / 1.5f);
    }
    col = scaled(col, 1.0f - 0.45f * smoothstep(-1.2f, 0.0f, d));
    // The light strips of the two rails meet in an L at the block's inner corner: a segment
    // down to the wall's strip and one across to the top rail's strip.
    const float down = std::hypot(x - 28.5f, std::min(y - 28.5f, 0.0f));
    const float across = std::hypot(std::min(x - 28.5f, 0.0f), y - 28.5f);
    const float s = std::min(down, across);
    col = mix(col, hex(0x6fe6ff), 0.85f * smoothstep(1.3f, 0.5f, s));
    const float glow = std::exp(-s * s / 2.0f);
    col.g += 0.18f * glow;
    col.b += 0.22f * glow;
    return withAlpha(col, 1.0f);
}

Rgba wallColour(float x, float y) {
    if (y < Rail) return cornerColour(x, y);
    return railColour(y, x);
}

}  // namespace

void drawFrameLeft(Canvas& c) { c.paint(wallColour); }

void drawFrameRight(Canvas& c) {
    // The mirror image of the left wall, so its light strip faces the field too.
    c.paint([](float x, float y) { return wallColour(Rail - x, y); });
}

// The heads-up readout let into the top rail on the right: a dark recessed window with a
// thin cyan rim and no rivet or seam inside, so the score and the total read clearly.
constexpr float ReadoutLeft = 536.0f, ReadoutRight = 986.0f;
constexpr float ReadoutTop = 3.0f, ReadoutBottom = 26.0f;

float readoutDistance(float x, float y) {
    return sdRoundedBox(x, y, (ReadoutLeft + ReadoutRight) * 0.5f,
                        (ReadoutTop + ReadoutBottom) * 0.5f, (ReadoutRight - ReadoutLeft) * 0.5f,
                        (ReadoutBottom - ReadoutTop) * 0.5f, 5.0f);
}

Rgba readoutColour(float x, float y, Rgba rail) {
    const float d = readoutDistance(x, y);
    if (d > 1.5f) return rail;
    // Inside: a dark glass, a little lighter towards its top edge, shaded just inside the rim
    // where the rail overhangs it.
    const float v = (y - ReadoutTop) / (ReadoutBottom - ReadoutTop);
    Rgba glass = mix(hex(0x1a2233), hex(0x0b0f18), clamp01(v));
    glass = scaled(glass, 1.0f - 0.35f * smoothstep(-3.0f, 0.0f, d));
    const Rgba rim = mix(hex(0x6fe6ff), rail, 0.55f);
    if (d <= 0.0f) return withAlpha(mix(glass, rim, 0.6f * smoothstep(-1.2f, 0.0f, d)), 1.0f);
    return withAlpha(mix(rim, rail, smoothstep(0.0f, 1.5f, d)), 1.0f);
}

void drawFrameTop(Canvas& c) {
    c.paint([](float x, float y) {
        if (x < Rail) return cornerColour(x, y);
        if (x > 1024.0f - Rail) return cornerColour(1024.0f - x, y);
        return readoutColour(x, y, railColour(x, y));
    });
}

// ---------------------------------------------------------------------------------------------
// Icon: the game in a nutshell on a rounded dark tile: three rows of bricks, the ball with a
// fading trail, and the paddle.
void drawIcon(Canvas& c) {
    const float size = 256.0f;
    c.paint([size](float x, float y) {
        const float d = sdRoundedBox(x, y, size * 0.5f, size * 0.5f, 124.0f, 124.0f, 44.0f);
        if (d > 0.0f) return Rgba{};
        const float v = y / size;
        Rgba col = mix(hex(0x262b52), hex(0x0c0e20), v);
        const float vignette = std::hypot(x - 128.0f, y - 90.0f) / 180.0f;
        col = scaled(col, 1.15f - 0.35f * vignette);
        col = add(col, 0.10f * smoothstep(-3.0f, 0.0f, d) * (1.0f - v));
        return withAlpha(col, 1.0f);
    });
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 4; ++k) {
            if (r == 2 && k == 1) continue;  // a brick already knocked out
            c.paint(brickShader(hex(IconBricks[r][k]), 32.0f + k * 48.0f, 40.0f + r * 24.0f, 48.0f,
                                24.0f));
        }
    }
    for (int t = 6; t >= 1; --t) {  // the trail: soft dots fading and shrinking behind the ball
        const float tx = 124.0f - t * 8.0f, ty = 172.0f - t * 10.0f;
        const float r = 12.0f - t * 1.3f, strength = 0.85f - t * 0.12f;
        c.paint([=](float x, float y) {
            const float d = std::hypot(x - tx, y - ty);
            return hex(0xa8ecff, strength * smoothstep(r, r * 0.2f, d));
        });
    }
    c.paint(glowShader(hex(0xbfe8ff), 124.0f, 174.0f, 22.0f, 0.45f));
    c.paint(ballShader(124.0f, 174.0f, 13.0f, hex(0xa9b1bd)));
    c.paint(paddleShader(76.0f, 196.0f, 108.0f, 22.0f));
}

}  // namespace picgen

namespace picgen {

// The icon at a smaller size for the desktop's icon theme: drawn at its full 256 pixels and
// averaged down, each large pixel weighted by how much of the small one it covers, so every
// size shows the same picture without the aliasing of drawing it small.
bool drawIconSmall(Canvas& c) {
    Canvas full(256, 256);
    drawIcon(full);
    const float step = 256.0f / static_cast<float>(c.width());
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float x0 = x * step, x1 = x0 + step, y0 = y * step, y1 = y0 + step;
            Rgba sum{};
            for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)); ++sy) {
                const float wy = std::min(y1, sy + 1.0f) - std::max(y0, float(sy));
                for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)); ++sx) {
                    const float w = wy * (std::min(x1, sx + 1.0f) - std::max(x0, float(sx)));
                    const Rgba& p = full.at(sx, sy);
                    sum.r += w * p.r;
                    sum.g += w * p.g;
                    sum.b += w * p.b;
                    sum.a += w * p.a;
                }
            }
            const float area = step * step;
            c.at(x, y) = Rgba{sum.r / area, sum.g / area, sum.b / area, sum.a / area};
        }
    }
    return true;
}

}  // namespace picgen
