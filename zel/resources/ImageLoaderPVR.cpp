#include "zel/resources/ImageLoaderPVR.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <string>

#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/render/GlCheck.h"
#include "zel/render/GlExtensions.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"

namespace zel {

namespace {

// Header fields (little-endian): version 0, flags 4, pixel format 8 (64 bits), colour space 16,
// channel type 20, height 24, width 28, depth 32, surfaces 36, faces 40, MIP levels 44,
// metadata size 48.
uint32_t read32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// An uncompressed format: channel names in the low four bytes, bits per channel in the high four.
constexpr uint64_t channels(char c0, char c1, char c2, char c3, uint8_t b0, uint8_t b1, uint8_t b2,
                            uint8_t b3) {
    return uint64_t(uint8_t(c0)) | uint64_t(uint8_t(c1)) << 8 | uint64_t(uint8_t(c2)) << 16 |
           uint64_t(uint8_t(c3)) << 24 | uint64_t(b0) << 32 | uint64_t(b1) << 40 |
           uint64_t(b2) << 48 | uint64_t(b3) << 56;
}

// Compressed formats are small numbers with the high 32 bits zero.
constexpr uint64_t FormatETC1 = 6;

struct Upload {
    uint64_t pixelFormat;
    GLenum format;  // also the internal format
    GLenum type;
    uint32_t bytesPerPixel;
};

constexpr Upload Uncompressed[] = {
    {channels('r', 'g', 'b', 'a', 8, 8, 8, 8), GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {channels('r', 'g', 'b', 0, 8, 8, 8, 0), GL_RGB, GL_UNSIGNED_BYTE, 3},
    {channels('l', 'a', 0, 0, 8, 8, 0, 0), GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2},
    {channels('l', 0, 0, 0, 8, 0, 0, 0), GL_LUMINANCE, GL_UNSIGNED_BYTE, 1},
    {channels('a', 0, 0, 0, 8, 0, 0, 0), GL_ALPHA, GL_UNSIGNED_BYTE, 1},
    {channels('r', 'g', 'b', 0, 5, 6, 5, 0), GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
    {channels('r', 'g', 'b', 'a', 4, 4, 4, 4), GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2},
    {channels('r', 'g', 'b', 'a', 5, 5, 5, 1), GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2},
};

bool hasEtc1() {
    static const bool has = hasGlExtension("GL_OES_compressed_ETC1_RGB8_texture");
    return has;
}

}  // namespace

ImageLoaderPVR::ImageLoaderPVR(const std::string& path, Image& image) : ImageLoader(path, image) {
    if (!readWholeFile(path, true, m_image.pixels, FileCap::Picture)) return;
    // The sides are only read from a version 3 header: any other file's bytes at those
    // offsets are not a size (a 60-byte text file once reported a width of -2147483648).
    const std::vector<uint8_t>& bytes = m_image.pixels;
    if (bytes.size() < HeaderSize || read32(bytes.data()) != Version3) {
        std::vector<uint8_t>().swap(m_image.pixels);
        Log::alert("Error loading texture %s", m_image.name.c_str());
        return;
    }
    const uint32_t height = read32(bytes.data() + 24);
    const uint32_t width = read32(bytes.data() + 28);
    // The file is the upload's data, so only the sides need the texture limit; a refused file
    // keeps no bytes and stays 0 x 0.
    if (!admitSize(width, height, 0)) {
        std::vector<uint8_t>().swap(m_image.pixels);
        return;
    }
    m_image.height = int32_t(height);
    m_image.width = int32_t(width);
}

bool ImageLoaderPVR::loadTexture(const uint8_t* data, size_t size, uint32_t* texture) {
    if (!data || size < HeaderSize || read32(data) != Version3) return false;
    const uint64_t pixelFormat = uint64_t(read32(data + 8)) | uint64_t(read32(data + 12)) << 32;
    const uint32_t height = read32(data + 24);
    const uint32_t width = read32(data + 28);
    const uint32_t metadataSize = read32(data + 48);
    if (width == 0 || height == 0) return false;

    GLint maxSize = 0;
    ZEL_GL_CHECK(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize));
    if (width > uint32_t(maxSize) || height > uint32_t(maxSize)) return false;

    const Upload* upload = nullptr;
    for (const Upload& candidate : Uncompressed) {
        if (candidate.pixelFormat == pixelFormat) upload = &candidate;
    }
    const bool etc1 = pixelFormat == FormatETC1 && hasEtc1();
    if (!upload && !etc1) return false;

    // 64-bit arithmetic: the sides are at most the GL limit, so nothing here overflows.
    const uint64_t needed = etc1 ? uint64_t((width + 3) / 4) * ((height + 3) / 4) * 8
                                 : uint64_t(width) * height * upload->bytesPerPixel;
    const uint64_t start = uint64_t(HeaderSize) + metadataSize;
    if (start > size || needed > size - start) return false;
    const uint8_t* pixels = data + start;

    // Start from a clear error flag so the check below sees this upload's result only.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    GLuint name = *texture;
    if (name == 0) ZEL_GL_CHECK(glGenTextures(1, &name));
    Renderer& renderer = Renderer::instance();
    renderer.bindTexture(name);
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    renderer.setUnpackAlignment(1);
    // The upload is judged by the glGetError below, so it is not wrapped in a check.
    if (etc1) {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, GLsizei(width), GLsizei(height),
                               0, GLsizei(needed), pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(upload->format), GLsizei(width), GLsizei(height), 0,
                     upload->format, upload->type, pixels);
    }
    Renderer::textureChanged(name);
    if (glGetError() != GL_NO_ERROR) {
        if (*texture == 0) Renderer::deleteTexture(name);
        return false;
    }
    *texture = name;
    return true;
}

}  // namespace zel
