/*
 * Checks how a text field turns its text into draws: line breaking, alignment, shortening, caret,
 * password stars, letter spacing, shadows and the font cache. Most tests replace the field's font
 * with a recording one of fixed advances, render one frame and compare the recorded strings and
 * positions with hand-computed numbers. Layout happens while a frame is rendered, so a test sets
 * the field's properties first and reads lines, widths and the possibly shortened text after
 * renderFrame. The pixel test keeps a real font and reads the colours back, and the last test
 * gives the field a font file that cannot be loaded.
 */
#include "zel/display/TextField.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/display/FixedFont.h"
#include "tests/support/StageTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/render/Renderer.h"
#include "zel/render/TTFFont.h"

namespace {

using displaytest::FixedFont;
using zel::TextField;
using zel::TextShadow;

const char* const kStagedFont = "assets/fonts/Neuropol-Regular.ttf";
// Serves as a second font file for the cache test, and as the font with a full block glyph for the
// pixel test.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// GoogleTest builds a new fixture object for each test, so the recorded draws and the measure
// count start empty every time.
class TextFieldTest : public testsupport::StageTest {
  protected:
    // A field of font size 20 on the stage at the origin, laid out and drawn by the fixed font.
    TextField* fixedField() {
        // The constructor still needs a font path, but the font it finds is replaced before any
        // frame is rendered, so all measuring and drawing in these tests goes to the fixed font.
        auto* field = new TextField(kStagedFont, 20.0f, 0.0f);
        field->font = &fixed;
        stage.addChild(field);
        return field;
    }
    // Shared by every field that fixedField() makes in one test, so the draws of several fields
    // land in one list, in draw order.
    FixedFont fixed;
};

TEST_F(TextFieldTest, FontCacheKeepsOneFontPerFileAndWholeSize) {
    // Has to be constructed first: the cache key is the size cut to a whole number, but the font
    // itself is made from the exact size of whichever field asks first. Here that is 12.3, which
    // gives a pixel height of 12.3 x 1.2 = 14.76, and the 12.7 field then reuses it.
    TextField a(kStagedFont, 12.3f, 0.0f);
    TextField b(kStagedFont, 12.7f, 0.0f);
    TextField c(kStagedFont, 13.0f, 0.0f);
    TextField d(kDejaVu, 12.3f, 0.0f);
    EXPECT_EQ(a.font, b.font) << "12.3 and 12.7 share the font made for 12";
    EXPECT_NE(a.font, c.font);
    EXPECT_NE(a.font, d.font);
    EXPECT_EQ(a.fontSize, 12);
    EXPECT_EQ(b.fontSize, 12);
    // Only fontSize is cut to 12; the height keeps the size as it was passed in.
    EXPECT_FLOAT_EQ(b.height, 12.7f);
    EXPECT_FLOAT_EQ(b.width, 0.0f);
    // The shared font was rasterised at the first field's size.
    EXPECT_FLOAT_EQ(static_cast<zel::TTFFont*>(b.font)->pixelHeight(), 12.3f * 1.2f);
    EXPECT_EQ(a.material.vertexShader, TextField::FontVertexShader);
    EXPECT_EQ(a.material.fragmentShader, TextField::FontFragmentShader);
    EXPECT_EQ(a.material.blendMode, zel::BlendMode::Premultiplied);
}

// One row of the layout table: the field's settings, then the expected draws and text. Alignment
// 0, 1, 2 means left, centre, right, and vertically top, middle, bottom. With "aaaaaa" 60 wide in
// a width of 100, x is 0, 20 or 40; one line of 20 in a height of 50 has y 0, 15 or 30.
struct LayoutCase {
    const char* name;
    bool multiline;
    int32_t alignment, verticalAlignment;
    float width, height;
    std::string text;
    bool caret, password, ellipsis;
    // In draw order, one entry for each line of text, with the caret and the password stars
    // already in the string.
    std::vector<FixedFont::Drawn> drawn;  // spacing not compared
    std::string textAfter;                // the field's text after the draw
};

class TextFieldLayout : public TextFieldTest, public ::testing::WithParamInterface<LayoutCase> {};

// The field sits at the stage origin, so the recorded translation is the line's offset inside the
// field. For two lines at the bottom of a height of 100, the first y is 100 - 2 x 20 = 60 and the
// second is 80.
TEST_P(TextFieldLayout, DrawsEachLineWhereItsAlignmentPutsIt) {
    const LayoutCase& c = GetParam();
    TextField* field = fixedField();
    field->multiline = c.multiline;
    field->alignment = c.alignment;
    field->verticalAlignment = c.verticalAlignment;
    field->width = c.width;
    field->height = c.height;
    field->text = c.text;
    field->showCaret = c.caret;
    field->password = c.password;
    field->ellipsis = c.ellipsis;
    renderFrame();
    // An assertion that ends the test, because the loop below indexes both lists by the same i.
    ASSERT_EQ(fixed.drawn.size(), c.drawn.size());
    for (size_t i = 0; i < c.drawn.size(); ++i) {
        EXPECT_EQ(fixed.drawn[i].text, c.drawn[i].text) << "draw " << i;
        EXPECT_FLOAT_EQ(fixed.drawn[i].x, c.drawn[i].x) << "draw " << i;
        EXPECT_FLOAT_EQ(fixed.drawn[i].y, c.drawn[i].y) << "draw " << i;
    }
    // Shortening writes back to the field: thirteen "a" (130 wide) become seven plus three dots,
    // exactly 100. The caret and the password stars exist only in the drawn string and must not
    // show up here.
    EXPECT_EQ(field->text, c.textAfter);
}

// Advances of the fixed font: 10 a character, 5 a space, 50 for "M". Font size 20.
INSTANTIATE_TEST_SUITE_P(
    TextField, TextFieldLayout,
    ::testing::Values(
        LayoutCase{"Left",
                   false,
                   0,
                   0,
                   100,
                   20,
                   "aaaaaa",
                   false,
                   false,
                   true,
                   {{"aaaaaa", 0, 0, 0}},
                   "aaaaaa"},
        LayoutCase{"Centre",
                   false,
                   1,
                   0,
                   100,
                   20,
                   "aaaaaa",
                   false,
                   false,
                   true,
                   {{"aaaaaa", 20, 0, 0}},
                   "aaaaaa"},
        LayoutCase{"Right",
                   false,
                   2,
                   0,
                   100,
                   20,
                   "aaaaaa",
                   false,
                   false,
                   true,
                   {{"aaaaaa", 40, 0, 0}},
                   "aaaaaa"},
        LayoutCase{
            "Middle", false, 0, 1, 100, 50, "ab", false, false, true, {{"ab", 0, 15, 0}}, "ab"},
        LayoutCase{
            "Bottom", false, 0, 2, 100, 50, "ab", false, false, true, {{"ab", 0, 30, 0}}, "ab"},
        // The caret is drawn, not measured: a right-aligned "abc" stays where it was.
        LayoutCase{"CaretAfterText",
                   false,
                   2,
                   0,
                   100,
                   20,
                   "abc",
                   true,
                   false,
                   true,
                   {{"abc|", 70, 0, 0}},
                   "abc"},
        LayoutCase{"PasswordStars",
                   false,
                   0,
                   0,
                   100,
                   20,
                   "ab\xC3\xA9",
                   false,
                   true,
                   true,
                   {{"***", 0, 0, 0}},
                   "ab\xC3\xA9"},
        LayoutCase{"PasswordWithCaret",
                   false,
                   0,
                   0,
                   100,
                   20,
                   "abc",
                   true,
                   true,
                   true,
                   {{"***|", 0, 0, 0}},
                   "abc"},
        // 130 in 100 is shortened, and the shortened line replaces the text.
        LayoutCase{"Truncated",
                   false,
                   0,
                   0,
                   100,
                   20,
                   "aaaaaaaaaaaaa",
                   false,
                   false,
                   true,
                   {{"aaaaaaa...", 0, 0, 0}},
                   "aaaaaaa..."},
        LayoutCase{"TruncatedRightAligned",
                   false,
                   2,
                   0,
                   100,
                   20,
                   "aaaaaaaaaaaaa",
                   false,
                   false,
                   true,
                   {{"aaaaaaa...", 0, 0, 0}},
                   "aaaaaaa..."},
        LayoutCase{"NoEllipsis",
                   false,
                   0,
                   0,
                   100,
                   20,
                   "aaaaaaaaaaaaa",
                   false,
                   false,
                   false,
                   {{"aaaaaaaaaaaaa", 0, 0, 0}},
                   "aaaaaaaaaaaaa"},
        // The second line one font size lower; each line aligned by its own width.
        LayoutCase{"Lines",
                   true,
                   0,
                   0,
                   100,
                   20,
                   "aaaa bbbb cccc",
                   false,
                   false,
                   true,
                   {{"aaaa bbbb", 0, 0, 0}, {"cccc", 0, 20, 0}},
                   "aaaa bbbb cccc"},
        LayoutCase{"LinesCentred",
                   true,
                   1,
                   0,
                   100,
                   20,
                   "aaaa bbbb cccc",
                   false,
                   false,
                   true,
                   {{"aaaa bbbb", 7.5f, 0, 0}, {"cccc", 30, 20, 0}},
                   "aaaa bbbb cccc"},
        LayoutCase{"LinesAtTheBottom",
                   true,
                   0,
                   2,
                   100,
                   100,
                   "aaaa bbbb cccc",
                   false,
                   false,
                   true,
                   {{"aaaa bbbb", 0, 60, 0}, {"cccc", 0, 80, 0}},
                   "aaaa bbbb cccc"},
        LayoutCase{"CaretOnTheLastLine",
                   true,
                   0,
                   0,
                   100,
                   20,
                   "aaaa bbbb cccc",
                   true,
                   false,
                   true,
                   {{"aaaa bbbb", 0, 0, 0}, {"cccc|", 0, 20, 0}},
                   "aaaa bbbb cccc"},
        // Multiline fields are never shortened, and an empty text is one empty line.
        LayoutCase{
            "EmptyMultiline", true, 0, 0, 100, 20, "", true, false, true, {{"|", 0, 0, 0}}, ""},
        // No width: one character a line, and the draw returns.
        LayoutCase{"MultilineWidthZero",
                   true,
                   0,
                   0,
                   0,
                   20,
                   "ab c",
                   false,
                   false,
                   true,
                   {{"a", 0, 0, 0}, {"b", 0, 20, 0}, {"c", 0, 40, 0}},
                   "ab c"},
        LayoutCase{"MultilineNegativeWidth",
                   true,
                   0,
                   0,
                   -10,
                   20,
                   "ab",
                   false,
                   false,
                   true,
                   {{"a", 0, 0, 0}, {"b", 0, 20, 0}},
                   "ab"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// The layout is kept between frames and keyed on the text, so a caller that changes only the width
// goes on seeing the old lines until the text changes as well.
TEST_F(TextFieldTest, LayoutIsRedoneOnlyWhenTheTextChanges) {
    TextField* field = fixedField();
    field->multiline = true;
    field->width = 100;
    field->text = "aaaa bbbb cccc";
    renderFrame();
    EXPECT_EQ(field->lines, (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    // 85 is 40 + 5 + 40. Adding " cccc" would make 130, more than the width of 100, so the break
    // falls there and the space at the break is in neither line.
    EXPECT_EQ(field->lineWidths, (std::vector<int32_t>{85, 40}));
    const int measures = fixed.measures;
    field->width = 300;  // alone, no new layout
    renderFrame();
    // An unchanged count shows that nothing was measured again, although the whole text (130)
    // would now fit on one line of 300.
    EXPECT_EQ(fixed.measures, measures);
    EXPECT_EQ(field->lines.size(), 2u);
    field->text = "aaaa bbbb cccc dd";
    renderFrame();
    // The new text is 155 wide, which fits only in the width of 300 set earlier, so this layout
    // picked up that width too.
    EXPECT_EQ(field->lines, (std::vector<std::string>{"aaaa bbbb cccc dd"}));
}

// Letter spacing is state of the font, and both fields use the same one. If a field did not set
// its own value before drawing, the second would be drawn with the 10 left behind by the first.
TEST_F(TextFieldTest, EachFieldSetsItsLetterSpacingOnTheSharedFont) {
    TextField* wide = fixedField();
    wide->text = "a";
    wide->letterSpacing = 10;
    TextField* plain = fixedField();
    plain->text = "b";
    renderFrame();
    ASSERT_EQ(fixed.drawn.size(), 2u);
    EXPECT_FLOAT_EQ(fixed.drawn[0].spacing, 10.0f);
    EXPECT_FLOAT_EQ(fixed.drawn[1].spacing, 0.0f);
}

// Each shadow is a further draw of the same text, moved by its offset from the field's position.
// The list is walked backwards, so the second shadow (95, 56) comes first, then the first (103,
// 54), and the text lies on top of both.
TEST_F(TextFieldTest, ShadowsAreDrawnLastAddedFirstThenTheText) {
    TextField* field = fixedField();
    field->text = "ab";
    TextShadow first;
    first.dx = 3;
    first.dy = 4;
    TextShadow second;
    second.dx = -5;
    second.dy = 6;
    field->addShadow(first);
    field->addShadow(second);
    field->setPosition(100, 50);
    renderFrame();
    ASSERT_EQ(fixed.drawn.size(), 3u);
    EXPECT_FLOAT_EQ(fixed.drawn[0].x, 95);
    EXPECT_FLOAT_EQ(fixed.drawn[0].y, 56);
    EXPECT_FLOAT_EQ(fixed.drawn[1].x, 103);
    EXPECT_FLOAT_EQ(fixed.drawn[1].y, 54);
    EXPECT_FLOAT_EQ(fixed.drawn[2].x, 100);
    EXPECT_FLOAT_EQ(fixed.drawn[2].y, 50);
}

// The angle is in degrees: dx is distance x cos(angle) and dy is distance x sin(angle), so 45 and
// 10 give 7.071 for both. Strength scales only the alpha, as in 0.25 x 2 = 0.5.
TEST(TextShadow, OffsetAlongTheAngleAndAlphaTimesStrength) {
    struct Case {
        float angle, distance, strength, alpha, dx, dy, shadowAlpha;
    };
    for (const Case& c :
         {Case{45, 10, 0.5f, 0.8f, 7.0710f, 7.0710f, 0.4f}, Case{90, 4, 1, 1, 0, 4, 1},
          Case{180, 3, 2, 0.25f, -3, 0, 0.5f}, Case{-90, 2, 0, 1, 0, -2, 0}}) {
        const TextShadow s(c.angle, c.distance, c.strength, zel::Color{0.1f, 0.2f, 0.3f, c.alpha});
        // Compared with a tolerance because the sine and cosine of right angles do not come out as
        // exact zeros in floating point.
        EXPECT_NEAR(s.dx, c.dx, 1e-3) << c.angle;
        EXPECT_NEAR(s.dy, c.dy, 1e-3) << c.angle;
        EXPECT_FLOAT_EQ(s.color.a, c.shadowAlpha) << c.angle;
        EXPECT_FLOAT_EQ(s.color.g, 0.2f);
    }
}

// Real glyphs on the real renderer: a full block (U+2588) is a solid rectangle, so pixels show
// where the text, its two shadows and their overlap are, and with which colour and alpha.
TEST_F(TextFieldTest, PixelsShowTheTextAboveItsShadowsWithTheAlphaProduct) {
    // A parent whose material would impose itself: the field still draws with its own.
    auto* parent = new zel::DisplayObject;
    parent->material.priority = 5;
    // This alpha multiplies into everything the field draws: the opaque text ends up at 0.5 and
    // each shadow at 0.5 x 0.5 = 0.25.
    parent->color = zel::Color{1, 1, 1, 0.5f};
    stage.addChild(parent);
    auto* field = new TextField(kDejaVu, 40.0f, 0.0f);
    field->text = "\xE2\x96\x88";
    field->color = zel::Color{1, 0, 0, 1};
    field->width = 200;
    field->setPosition(100, 100);
    TextShadow green;  // added first: drawn last of the two, so on top where they overlap
    green.color = zel::Color{0, 1, 0, 0.5f};
    green.dx = green.dy = 10;
    TextShadow blue;
    blue.color = zel::Color{0, 0, 1, 0.5f};
    blue.dx = blue.dy = 20;
    field->addShadow(green);
    field->addShadow(blue);
    parent->addChild(field);

    auto* font = static_cast<zel::TTFFont*>(field->font);
    float pen = 0;
    // The quad is relative to the field's position, so adding 100 to its corners gives the block's
    // rectangle on the screen.
    const zel::GlyphQuad q = font->glyphQuad(0x2588, pen, 0);
    const int x0 = 100 + int(q.x0), y0 = 100 + int(q.y0);
    const int x1 = 100 + int(q.x1), y1 = 100 + int(q.y1);
    // The sample points rely on this size. The blue shadow starts 20 pixels in from the block's
    // corner, so the point 4 pixels inside the opposite corner lies over both shadows only if the
    // block is more than 24 wide and high.
    ASSERT_GT(x1 - x0, 25);
    ASSERT_GT(y1 - y0, 25);

    gltest::reset();
    renderFrame();
    // Looks up the program of the field's own shader pair; a draw made with the parent's material
    // would carry a different one.
    const uint32_t fontProgram = zel::Renderer::instance().useProgram(
        TextField::FontVertexShader, TextField::FontFragmentShader);
    ASSERT_EQ(gltest::count("glDrawElements"), 3) << "two shadows and the text";
    for (const gltest::Draw& d : gltest::draws()) EXPECT_EQ(d.program, fontProgram);

    // Pixels are packed with red in the lowest byte, then green, then blue. The tolerance of 2
    // absorbs rounding in the blending.
    const auto near = [this](int x, int y, int r, int g, int b) {
        const uint32_t p = pixel(x, y);
        const int pr = int(p & 0xFF), pg = int(p >> 8 & 0xFF), pb = int(p >> 16 & 0xFF);
        EXPECT_NEAR(pr, r, 2) << "red at " << x << "," << y;
        EXPECT_NEAR(pg, g, 2) << "green at " << x << "," << y;
        EXPECT_NEAR(pb, b, 2) << "blue at " << x << "," << y;
    };
    near(x0 + 4, y0 + 4, 128, 0, 0);    // the text alone: red at alpha 0.5 (its parent's)
    // Blending from the back over black: blue at 0.25 gives 64, green at 0.25 over it gives green
    // 64 and blue 48, and the text at 0.5 halves both to 32 and 24 and adds red 128.
    near(x1 - 4, y1 - 4, 128, 32, 24);  // the text at 0.5 over both shadows
    near(x1 + 5, y1 + 5, 0, 64, 48);    // both shadows: green at 0.5 x 0.5 over blue
    // Green reaches 10 pixels past the block and blue 20, so at 15 only blue is left.
    near(x1 + 15, y1 + 15, 0, 0, 64);   // the blue shadow alone
    near(x0 - 4, y0 - 4, 0, 0, 0);      // outside
    near(x1 + 25, y0 + 4, 0, 0, 0);
}

// A font file that cannot be loaded must leave the field usable: the frame renders without a glyph
// draw, the text measures 0 and stays as it was set.
TEST_F(TextFieldTest, FieldWithAFontThatFailedDrawsNothing) {
    auto* field = new TextField("assets/fonts/Missing-Font.ttf", 20.0f, 0.0f);
    field->text = "abc";
    field->width = 100;
    stage.addChild(field);
    gltest::reset();
    renderFrame();
    EXPECT_EQ(gltest::count("glDrawElements"), 0);
    EXPECT_EQ(field->textWidth, 0);
    EXPECT_EQ(field->text, "abc") << "measures 0: nothing to shorten";
}

}  // namespace
