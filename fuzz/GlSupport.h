#pragma once
// For the fuzz targets that draw: a real GL ES 2.0 context (Mesa, surfaceless) made current once
// and kept until exit, like the game's, and a way to forget the GL errors an input provoked.
// Header-only: only the targets that draw link the platform layer.

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>

#include "platform/HeadlessContext.h"

namespace fuzzsupport {

// Makes the context current, or ends the run: without it the target tests nothing.
inline void startHeadlessGl() {
    // Held by a static, so a leak check at exit finds it still reachable.
    static auto* context = new zel::platform::HeadlessContext();
    if (!context->create(16, 16)) {
        std::fprintf(stderr, "no GL context: %s\n", context->error().c_str());
        std::abort();
    }
}

inline void clearGlErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace fuzzsupport
