#pragma once
// PowerVR texture files (version 3). The constructor reads the whole file into the image's
// pixels and takes the size from the 52-byte header; there is nothing to decode off the main
// thread. loadTexture turns the file bytes into a GL texture when the image is finished.
//
// Formats: uncompressed 8-bit channels RGBA8888, RGB888, LA88, L8, A8; packed 16-bit RGB565,
// RGBA4444, RGBA5551; ETC1 when the GL offers GL_OES_compressed_ETC1_RGB8_texture. Level 0 of
// the first surface and face is uploaded, with linear filtering and no mipmaps.

#include <cstddef>
#include <cstdint>

#include "zel/resources/ImageLoader.h"

namespace zel {

class ImageLoaderPVR : public ImageLoader {
  public:
    // Main thread. A file that cannot be read, is shorter than the header, is not a version 3
    // PVR or has a side above the texture limit leaves the image without pixels and 0 x 0
    // ("Error loading texture %s" for the first two kinds, the size message for the last).
    ImageLoaderPVR(const std::string& path, Image& image);

    [[nodiscard]] bool readHeader() override { return true; }
    [[nodiscard]] bool decode() override { return true; }

    // Creates the texture from a whole PVR file in memory; a non-zero *texture is filled in
    // place of creating a new name. False, with *texture unchanged, for a file that is not a
    // version 3 PVR, holds an unsupported format, or is shorter than its level 0 needs.
    // Main thread, GL context current; leaves GL_TEXTURE_2D bound to the texture on success.
    [[nodiscard]] static bool loadTexture(const uint8_t* data, size_t size, uint32_t* texture);

    static constexpr size_t HeaderSize = 52;
    static constexpr uint32_t Version3 = 0x03525650;  // "PVR\3" read little-endian
};

}  // namespace zel
