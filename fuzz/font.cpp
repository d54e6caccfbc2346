// TrueType files through TTFFont: loading (FontCheck, then stb_truetype), measuring, and drawing
// a text of ASCII and a few other code points, which rasterises glyphs into the atlas, at two
// sizes on a real GL ES 2.0 context (Mesa, surfaceless). The input is the font file.
//
// stb_truetype is compiled into this target (StbTrueType.cpp) rather than taken from Debian's
// libstb, so AddressSanitizer sees its reads and its assertions are on.

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "GlSupport.h"
#include "zel/core/Geometry.h"
#include "zel/render/TTFFont.h"

namespace {
// ASCII, Latin-1, Greek, Cyrillic, a CJK ideograph, one past the BMP and the replacement
// character: each cmap format meets code points it does and does not map.
const char* const Text =
    "Wq Ag~!0 \xC3\xA9\xC3\xBF \xCE\xA9 \xD0\x96 \xE6\xBC\xA2 \xF0\x9F\x98\x80 \xEF\xBF\xBD";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    fuzzsupport::startHeadlessGl();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzzsupport::writeScratch(data, size, ".ttf");
    for (const float pixels : {12.0f, 40.0f}) {
        zel::TTFFont font(path, pixels);
        const int32_t measured = font.measureText(Text);
        if (!font.isLoaded() && measured != 0) std::abort();
        // Without a program bound the draw itself is a GL error, which is all right here.
        font.drawText(Text, zel::Mat4());
        // A rebuild leaves the old texture name alone (after a lost context it means nothing);
        // here the context lives on, so it is deleted, or every input would keep one.
        const uint32_t before = font.texture();
        font.rebuildTexture();
        if (font.texture() != before) glDeleteTextures(1, &before);
        fuzzsupport::clearGlErrors();
    }
    return 0;
}
