// SPDX-License-Identifier: MIT
#include "Sprites.h"

#include "Shading.h"

#include <algorithm>
#include <cmath>

namespace picgen {

Shader ballShader(float cx, float cy, float r, Rgba base) {
    return [=](float x, float y) -> Rgba {
        const float d = sdCircle(x, y, cx, cy, r);
        if (d > 0.0f) return {};
        const float nx = (x - cx) / r, ny = (y - cy) / r;
        const V3 n{nx, ny, std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny))};
        // Polished metal: the sky reflected in the upper half, a darker floor below a horizon
        // that sits a little under the middle, and a cool bounce light on the lower right rim.
        const float sky = smoothstep(0.35f, -0.6f, ny);
        const float horizon = smoothstep(0.05f, 0.3f, ny) * (1.0f - smoothstep(0.3f, 0.95f, ny));
        Rgba c = scaled(base, 0.28f + 0.62f * diffuse(n) + 0.25f * sky - 0.12f * horizon);
        const float rim = std::pow(1.0f - n.z, 2.5f) * clamp01(0.6f * nx + 0.8f * ny);
        c.r += 0.20f * rim;
        c.g += 0.26f * rim;
        c.b += 0.34f * rim;
        c = add(c, 0.95f * specular(n, 70.0f) + 0.12f * specular(n, 6.0f));
        const float edge = smoothstep(-1.2f, 0.0f, d);  // a crisp dark outline
        return withAlpha(scaled(c, 1.0f - 0.45f * edge), 1.0f);
    };
}

namespace {

// Shared bevel lighting of flat, bevelled, glossy pieces.
Rgba litBevel(Rgba face, V3 n, float shine) {
    Rgba c = scaled(face, 0.42f + 0.72f * diffuse(n));
    return add(c, shine * specular(n, 45.0f));
}

}  // namespace

Shader paddleShader(float x0, float y0, float w, float h) {
    const float cx = x0 + w * 0.5f, cy = y0 + h * 0.5f;
    const float hw = w * 0.5f - 1.0f, hh = h * 0.5f - 2.0f;
    const float radius = hh * 0.9f, bevel = h * 0.22f;
    const float cap = w * 0.14f;  // width of each silver end
    return [=](float x, float y) -> Rgba {
        auto sdf = [&](float px, float py) { return sdRoundedBox(px, py, cx, cy, hw, hh, radius); };
        const float d = sdf(x, y);
        // A soft shadow under the bar lifts it off the board.
        const float shadowD = sdRoundedBox(x, y, cx, cy + 1.5f, hw, hh, radius);
        const Rgba shadow = hex(0x000000, 0.45f * smoothstep(2.0f, -0.5f, shadowD));
        if (d > 0.0f) return shadow;
        float gx, gy;
        gradient(sdf, x, y, gx, gy);
        const V3 n = bevelNormal(d, gx, gy, bevel, 0.9f);
        const float v = (y - (cy - hh)) / (2.0f * hh);
        const bool isCap = x < x0 + 1.0f + cap || x > x0 + w - 1.0f - cap;
        Rgba face = isCap ? hex(0xc9ced8) : hex(0xe0302a);
        face = scaled(face, 1.15f - 0.4f * v);
        Rgba c = litBevel(face, n, isCap ? 0.9f : 0.7f);
        // Grooves where the caps meet the red body, and a hot stripe along the middle.
        const float groove =
            std::min(std::fabs(x - (x0 + 1.0f + cap)), std::fabs(x - (x0 + w - 1.0f - cap)));
        c = scaled(c, 1.0f - 0.55f * smoothstep(1.2f, 0.2f, groove));
        if (!isCap) {
            const float stripe = smoothstep(0.16f, 0.0f, std::fabs(v - 0.62f));
            c.r += 0.25f * stripe;
            c.g += 0.12f * stripe;
            c.b += 0.05f * stripe;
        }
        // Gloss: a bright band over the upper third of the face.
        const float glossD =
            sdRoundedBox(x, y, cx, cy - hh * 0.45f, hw - bevel, hh * 0.32f, hh * 0.3f);
        const float gloss = smoothstep(0.8f, -0.8f, glossD) * (0.45f - 0.3f * v);
        c = add(c, gloss);
        c = scaled(c, 1.0f - 0.5f * smoothstep(-1.0f, 0.0f, d));
        return over(withAlpha(c, 1.0f), shadow);
    };
}

Shader brickShader(Rgba base, float x0, float y0, float w, float h) {
    const float cx = x0 + w * 0.5f, cy = y0 + h * 0.5f;
    const float hw = w * 0.5f - 1.0f, hh = h * 0.5f - 1.0f;
    const float radius = h * 0.14f, bevel = h * 0.16f;
    return [=](float x, float y) -> Rgba {
        auto sdf = [&](float px, float py) { return sdRoundedBox(px, py, cx, cy, hw, hh, radius); };
        const float d = sdf(x, y);
        if (d > 0.0f) return {};
        float gx, gy;
        gradient(sdf, x, y, gx, gy);
        const V3 n = bevelNormal(d, gx, gy, bevel, 1.0f);
        const float v = (y - (cy - hh)) / (2.0f * hh);
        Rgba c = litBevel(scaled(base, 1.12f - 0.32f * v), n, 0.55f);
        // Glass gloss on the upper half of the face, brightest at the top, with a clean
        // lower edge; a faint second reflection low on the face.
        const float glossD =
            sdRoundedBox(x, y, cx, cy - hh * 0.42f, hw - bevel * 1.1f, hh * 0.36f, radius);
        const float gloss = smoothstep(0.7f, -0.7f, glossD) * (0.34f - 0.36f * v);
        const float low = smoothstep(
            0.7f, -0.7f,
            sdRoundedBox(x, y, cx, cy + hh * 0.62f, hw - bevel * 2.0f, hh * 0.08f, hh * 0.08f));
        c = add(c, std::max(gloss, 0.0f) + 0.07f * low);
        c = scaled(c, 1.0f - 0.55f * smoothstep(-1.0f, 0.0f, d));  // dark outline
        return withAlpha(c, 1.0f);
    };
}

Shader gemShader(Rgba base, float cx, float cy, float hw, float hh) {
    return [=](float x, float y) -> Rgba {
        const float d = sdRhombus(x, y, cx, cy, hw, hh);
        if (d > 0.0f) return {};
        const float px = (x - cx) / hw, py = (y - cy) / hh;
        const float table = 0.42f;
        V3 n{0.0f, 0.0f, 1.0f};
        if (std::fabs(px) + std::fabs(py) > table) {
            // Eight crown facets, each tilted out along the middle of its sector.
            const float pi = 3.14159265f;
            const float sector = pi / 4.0f;
            const float a = std::atan2(py, px);
            const float mid = (std::floor(a / sector) + 0.5f) * sector;
            n = normalize({std::cos(mid) * 0.85f, std::sin(mid) * 0.85f, 1.0f});
        }
        Rgba c = scaled(base, 0.35f + 0.95f * diffuse(n));
        c = add(c, 0.75f * specular(n, 28.0f));
        // A light line around the table and a dark outline keep the cut readable when small.
        const float tableEdge = std::fabs(std::fabs(px) + std::fabs(py) - table) * std::min(hw, hh);
        c = add(c, 0.25f * smoothstep(0.9f, 0.0f, tableEdge));
        c = scaled(c, 1.0f - 0.5f * smoothstep(-1.0f, 0.0f, d));
        return withAlpha(c, 1.0f);
    };
}

Shader glowShader(Rgba colour, float cx, float cy, float radius, float strength) {
    return [=](float x, float y) -> Rgba {
        const float r = std::hypot(x - cx, y - cy) / radius;
        if (r >= 1.0f) return {};
        const float fall = std::pow(1.0f - r, 2.2f);
        return withAlpha(colour, strength * fall);
    };
}

Shader twinkleShader(float cx, float cy, float size) {
    return [=](float x, float y) -> Rgba {
        const float dx = std::fabs(x - cx) / size, dy = std::fabs(y - cy) / size;
        const float core = std::exp(-(dx * dx + dy * dy) * 18.0f);
        const float rays = std::exp(-dx * 16.0f) * std::exp(-dy * 2.5f) +
                           std::exp(-dy * 16.0f) * std::exp(-dx * 2.5f);
        return hex(0xffffff,
                   clamp01(core + 0.8f * rays) * smoothstep(1.0f, 0.6f, std::max(dx, dy)));
    };
}

}  // namespace picgen
