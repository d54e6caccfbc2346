#pragma once
// Turns one image file into the pixels of its Image. readHeader runs on the main thread while
// the Image is constructed (so the pixel size is known at once); decode runs on the resource
// loading thread and touches only its own state and its Image's pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace zel {

class Image;

class ImageLoader {
  public:
    // The image must outlive the loader (the image owns it).
    ImageLoader(const std::string& path, Image& image) : m_path(path), m_image(image) {}
    // Reads the file and its header; sets the image's width, height and format.
    [[nodiscard]] virtual bool readHeader() = 0;
    // Produces the image's pixels: rows top first, width x bytes-per-pixel bytes each, no gap.
    [[nodiscard]] virtual bool decode() = 0;
    virtual ~ImageLoader() = default;

    // The largest pixel buffer a decoder may allocate for one image (256 MiB, e.g. 8192 x 8192
    // RGBA). Larger pictures have no place in a 2D game's textures, and a header that claims
    // one would otherwise make the loading thread zero gigabytes before the data runs out.
    static constexpr uint64_t MaxPixelBytes = uint64_t(256) << 20;
    // GL_MAX_TEXTURE_SIZE of the context, read the first time a context answers (main thread).
    static int32_t maxTextureSide();
    // The side assumed while no context answers: the smallest limit GL ES 2.0 hardware of
    // today reports is 2048; Mesa's is 16384.
    static constexpr int32_t FallbackTextureSide = 4096;

    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

  protected:
    // True when a picture of these sides fits a texture and its decoded rows (bytesPerPixel
    // each) stay within MaxPixelBytes. Otherwise alerts with the file and the size and returns
    // false: the caller then allocates nothing and the image stays without pixels. Checked
    // with the header's own values, before any buffer is sized from them.
    bool admitSize(uint64_t width, uint64_t height, uint32_t bytesPerPixel) const;

    std::string m_path;  // the file, exactly as requested
    Image& m_image;
};

}  // namespace zel
