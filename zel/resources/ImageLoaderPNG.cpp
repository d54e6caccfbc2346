#include "zel/resources/ImageLoaderPNG.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/resources/Image.h"

namespace zel {

ImageLoaderPNG::~ImageLoaderPNG() { release(); }

void ImageLoaderPNG::release() {
    if (m_png) png_destroy_read_struct(&m_png, m_info ? &m_info : nullptr, nullptr);
    m_png = nullptr;
    m_info = nullptr;
}

void ImageLoaderPNG::readData(png_structp png, png_bytep out, png_size_t length) {
    auto* self = static_cast<ImageLoaderPNG*>(png_get_io_ptr(png));
    // A request beyond the buffer is a truncated file: a libpng error, never a read past it.
    if (length > self->m_bytes.size() - self->m_offset) png_error(png, "Read past end of data");
    std::memcpy(out, self->m_bytes.data() + self->m_offset, length);
    self->m_offset += length;
}

// libpng's complaints go to the log with the file they are about (its own handlers would write
// them to standard error without the name); an error then jumps back to the setjmp of the call
// that is running, as libpng's default handler does.
void ImageLoaderPNG::reportError(png_structp png, png_const_charp message) {
    auto* self = static_cast<ImageLoaderPNG*>(png_get_error_ptr(png));
    Log::print("Error decoding '%s': %s", self->m_path.c_str(), message);
    png_longjmp(png, 1);
}

void ImageLoaderPNG::reportWarning(png_structp png, png_const_charp message) {
    auto* self = static_cast<ImageLoaderPNG*>(png_get_error_ptr(png));
    Log::print("Warning decoding '%s': %s", self->m_path.c_str(), message);
}

namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

bool ImageLoaderPNG::sidesAdmitted() const {
    // A PNG starts with its 8-byte signature and the IHDR chunk: length 13, "IHDR", width,
    // height (big-endian). Anything else is left to libpng, which reports it.
    static const uint8_t ihdr[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (m_bytes.size() < 24 || png_sig_cmp(m_bytes.data(), 0, 8) != 0 ||
        std::memcmp(m_bytes.data() + 8, ihdr, sizeof ihdr) != 0) {
        return true;
    }
    return admitSize(bigEndian32(m_bytes.data() + 16), bigEndian32(m_bytes.data() + 20), 1);
}

bool ImageLoaderPNG::readHeader() {
    if (!readWholeFile(m_path, true, m_bytes, FileCap::Picture)) return false;
    m_offset = 0;
    // The sides are checked before libpng sees the file, so a refusal names the file and its
    // size instead of only libpng's limit message.
    if (!sidesAdmitted()) {
        std::vector<uint8_t>().swap(m_bytes);
        return false;
    }

    m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, reportError, reportWarning);
    if (m_png) m_info = png_create_info_struct(m_png);
    if (!m_png || !m_info || !parseHeader()) {
        release();
        std::vector<uint8_t>().swap(m_bytes);
        return false;
    }
    return true;
}

bool ImageLoaderPNG::parseHeader() {
    if (setjmp(png_jmpbuf(m_png))) return false;

    png_set_read_fn(m_png, this, readData);
    // The second guard: libpng itself refuses larger sides and larger ancillary chunks.
    const png_uint_32 side = png_uint_32(maxTextureSide());
    png_set_user_limits(m_png, side, side);
    png_set_chunk_malloc_max(m_png, ChunkBytesLimit);
    png_set_expand(m_png);  // palette -> RGB, grey < 8 bits -> 8 bits, tRNS -> alpha channel
    png_read_info(m_png, m_info);

    const int colorType = png_get_color_type(m_png, m_info);
    png_set_strip_16(m_png);
    png_set_packing(m_png);
    // Grey with alpha has two channels, which no texture format here holds: widen to RGBA.
    // Grey with a transparency chunk gains its alpha channel from the expansion above.
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA ||
        (colorType == PNG_COLOR_TYPE_GRAY && png_get_valid(m_png, m_info, PNG_INFO_tRNS))) {
        png_set_gray_to_rgb(m_png);
    }
    png_set_interlace_handling(m_png);
    png_read_update_info(m_png, m_info);

    // The format comes from what the transformations produce, so each row fits width x bpp.
    const png_uint_32 width = png_get_image_width(m_png, m_info);
    const png_uint_32 height = png_get_image_height(m_png, m_info);
    const int channels = png_get_channels(m_png, m_info);
    uint32_t format = 0;
    switch (channels) {
        case 1:
            format = GL_ALPHA;
            break;
        case 3:
            format = GL_RGB;
            break;
        case 4:
            format = GL_RGBA;
            break;
        default:
            png_error(m_png, "unexpected channel count after transformations");
    }
    if (png_get_rowbytes(m_png, m_info) != png_size_t(width) * png_size_t(channels)) {
        png_error(m_png, "unexpected row size after transformations");
    }
    if (!admitSize(width, height, uint32_t(channels))) return false;
    m_image.width = int32_t(width);
    m_image.height = int32_t(height);
    m_image.format = format;
    return true;
}

bool ImageLoaderPNG::decode() {
    if (!m_png) return false;
    const size_t bpp = m_image.format == GL_ALPHA ? 1 : m_image.format == GL_RGB ? 3 : 4;
    const size_t rowBytes = size_t(m_image.width) * bpp;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    bool ok = false;
    try {
        pixels.resize(rowBytes * size_t(m_image.height));
        rows.resize(size_t(m_image.height));
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = pixels.data() + i * rowBytes;
        ok = true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    ok = ok && readRows(rows.data());
    // Nothing reads the file or libpng's state again: without this each decoded PNG would keep
    // them (the file bytes and some 25 KB of libpng's) for the life of the process.
    release();
    std::vector<uint8_t>().swap(m_bytes);
    if (!ok) return false;
    m_image.pixels = std::move(pixels);
    return true;
}

bool ImageLoaderPNG::readRows(png_bytep* rows) {
    if (setjmp(png_jmpbuf(m_png))) return false;
    png_read_image(m_png, rows);
    return true;
}

}  // namespace zel
