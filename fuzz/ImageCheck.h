#pragma once
// What every image reader promises whatever the bytes: decoded pixels are exactly
// width x height x bytes-per-pixel, and an image without pixels is still a valid, empty one.

#include <GLES2/gl2.h>

#include <cstdlib>

#include "zel/resources/Image.h"

namespace fuzzsupport {

inline void checkDecodedImage(const zel::Image& image) {
    if (image.width < 0 || image.height < 0) std::abort();
    if (image.pixels.empty()) return;
    size_t channels = image.format == GL_ALPHA ? 1 : image.format == GL_RGB ? 3 : 4;
    if (image.pixels.size() != size_t(image.width) * size_t(image.height) * channels) std::abort();
}

// An Image that owns no loader and no texture: the fuzz targets attach their own loader to it.
// The extension is one no loader claims, so construction touches neither files nor GL.
inline zel::Image bareImage() { return zel::Image("fuzz-input.none", GL_CLAMP_TO_EDGE); }

}  // namespace fuzzsupport
