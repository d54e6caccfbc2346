// SPDX-License-Identifier: MIT
// The menu title: "ZEL BRICKS" in bevelled, glossy letters running from gold to red like the
// bricks, with a dark outline, a drop shadow and a faint warm glow. The letter shapes come from
// Debian's Play Bold (fonts-play) as a signed distance field, so the bevel follows every curve.
#include "Pictures.h"
#include "Shading.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace picgen {

namespace {

constexpr const char* TitleFont = "/usr/share/fonts/truetype/play/Play-Bold.ttf";
constexpr const char* TitleText = "ZEL BRICKS";

// Distance to the letters in pixels of the picture, negative inside; large where no letter is.
class LetterField {
  public:
    LetterField(int width, int height)
        : m_width(width), m_height(height), m_d(static_cast<size_t>(width) * height, 1e3f) {}

    bool build(float pixelHeight, float spacing) {
        std::ifstream in(TitleFont, std::ios::binary);
        const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
        stbtt_fontinfo font;
        if (ttf.empty() || !stbtt_InitFont(&font, ttf.data(), 0)) {
            std::fprintf(stderr, "%s: cannot read the title font (install fonts-play)\n",
                         TitleFont);
            return false;
        }
        float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
        int ascent, descent, gap;
        stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
        // Measure, shrink to leave room for the glow at the sides, then centre the line.
        auto measure = [&] {
            float w = 0.0f;
            for (const char* p = TitleText; *p; ++p) {
                int advance, bearing;
                stbtt_GetCodepointHMetrics(&font, *p, &advance, &bearing);
                w += advance * scale + (p[1] ? spacing : 0.0f);
            }
            return w;
        };
        float width = measure();
        const float room = m_width - 48.0f;
        const float gaps = spacing * (std::strlen(TitleText) - 1);
        if (width > room) {
            scale *= (room - gaps) / (width - gaps);
            width = measure();
        }
        float penX = (m_width - width) * 0.5f;
        const float baseline = (m_height + (ascent + descent) * scale) * 0.5f;
        constexpr int Padding = 12;
        constexpr unsigned char OnEdge = 128;
        constexpr float PerPixel = 8.0f;  // SDF steps per pixel
        for (const char* p = TitleText; *p; ++p) {
            int advance, bearing;
            stbtt_GetCodepointHMetrics(&font, *p, &advance, &bearing);
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, *p, Padding, OnEdge, PerPixel,
                                                       &w, &h, &xoff, &yoff);
            if (sdf) {
                const int ox = static_cast<int>(std::lround(penX)) + xoff;
                const int oy = static_cast<int>(std::lround(baseline)) + yoff;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        const int tx = ox + x, ty = oy + y;
                        if (tx < 0 || ty < 0 || tx >= m_width || ty >= m_height) continue;
                        const float d = (OnEdge - sdf[y * w + x]) / PerPixel;
                        float& cell = m_d[ty * m_width + tx];
                        cell = std::min(cell, d);  // the union of the letters
                    }
                }
                stbtt_FreeSDF(sdf, nullptr);
            }
            penX += advance * scale + spacing;
        }
        return true;
    }

    // Bilinear sample at a point in pixel units (pixel centres at i + 0.5).
    float at(float x, float y) const {
        const float fx = std::clamp(x - 0.5f, 0.0f, m_width - 1.001f);
        const float fy = std::clamp(y - 0.5f, 0.0f, m_height - 1.001f);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const float tx = fx - x0, ty = fy - y0;
        auto v = [&](int i, int j) { return m_d[j * m_width + i]; };
        return mixf(mixf(v(x0, y0), v(x0 + 1, y0), tx), mixf(v(x0, y0 + 1), v(x0 + 1, y0 + 1), tx),
                    ty);
    }

  private:
    int m_width, m_height;
    std::vector<float> m_d;
};

}  // namespace

bool drawTitle(Canvas& c) {
    auto field = std::make_shared<LetterField>(c.width(), c.height());
    if (!field->build(c.height() * 0.78f, 6.0f)) return false;
    const float top = c.height() * 0.2f, bottom = c.height() * 0.8f;
    c.paint([field, top, bottom](float x, float y) {
        const float d = field->at(x, y);
        // Behind the letters: a warm glow and a soft shadow below right.
        const float glowD = std::max(d, 0.0f);
        const Rgba glow = hex(0xff8a2a, 0.28f * std::exp(-glowD / 9.0f));
        const float shadowD = field->at(x - 4.0f, y - 6.0f);
        const Rgba shadow = hex(0x000000, 0.6f * smoothstep(3.0f, -2.0f, shadowD));
        const Rgba behind = over(shadow, glow);
        if (d > 0.0f) return behind;
        float gx, gy;
        gradient([&](float px, float py) { return field->at(px, py); }, x, y, gx, gy);
        const V3 n = bevelNormal(d, gx, gy, 5.0f, 1.0f);
        const float v = clamp01((y - top) / (bottom - top));
        // Gold at the top through orange to red, like the yellow and red bricks.
        Rgba face = v < 0.5f ? mix(hex(0xffe36a), hex(0xff9a1f), v * 2.0f)
                             : mix(hex(0xff9a1f), hex(0xe0302a), (v - 0.5f) * 2.0f);
        Rgba col = scaled(face, 0.45f + 0.75f * diffuse(n));
        col = add(col, 0.6f * specular(n, 40.0f));
        // Gloss over the upper half of each letter, cut by a soft horizon.
        col = add(col, 0.22f * smoothstep(0.52f, 0.44f, v) * smoothstep(-2.0f, -6.0f, d));
        col = scaled(col, 1.0f - 0.7f * smoothstep(-1.6f, 0.0f, d));  // dark outline
        return over(withAlpha(col, 1.0f), behind);
    });
    return true;
}

}  // namespace picgen
