/*
 * Reads and logs pending GL errors after a call, and logs places where cached GL state and the
 * driver disagree. Both kinds of report also raise a counter that can be read and reset
 * separately, so a caller can reset, run some drawing and then look at the total.
 */
#include "zel/render/GlCheck.h"

#include <GLES2/gl2.h>

#include <atomic>

#include "zel/core/Log.h"

namespace zel {

namespace {

std::atomic<uint64_t> errorCount{0};
std::atomic<uint64_t> mismatchCount{0};

const char* errorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

}  // namespace

uint64_t glCheckErrorCount() { return errorCount.load(); }

void resetGlCheckErrorCount() { errorCount.store(0); }

uint64_t glStateMismatchCount() { return mismatchCount.load(); }

void resetGlStateMismatchCount() { mismatchCount.store(0); }

namespace detail {

// Reading an error clears it in GL, so a later glGetError elsewhere will not see what was logged
// here. Each error read counts once, so one call can add up to 8.
void checkGlErrors(const char* call, const char* file, int line) {
    // A context reports at most one error per kind between reads; a bound keeps a lost context
    // (which may report for ever) from looping.
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        ++errorCount;
        Log::print("GL error 0x%04x (%s) after %s at %s:%d", unsigned(error), errorName(error),
                   call, file, line);
    }
}

void reportStateMismatch(const char* state, long long cached, long long driver) {
    ++mismatchCount;
    // The driver's value is printed first, the reverse of the parameter order.
    Log::print("GL state differs from the renderer's cache: %s is %lld in the driver, %lld cached",
               state, driver, cached);
}

}  // namespace detail

}  // namespace zel
