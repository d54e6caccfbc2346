// For libraries that call glDrawArrays / glDrawElements straight from their own shared library
// (SFML): the program defines the two symbols itself. The dynamic linker binds a library's
// references to the executable's definition first; these count and forward to the next
// definition in the search order, libGL's.

#include <dlfcn.h>

#include <cstdint>

#include "common/GlDrawCounter.h"

namespace {
uint64_t g_drawCalls = 0;
}

extern "C" {

__attribute__((visibility("default"))) void glDrawArrays(unsigned int mode, int first, int count) {
    using Fn = void (*)(unsigned int, int, int);
    static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "glDrawArrays"));
    ++g_drawCalls;
    real(mode, first, count);
}

__attribute__((visibility("default"))) void glDrawElements(unsigned int mode, int count,
                                                           unsigned int type, const void* indices) {
    using Fn = void (*)(unsigned int, int, unsigned int, const void*);
    static Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "glDrawElements"));
    ++g_drawCalls;
    real(mode, count, type, indices);
}
}

namespace bunny {

uint64_t glDrawCalls() { return g_drawCalls; }

}  // namespace bunny
