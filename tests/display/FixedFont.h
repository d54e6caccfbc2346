#pragma once
// A font of fixed advances for layout tests: every character is 10 pixels wide except a space
// (5), "M" (50) and a line feed (0); letter spacing is added between glyphs as a real font does.
// It draws nothing: drawText records the text and the translation of the matrix it was given.

#include <string>
#include <string_view>
#include <vector>

#include "zel/core/StringUtils.h"
#include "zel/render/ITextFont.h"

namespace displaytest {

class FixedFont : public zel::ITextFont {
  public:
    struct Drawn {
        std::string text;
        float x, y;
        float spacing;  // the letter spacing in effect for this draw
    };

    static int32_t advance(int32_t codePoint) {
        switch (codePoint) {
            case ' ':
                return 5;
            case 'M':
                return 50;
            case '\n':
                return 0;
            default:
                return 10;
        }
    }
    int32_t measureText(std::string_view text) override {
        const std::vector<int32_t> codePoints = zel::decodeUtf8(std::string(text));
        float width = 0.0f;
        for (int32_t c : codePoints) width += float(advance(c));
        if (!codePoints.empty()) width += float(codePoints.size() - 1) * spacing;
        ++measures;
        measuredBytes += text.size();
        return int32_t(width);
    }
    void drawText(std::string_view text, const zel::Mat4& transform) override {
        drawn.push_back({std::string(text), transform[12], transform[13], spacing});
    }
    void setLetterSpacing(float pixels) override { spacing = pixels; }

    float spacing = 0.0f;
    int measures = 0;
    size_t measuredBytes = 0;  // the bytes of every text measured, in all
    std::vector<Drawn> drawn;
};

}  // namespace displaytest
