/*
 * Draws a text field with its shadows, alignment and optional caret or password mask. Each draw
 * refreshes the world matrix, lays the text out again only if it differs from laidOutText, turns
 * the alignment into an offset and passes the string to drawWithShadows. Multiline fields keep
 * their layout in lines and lineWidths, single-line ones in textWidth.
 */
#include "zel/display/TextField.h"

#include <cmath>

#include "zel/core/StringUtils.h"
#include "zel/display/FontCache.h"
#include "zel/display/TextLayout.h"
#include "zel/render/Renderer.h"

namespace zel {

namespace {

Mat4 translation(float x, float y) {
    Mat4 m = Mat4::identity();
    m[12] = x;
    m[13] = y;
    return m;
}

// One "*" per character (per code point; invalid bytes count for nothing).
std::string hidden(const std::string& text) { return std::string(decodeUtf8(text).size(), '*'); }

}  // namespace

// The angle is in degrees: 90 with a distance of 4 gives dx near 0 and dy near 4. Strength scales
// the shade's own alpha.
TextShadow::TextShadow(float angle, float distance, float strength, const Color& shade) {
    const float theta = static_cast<float>(static_cast<double>(angle) * 3.14159 / 180.0);
    dx = std::cos(theta) * distance;
    dy = std::sin(theta) * distance;
    color = shade;
    color.a *= strength;
}

TextField::TextField(const std::string& fontPath, float size, float spacing)
    : font(FontCache::get(fontPath, size)),
      fontSize(static_cast<int32_t>(size)),
      letterSpacing(spacing) {
    m_flushesBeforeDraw = true;  // draws its glyphs itself, above what the batch holds
    material = Material(FontVertexShader, FontFragmentShader);
    material.blendMode = BlendMode::Premultiplied;
    height = size;
    // The layout of the empty text, which a field starts with (and is not laid out again for):
    // one empty line, so a multiline field shows its caret before any text is assigned.
    lines.emplace_back();
    lineWidths.push_back(0);
}

TextField::~TextField() = default;

void TextField::draw() {
    // Must come first: the base draw updates worldMatrix, which the offsets below build on.
    DisplayObject::draw();
    if (!font) return;
    // Fields of equal path and size share one font from FontCache, so each sets its own spacing
    // before measuring and drawing.
    font->setLetterSpacing(letterSpacing);

    if (multiline) {
        if (text != laidOutText) {
            lines = wrapText(*font, text, width);
            if (lines.empty()) lines.emplace_back();
            lineWidths.clear();
            for (const std::string& line : lines) lineWidths.push_back(font->measureText(line));
            laidOutText = text;
        }
        const auto count = static_cast<int32_t>(lines.size());
        // The alignment multiplies half the free space: with height 100, three lines of size 20
        // and a value of 1, top is (100 - 60) * 0.5 = 20; a value of 0 gives 0.
        const float top =
            (float(verticalAlignment) * height - float(verticalAlignment * fontSize * count)) *
            0.5f;
        for (int32_t i = 0; i < count; ++i) {
            const float ox =
                float(alignment) * width * 0.5f - float(lineWidths[size_t(i)] * alignment) * 0.5f;
            const float oy = float(fontSize * i) + top;
            // The caret is appended after layout, so it never shifts the aligned line.
            const bool caret = showCaret && i == count - 1;
            drawWithShadows(worldMatrix * translation(ox, oy),
                            caret ? lines[size_t(i)] + "|" : lines[size_t(i)]);
        }
        return;
    }

    if (text != laidOutText) {
        textWidth = font->measureText(text);
        if (ellipsis && float(textWidth) > width) textWidth = truncateText(*font, text, width);
        laidOutText = text;
    }
    const float ox = float(alignment) * width * 0.5f - float(alignment * textWidth) * 0.5f;
    const float oy =
        (float(verticalAlignment) * height - float(verticalAlignment * fontSize)) * 0.5f;
    std::string drawn = password ? hidden(text) : text;
    if (showCaret) drawn += '|';
    drawWithShadows(worldMatrix * translation(ox, oy), drawn);
}

void TextField::drawWithShadows(const Mat4& matrix, const std::string& drawn) {
    Renderer& renderer = Renderer::instance();
    const Mat4 projection = renderer.projection();
    // Walked in reverse: the first shadow ends up above the others, and the text above them all.
    for (auto shadow = shadows.rbegin(); shadow != shadows.rend(); ++shadow) {
        const Mat4 shifted = matrix * translation(shadow->dx, shadow->dy);
        const Color& c = shadow->color;
        // Shadows fade with the field's world alpha but keep their own hue.
        material.setUniform("color", Color{c.r, c.g, c.b, c.a * worldColor.a});
        material.setUniform("MVP", projection * shifted);
        renderer.applyMaterial(material);
        font->drawText(drawn, shifted);
    }
    material.setUniform("color", worldColor);
    material.setUniform("MVP", projection * matrix);
    renderer.applyMaterial(material);
    font->drawText(drawn, matrix);
}

}  // namespace zel
