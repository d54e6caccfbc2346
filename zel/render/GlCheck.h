#pragma once
// Debug checking of GL calls. Wrap every GL call of the framework:
//
//     ZEL_GL_CHECK(glBindTexture(GL_TEXTURE_2D, name));
//
// With ZEL_GL_CHECKS=1 (the test build and debug builds) each wrapped call is followed by
// glGetError; every error found is logged with the call's text, file and line and counted, so a
// test can assert that a piece of drawing left no error behind (the test fixture fails a test
// that did). Without it the macro is the bare call. Main thread only, with a current context.
// Code that reads glGetError itself to judge a call (a texture upload that may fail) leaves that
// one call unwrapped.

#include <cstdint>

namespace zel {

// Errors found by the checks since the process started (or since the last reset).
uint64_t glCheckErrorCount();
void resetGlCheckErrorCount();

// Differences the renderer found between its cached GL state and the driver's (Renderer::
// verifyCachedState, before every draw of the framework under ZEL_GL_CHECKS): something changed GL
// state behind the renderer's back, or the renderer's bookkeeping is wrong.
uint64_t glStateMismatchCount();
void resetGlStateMismatchCount();

namespace detail {
// Drains glGetError, logging and counting each error against the call that preceded it.
void checkGlErrors(const char* call, const char* file, int line);
// Logs and counts one difference: which state, the value the renderer holds, the driver's.
void reportStateMismatch(const char* state, long long cached, long long driver);
}  // namespace detail

}  // namespace zel

#if ZEL_GL_CHECKS
#define ZEL_GL_CHECK(call)                                       \
    do {                                                         \
        call;                                                    \
        ::zel::detail::checkGlErrors(#call, __FILE__, __LINE__); \
    } while (false)
#else
#define ZEL_GL_CHECK(call) \
    do {                   \
        call;              \
    } while (false)
#endif
