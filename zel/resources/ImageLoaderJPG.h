#pragma once
// JPEG files through libjpeg. The width is rounded up to a multiple of 4 pixels; each row's
// padding pixels repeat the row's last real pixel, so the texture's right edge has no seam.
// Library errors never end the process: they jump back here, are logged with the library's
// message, and leave the image without pixels.

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "zel/resources/ImageLoader.h"

namespace zel {

class ImageLoaderJPG : public ImageLoader {
  public:
    ImageLoaderJPG(const std::string& path, Image& image);
    ~ImageLoaderJPG() override;

    // Main thread: reads the file, parses the header and starts decompression.
    [[nodiscard]] bool readHeader() override;
    // Loading thread: reads all scanlines into rows of the rounded width.
    [[nodiscard]] bool decode() override;

    // libjpeg's working memory for one picture: twice the largest pixel buffer (a progressive
    // picture of that size keeps two bytes a sample) and some room for tables.
    static constexpr uint64_t WorkingMemoryLimit = 2 * MaxPixelBytes + (uint64_t(16) << 20);

  private:
    struct ErrorManager {
        jpeg_error_mgr pub;  // first: libjpeg sees only this part
        std::jmp_buf jump;
        ImageLoaderJPG* owner;
    };
    static void errorExit(j_common_ptr cinfo);
    // The calls that run under the error recovery; no object with a destructor lives in their
    // frames, since a library error jumps out of them.
    [[nodiscard]] bool startDecompress();
    [[nodiscard]] bool readScanlines(uint8_t* pixels, size_t rowBytes);

    std::vector<uint8_t> m_bytes;  // the whole file
    jpeg_decompress_struct m_cinfo;
    ErrorManager m_error;
    bool m_started = false;  // decompression started; scanlines may be read
};

}  // namespace zel
