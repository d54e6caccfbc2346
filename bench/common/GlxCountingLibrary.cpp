// A stand-in for libGL that SDL loads in its place (SDL_OPENGL_LIBRARY): it depends on the real
// libGL, so every symbol SDL looks up in it resolves to the real one, except the two lookup
// functions, which hand out counting versions of glDrawArrays and glDrawElements. Those count and
// forward to the real entry points. Nothing is preloaded into the process.

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

extern "C" {

typedef unsigned int GLenum;
typedef int GLint;
typedef int GLsizei;
typedef void (*DrawArraysFn)(GLenum, GLint, GLsizei);
typedef void (*DrawElementsFn)(GLenum, GLsizei, GLenum, const void*);
typedef void* (*GetProcFn)(const unsigned char*);

namespace {
DrawArraysFn g_realDrawArrays = nullptr;
DrawElementsFn g_realDrawElements = nullptr;
uint64_t g_draws = 0;
int g_hooked = 0;

void countingDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++g_draws;
    g_realDrawArrays(mode, first, count);
}

void countingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    ++g_draws;
    g_realDrawElements(mode, count, type, indices);
}

void* lookUp(const char* lookupName, const unsigned char* name) {
    static GetProcFn realArb =
        reinterpret_cast<GetProcFn>(dlsym(RTLD_NEXT, "glXGetProcAddressARB"));
    static GetProcFn realPlain = reinterpret_cast<GetProcFn>(dlsym(RTLD_NEXT, "glXGetProcAddress"));
    GetProcFn real = std::strcmp(lookupName, "glXGetProcAddressARB") == 0 ? realArb : realPlain;
    if (!real) real = realArb ? realArb : realPlain;
    if (!real) return nullptr;
    void* function = real(name);
    const char* n = reinterpret_cast<const char*>(name);
    if (function && std::strcmp(n, "glDrawArrays") == 0) {
        g_realDrawArrays = reinterpret_cast<DrawArraysFn>(function);
        g_hooked |= 1;
        return reinterpret_cast<void*>(&countingDrawArrays);
    }
    if (function && std::strcmp(n, "glDrawElements") == 0) {
        g_realDrawElements = reinterpret_cast<DrawElementsFn>(function);
        g_hooked |= 2;
        return reinterpret_cast<void*>(&countingDrawElements);
    }
    return function;
}
}  // namespace

__attribute__((visibility("default"))) void* glXGetProcAddressARB(const unsigned char* name) {
    return lookUp("glXGetProcAddressARB", name);
}

__attribute__((visibility("default"))) void* glXGetProcAddress(const unsigned char* name) {
    return lookUp("glXGetProcAddress", name);
}

// Draw calls made through the handed-out entry points, and which of them were asked for
// (bit 0 glDrawArrays, bit 1 glDrawElements): a library that never asked is not counted.
__attribute__((visibility("default"))) uint64_t bunny_glcount_draws() { return g_draws; }
__attribute__((visibility("default"))) int bunny_glcount_hooked() { return g_hooked; }

}  // extern "C"
