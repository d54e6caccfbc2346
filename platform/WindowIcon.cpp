/*
 * Turns a PNG into the flat item list of a window icon property. The file is decoded to RGBA,
 * appended whole, then appended again for each requested side below its longer edge, every copy
 * averaged from the full picture rather than from the previous copy. An empty picture marks
 * failure and passes through each step as an empty result.
 */
#include "platform/WindowIcon.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace zel::platform {

IconPicture loadIconPicture(const std::string& path) {
    IconPicture picture;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    if (image.width == 0 || image.height == 0 || image.width > MaxIconSide ||
        image.height > MaxIconSide) {
        png_image_free(&image);
        return picture;
    }
    // The format comes before PNG_IMAGE_SIZE, which computes the buffer size from it; the row
    // stride of 0 below means tightly packed rows.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(rgba);
    return picture;
}

IconPicture scaleIcon(const IconPicture& picture, int side) {
    IconPicture out;
    if (picture.width <= 0 || picture.height <= 0 || side <= 0) return out;
    out.width = out.height = side;
    // All zero is transparent black, which stays in the margins around a picture that is not
    // square.
    out.rgba.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0);
    // Source pixels per target pixel, the same both ways; the fitted picture is centred.
    const double step = static_cast<double>(std::max(picture.width, picture.height)) / side;
    // A very thin picture would round to nothing: 512 x 1 at side 16 has step 32 and height 0,
    // raised to 1.
    const int fittedW = std::max(1, static_cast<int>(std::lround(picture.width / step)));
    const int fittedH = std::max(1, static_cast<int>(std::lround(picture.height / step)));
    const int left = (side - fittedW) / 2, top = (side - fittedH) / 2;
    for (int ty = 0; ty < fittedH; ++ty) {
        // The source rows touched by this target row, at least one even when enlarging. For 100 x
        // 50 at side 16, step is 6.25: row 0 averages rows 0 to 6 and row 1 rows 6 to 12, sharing
        // row 6 at full weight.
        const int y0 = std::min(static_cast<int>(ty * step), picture.height - 1);
        const int y1 =
            std::clamp(static_cast<int>(std::ceil((ty + 1) * step)), y0 + 1, picture.height);
        for (int tx = 0; tx < fittedW; ++tx) {
            const int x0 = std::min(static_cast<int>(tx * step), picture.width - 1);
            const int x1 =
                std::clamp(static_cast<int>(std::ceil((tx + 1) * step)), x0 + 1, picture.width);
            // Colour weighted by alpha: a transparent pixel's colour does not bleed in.
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const uint8_t* p =
                        &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                    ++n;
                }
            }
            uint8_t* q = &out.rgba[(static_cast<size_t>(top + ty) * side + left + tx) * 4];
            if (a > 0) {
                q[0] = static_cast<uint8_t>(std::lround(r / a));
                q[1] = static_cast<uint8_t>(std::lround(g / a));
                q[2] = static_cast<uint8_t>(std::lround(b / a));
            }
            // Alpha is averaged over all pixels, colour over alpha only: one opaque red and one
            // clear pixel give full red at alpha 128.
            q[3] = static_cast<uint8_t>(std::lround(a / n));
        }
    }
    return out;
}

namespace {

void appendPicture(std::vector<unsigned long>& data, const IconPicture& picture) {
    data.push_back(static_cast<unsigned long>(picture.width));
    data.push_back(static_cast<unsigned long>(picture.height));
    for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const uint8_t* p = &picture.rgba[i];
        // Opaque red becomes 0xFFFF0000. Xlib takes 32-bit property items as longs, even where a
        // long has 64 bits.
        data.push_back((static_cast<unsigned long>(p[3]) << 24) |
                       (static_cast<unsigned long>(p[0]) << 16) |
                       (static_cast<unsigned long>(p[1]) << 8) | static_cast<unsigned long>(p[2]));
    }
}

}  // namespace

std::vector<unsigned long> windowIconProperty(const IconPicture& picture,
                                              const std::vector<int>& sides) {
    std::vector<unsigned long> data;
    if (picture.width <= 0 || picture.height <= 0) return data;
    appendPicture(data, picture);
    const int largest = std::max(picture.width, picture.height);
    for (int side : sides) {
        // Strictly smaller, so a 64 x 64 picture is not repeated at side 64.
        if (side > 0 && side < largest) appendPicture(data, scaleIcon(picture, side));
    }
    return data;
}

}  // namespace zel::platform
