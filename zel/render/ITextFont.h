#pragma once
// A font text fields draw with: measures and draws UTF-8 text at one pixel size. Implemented by
// TTFFont; text fields hold fonts through this interface and never delete them (the font cache
// owns them). Main thread only.

#include <cstdint>
#include <string_view>

#include "zel/core/Geometry.h"

namespace zel {

class ITextFont {
  public:
    virtual ~ITextFont() = default;

    // Width in pixels of the text on one line (up to its first zero byte).
    virtual int32_t measureText(std::string_view text) = 0;
    // Draws the text with its pen's top-left at (0, 0) of the current program's coordinates: the
    // caller has made the font program current with its uniforms and flushed the batch.
    virtual void drawText(std::string_view text, const Mat4& transform) = 0;
    // Extra pixels after every glyph's advance. Fonts are shared, so callers set it before each
    // measure or draw.
    virtual void setLetterSpacing(float /*pixels*/) {}
    // Builds the glyph texture again (after the GL context lost its textures).
    virtual void rebuildTexture() {}
};

}  // namespace zel
