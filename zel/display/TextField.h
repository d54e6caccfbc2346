#pragma once
// A display object showing UTF-8 text in one TrueType font at one size, in a box of width x
// height: on one line (shortened with "..." when too wide) or word-wrapped over several lines,
// aligned left, centred or right and top, middle or bottom, with any number of drop shadows
// below it. Drawn with its own material (the font program, premultiplied blending) and one draw
// call per shadow plus one, outside the renderer's batch, which is flushed first. Main thread
// only.
//
//   auto* score = new TextField("assets/fonts/Neuropol-Regular.ttf", 24.0f, 0.0f);
//   score->width = 200.0f;
//   score->alignment = 2;                                      // right
//   score->addShadow(TextShadow(45.0f, 2.0f, 0.8f, Color{0.0f, 0.0f, 0.0f, 1.0f}));
//   score->text = "SCORE 1200";
//   stage.addChild(score);
//
// The layout (lines, widths, the shortened line) is made again only when text changes: changing
// width, alignment, multiline or the font alone does not redo it. A shortened single line
// replaces text itself.

#include <cstdint>
#include <string>
#include <vector>

#include "zel/display/DisplayObject.h"
#include "zel/render/ITextFont.h"

namespace zel {

// One drop shadow: its colour and its offset in local units.
struct TextShadow {
    Color color;
    float dx = 0.0f;
    float dy = 0.0f;

    TextShadow() = default;
    // Offset distance along angle (degrees; y points down, so 45 is below right); the colour's
    // alpha times strength.
    TextShadow(float angle, float distance, float strength, const Color& color);
};

class TextField : public DisplayObject {
  public:
    // The font from the font cache for (fontPath, size truncated toward zero); fontSize is that
    // whole size, height the size as given, width 0.
    TextField(const std::string& fontPath, float size, float letterSpacing);
    ~TextField() override;

    void draw() override;
    void addShadow(const TextShadow& shadow) { shadows.push_back(shadow); }

    int32_t alignment = 0;          // 0 left, 1 centre, 2 right
    int32_t verticalAlignment = 0;  // 0 top, 1 middle, 2 bottom
    std::string text;               // takes effect at the next draw
    bool multiline = false;
    bool showCaret = false;           // "|" after the text (after the last line)
    bool ellipsis = true;             // shorten a single line wider than width
    bool password = false;            // single line: one "*" per character
    ITextFont* font = nullptr;        // shared through the font cache, never deleted here
    int32_t fontSize = 0;             // the line height in local units
    int32_t textWidth = 0;            // measured width of the single line drawn last
    std::vector<std::string> lines;   // the wrapped lines of a multiline field
    std::vector<int32_t> lineWidths;  // their measured widths
    std::string laidOutText;          // the text the layout above was made for
    std::vector<TextShadow> shadows;  // drawn last added first, all below the text
    float letterSpacing = 0.0f;       // pixels after each glyph

    static constexpr const char* FontVertexShader = "assets/shaders/Font.vsh";
    static constexpr const char* FontFragmentShader = "assets/shaders/Font.fsh";

  private:
    // The shadows, then the text, each with its own "color" and "MVP" on the field's material.
    void drawWithShadows(const Mat4& matrix, const std::string& drawn);
};

}  // namespace zel
