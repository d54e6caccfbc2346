#include "zel/resources/ImageLoader.h"

#include <GLES2/gl2.h>

#include <atomic>
#include <cinttypes>

#include "zel/core/Log.h"

namespace zel {

int32_t ImageLoader::maxTextureSide() {
    // Without a current context GL answers nothing; the next call asks again. Every context of
    // one driver reports the same limit, so one answer is kept for the process.
    static std::atomic<int32_t> cached{0};
    int32_t side = cached.load(std::memory_order_relaxed);
    if (side > 0) return side;
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    if (value <= 0) {
        glGetError();  // the query's own error, if any: not for the next upload to be blamed for
        return FallbackTextureSide;
    }
    cached.store(int32_t(value), std::memory_order_relaxed);
    return int32_t(value);
}

bool ImageLoader::admitSize(uint64_t width, uint64_t height, uint32_t bytesPerPixel) const {
    const uint64_t limit = uint64_t(maxTextureSide());
    if (width > limit || height > limit) {
        Log::alert("Image '%s' is %" PRIu64 "x%" PRIu64
                   ": a side is above the texture limit of %" PRIu64,
                   m_path.c_str(), width, height, limit);
        return false;
    }
    // Both sides are below 2^31 here and bytesPerPixel is at most 4: no overflow.
    const uint64_t bytes = width * height * bytesPerPixel;
    if (bytes > MaxPixelBytes) {
        Log::alert("Image '%s' is %" PRIu64 "x%" PRIu64 ": its %" PRIu64
                   " bytes of pixels are above the limit of %" PRIu64,
                   m_path.c_str(), width, height, bytes, MaxPixelBytes);
        return false;
    }
    return true;
}

}  // namespace zel
