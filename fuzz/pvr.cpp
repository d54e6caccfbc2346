// PVR version 3 files: the header read when the image is made, then the texture upload from the
// file bytes on a real GL ES 2.0 context (Mesa, surfaceless), since that is where the format and
// level sizes are trusted.

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "ImageCheck.h"
#include "platform/HeadlessContext.h"
#include "zel/resources/ImageLoaderPVR.h"

namespace {
zel::platform::HeadlessContext* context = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    context = new zel::platform::HeadlessContext();  // lives until exit, like the game's
    if (!context->create(16, 16)) {
        std::fprintf(stderr, "no GL context: %s\n", context->error().c_str());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzzsupport::writeScratch(data, size, ".pvr");
    zel::Image image = fuzzsupport::bareImage();
    zel::ImageLoaderPVR loader(path, image);
    if (image.width < 0 || image.height < 0) std::abort();
    GLuint texture = 0;
    if (zel::ImageLoaderPVR::loadTexture(data, size, &texture)) glDeleteTextures(1, &texture);
    while (glGetError() != GL_NO_ERROR) {
    }
    return 0;
}
