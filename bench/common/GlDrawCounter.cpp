// Linked with -Wl,--wrap=glDrawArrays -Wl,--wrap=glDrawElements: every call to those two in the
// program and in the static libraries linked into it lands here first.
#include "common/GlDrawCounter.h"

#include <GLES2/gl2.h>

namespace {
uint64_t g_drawCalls = 0;
}

extern "C" {
void __real_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void __real_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices);

void __wrap_glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++g_drawCalls;
    __real_glDrawArrays(mode, first, count);
}

void __wrap_glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++g_drawCalls;
    __real_glDrawElements(mode, count, type, indices);
}
}

namespace bunny {

uint64_t glDrawCalls() { return g_drawCalls; }

}  // namespace bunny
