// PVR version 3 files: the header read when the image is made, then the texture upload from the
// file bytes on a real GL ES 2.0 context (Mesa, surfaceless), since that is where the format and
// level sizes are trusted.

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "GlSupport.h"
#include "ImageCheck.h"
#include "zel/resources/ImageLoaderPVR.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    fuzzsupport::startHeadlessGl();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzzsupport::writeScratch(data, size, ".pvr");
    zel::Image image = fuzzsupport::bareImage();
    zel::ImageLoaderPVR loader(path, image);
    if (image.width < 0 || image.height < 0) std::abort();
    GLuint texture = 0;
    if (zel::ImageLoaderPVR::loadTexture(data, size, &texture)) glDeleteTextures(1, &texture);
    fuzzsupport::clearGlErrors();
    return 0;
}
