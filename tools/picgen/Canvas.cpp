// SPDX-License-Identifier: MIT
#include "Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace picgen {

// Layers are sampled and blended in memory as premultiplied floats, and writePng turns the
// finished picture into straight 8-bit rows for libpng. Pixels start as transparent black, so the
// first layer needs no special case. Each paint call lands on top of the earlier ones, so the
// order of calls decides what hides what.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

void Canvas::paint(const Shader& layer, int samples) {
    const float step = 1.0f / samples;
    // samples must be at least 1. With 5, the points lie at 0.1, 0.3, 0.5, 0.7 and 0.9 of the
    // pixel each way, and each of the 25 weighs 0.04.
    const float weight = 1.0f / (samples * samples);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            Rgba sum;  // premultiplied average of the layer over the pixel
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    const Rgba c = layer(x + (sx + 0.5f) * step, y + (sy + 0.5f) * step);
                    // Clamping before the average stops one overbright highlight from outweighing
                    // its neighbours. Weighting by alpha keeps the black of empty samples from
                    // darkening edges.
                    const float a = std::clamp(c.a, 0.0f, 1.0f);
                    sum.r += std::clamp(c.r, 0.0f, 1.0f) * a;
                    sum.g += std::clamp(c.g, 0.0f, 1.0f) * a;
                    sum.b += std::clamp(c.b, 0.0f, 1.0f) * a;
                    sum.a += a;
                }
            }
            Rgba& d = at(x, y);
            // With 10 of 25 samples opaque, coverage is 0.4 and 0.6 of the old pixel stays.
            const float keep = 1.0f - sum.a * weight;
            d.r = sum.r * weight + d.r * keep;
            d.g = sum.g * weight + d.g * keep;
            d.b = sum.b * weight + d.b * keep;
            d.a = sum.a * weight + d.a * keep;
        }
    }
}

namespace {

unsigned char toByte(float v) {
    return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool Canvas::writePng(const std::string& path) const {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // An error is left in ec instead of thrown; if the folder is still missing, fopen fails and
    // reports it.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        std::perror(path.c_str());
        return false;
    }

    std::vector<unsigned char> rows(static_cast<size_t>(m_width) * m_height * 4);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Rgba& p = at(x, y);
            unsigned char* out = &rows[(static_cast<size_t>(y) * m_width + x) * 4];
            const float a = std::clamp(p.a, 0.0f, 1.0f);
            // A stored 0.2 at alpha 0.25 becomes 0.8, byte 204. Zero alpha gives 0 instead of a
            // division by zero.
            const float un = a > 0.0f ? 1.0f / a : 0.0f;  // back to straight alpha
            out[0] = toByte(p.r * un);
            out[1] = toByte(p.g * un);
            out[2] = toByte(p.b * un);
            out[3] = toByte(a);
        }
    }

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fprintf(stderr, "%s: cannot create the PNG writer\n", path.c_str());
        return false;
    }
    // libpng reports errors by jumping back here. rows and file are built before this point, so
    // the jump skips no destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "%s: PNG write failed\n", path.c_str());
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y) {
        png_write_row(png, &rows[static_cast<size_t>(y) * m_width * 4]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace picgen
