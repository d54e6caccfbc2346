#pragma once
// PNG files through libpng, decoded to 8 bits per channel. Palettes, low-bit grey and
// transparency chunks are expanded, 16-bit channels stripped to 8, and grey with alpha (or grey
// with a transparency chunk) widened to RGBA, so every decoded row is width x 1, 3 or 4 bytes:
// one channel becomes GL_ALPHA (grey pictures are alpha masks), three GL_RGB, four GL_RGBA.

#include <png.h>

#include <cstdint>
#include <vector>

#include "zel/resources/ImageLoader.h"

namespace zel {

class ImageLoaderPNG : public ImageLoader {
  public:
    using ImageLoader::ImageLoader;
    ~ImageLoaderPNG() override;

    // Main thread: reads the file, parses the header and fixes the transformations.
    [[nodiscard]] bool readHeader() override;
    // Loading thread: decodes all rows (every interlace pass), then frees the file bytes and
    // libpng's state.
    [[nodiscard]] bool decode() override;

    // Whether libpng's structures are still held (from a successful readHeader to decode).
    bool holdsDecoderState() const { return m_png != nullptr; }

    // The most libpng may allocate for one ancillary chunk (text, profiles).
    static constexpr png_alloc_size_t ChunkBytesLimit = 8u << 20;

  private:
    static void readData(png_structp png, png_bytep out, png_size_t length);
    // "Error decoding 'PATH': MESSAGE" / "Warning decoding 'PATH': MESSAGE" in the log.
    [[noreturn]] static void reportError(png_structp png, png_const_charp message);
    static void reportWarning(png_structp png, png_const_charp message);
    // The two calls that run under libpng's error recovery; no object with a destructor lives
    // in their frames, since a libpng error jumps out of them.
    [[nodiscard]] bool parseHeader();
    // The sides of the IHDR chunk, read straight from the file bytes, within the limits.
    bool sidesAdmitted() const;
    [[nodiscard]] bool readRows(png_bytep* rows);
    void release();

    std::vector<uint8_t> m_bytes;  // the whole file
    size_t m_offset = 0;           // next byte libpng gets
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

}  // namespace zel
