// UTF-8 text through the TrueType font and the text layout: measuring, word wrapping, truncation
// with "...", and the glyph atlas a draw fills (rasterising, packing, growing), on a real GL ES
// 2.0 context (Mesa, surfaceless) with the game's font.
//
// Input: byte 0 picks the font size and the letter spacing, bytes 1-2 the width (little endian,
// 0xffff for not a number, the top bit for negative); the rest is the text.

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "FuzzSupport.h"
#include "GlSupport.h"
#include "zel/core/Geometry.h"
#include "zel/display/TextLayout.h"
#include "zel/render/TTFFont.h"

namespace {
constexpr const char* FontPath = "assets/fonts/Neuropol-Regular.ttf";
zel::TTFFont* fonts[2] = {};  // live until exit, like the font cache's
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    fuzzsupport::startHeadlessGl();
    fonts[0] = new zel::TTFFont(FontPath, 12.0f);
    fonts[1] = new zel::TTFFont(FontPath, 36.0f);
    if (!fonts[0]->isLoaded() || !fonts[1]->isLoaded()) {
        std::fprintf(stderr, "%s does not load (run from the staged data root)\n", FontPath);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    zel::TTFFont*& slot = fonts[data[0] & 1];
    if (slot->atlasWidth() > 2048 || slot->atlasHeight() > 2048) {
        // A font keeps every glyph it drew; start over before the inputs together fill memory.
        const float pixels = slot == fonts[0] ? 12.0f : 36.0f;
        delete slot;
        slot = new zel::TTFFont(FontPath, pixels);
    }
    zel::TTFFont& font = *slot;
    font.setLetterSpacing(float((data[0] >> 1) & 7) - 2.0f);
    const uint16_t rawWidth = uint16_t(data[1] | (data[2] << 8));
    float width = float(rawWidth & 0x7fff);
    if (rawWidth == 0xffff)
        width = std::numeric_limits<float>::quiet_NaN();
    else if (rawWidth & 0x8000)
        width = -width;
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);

    const int32_t measured = font.measureText(text);
    if (measured < 0 && font.letterSpacing() >= 0.0f) std::abort();

    // Wrapping moves on by at least one byte per line and keeps the text's bytes in order.
    const std::vector<std::string> lines = zel::wrapText(font, text, width);
    if (lines.size() > text.size() + 1) std::abort();  // "\n" alone is two empty lines
    size_t searchFrom = 0;
    for (const std::string& line : lines) {
        const size_t at = text.find(line, searchFrom);
        if (at == std::string::npos) std::abort();
        searchFrom = at + line.size();
    }

    std::string shortened = text;
    const int32_t truncatedWidth = zel::truncateText(font, shortened, width);
    if (shortened != text) {
        if (shortened.size() < 3 || shortened.compare(shortened.size() - 3, 3, "...") != 0) {
            std::abort();
        }
        if (font.measureText(shortened) != truncatedWidth) std::abort();
    }

    // Drawing rasterises the glyphs not yet in the atlas (growing it when full); without a
    // program bound the draw itself is a GL error, which is all right here.
    font.drawText(text, zel::Mat4());
    fuzzsupport::clearGlErrors();
    return 0;
}
