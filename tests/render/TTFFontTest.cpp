#include "zel/render/TTFFont.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"
#include "zel/render/FontCheck.h"
#include "zel/render/Renderer.h"

namespace {

using zel::Glyph;
using zel::TTFFont;

// The staged face of the game, and a Debian font with many scripts (for glyphs outside ASCII).
const char* const kStagedFont = "assets/fonts/Neuropol-Regular.ttf";
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = "/tmp/zel-font-test-" + std::to_string(::getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::string utf8(const std::vector<int32_t>& codePoints) {
    std::string text;
    for (int32_t c : codePoints) {
        if (c < 0x80) {
            text += char(c);
        } else if (c < 0x800) {
            text += char(0xC0 | (c >> 6));
            text += char(0x80 | (c & 0x3F));
        } else {
            text += char(0xE0 | (c >> 12));
            text += char(0x80 | ((c >> 6) & 0x3F));
            text += char(0x80 | (c & 0x3F));
        }
    }
    return text;
}

// The same font parsed by stb_truetype on its own, to check the atlas against.
struct Reference {
    explicit Reference(const std::string& path, float pixelHeight) : data(fileBytes(path)) {
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0));
        scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    }
    int advance(int32_t codePoint) const {
        int a = 0, b = 0;
        stbtt_GetCodepointHMetrics(&info, codePoint, &a, &b);
        return a;
    }
    int32_t measure(const std::string& text, float spacing) const {
        const std::vector<int32_t> codePoints = zel::decodeUtf8(text);
        int sum = 0;
        for (int32_t c : codePoints) sum += advance(c);
        float w = float(sum) * scale;
        if (!codePoints.empty()) w += float(codePoints.size() - 1) * spacing;
        return int32_t(w);
    }
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 0.0f;
};

// Every cached glyph's box holds exactly what stb_truetype rasterises for it, and every pixel
// outside the boxes is empty: nothing was written across a row end or over another glyph.
void expectAtlasHoldsTheGlyphs(const TTFFont& font, const std::vector<int32_t>& codePoints) {
    Reference ref(font.path(), font.pixelHeight());
    const int32_t w = font.atlasWidth();
    const int32_t h = font.atlasHeight();
    const std::vector<uint8_t>& atlas = font.atlas();
    ASSERT_EQ(atlas.size(), size_t(w) * size_t(h));
    std::vector<bool> covered(atlas.size(), false);
    int32_t mismatched = 0;
    for (int32_t c : codePoints) {
        const Glyph* g = font.glyph(c);
        ASSERT_NE(g, nullptr) << "code point " << c;
        const int gw = g->right - g->left, gh = g->bottom - g->top;
        std::vector<unsigned char> expected(size_t(gw) * size_t(gh) + 1, 0);
        if (gw > 0 && gh > 0) {
            stbtt_MakeCodepointBitmapSubpixel(&ref.info, expected.data(), gw, gh, gw, ref.scale,
                                              ref.scale, 0, 0, c);
        }
        for (int y = 0; y < gh; ++y) {
            for (int x = 0; x < gw; ++x) {
                const size_t at = size_t(g->top + y) * size_t(w) + size_t(g->left + x);
                covered[at] = true;
                if (atlas[at] != expected[size_t(y) * size_t(gw) + size_t(x)]) ++mismatched;
            }
        }
    }
    EXPECT_EQ(mismatched, 0) << "atlas pixels differ from the glyphs' own rasterisation";
    int32_t stray = 0;
    for (size_t i = 0; i < atlas.size(); ++i) {
        if (!covered[i] && atlas[i] != 0) ++stray;
    }
    EXPECT_EQ(stray, 0) << "coverage outside every glyph box";
}

// Boxes in code point order follow the rows: right of the previous one with the 2-pixel gap, or
// at the left border of a lower row.
void expectPackedInCodePointOrder(const TTFFont& font, const std::vector<int32_t>& codePoints) {
    for (size_t i = 1; i < codePoints.size(); ++i) {
        const Glyph* a = font.glyph(codePoints[i - 1]);
        const Glyph* b = font.glyph(codePoints[i]);
        const bool sameRow = b->top == a->top && b->left == a->right + 2;
        const bool nextRow = b->left == 1 && b->top > a->top;
        EXPECT_TRUE(sameRow || nextRow) << "code point " << codePoints[i] << " at " << b->left
                                        << "," << b->top << " after " << a->left << "," << a->top;
    }
}

std::vector<int32_t> range(int32_t first, int32_t last) {
    std::vector<int32_t> r;
    for (int32_t c = first; c <= last; ++c) r.push_back(c);
    return r;
}

class TTFFontTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        zel::Renderer::instance().initialize();
        zel::Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
        zel::Log::setBoxSink(
            [this](const std::string&, const std::string& text) { boxes.push_back(text); });
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        zel::Log::setLineSink(nullptr);
        zel::Log::setBoxSink(nullptr);
    }
    int rebuildLines() const {
        int n = 0;
        for (const std::string& l : lines)
            n += l.find("Rebuilding TTF font texture") != std::string::npos;
        return n;
    }
    // Draws text with the font program in white, pen at window pixel (x, y).
    static void drawAt(TTFFont& font, const std::string& text, float x, float y) {
        zel::Material m("assets/shaders/Font.vsh", "assets/shaders/Font.fsh");
        m.blendMode = zel::BlendMode::Premultiplied;
        zel::Mat4 at = zel::Mat4::identity();
        at[12] = x;
        at[13] = y;
        m.setUniform("color", zel::Color{});
        m.setUniform("MVP", zel::Renderer::instance().projection() * at);
        zel::Renderer::instance().applyMaterial(m);
        font.drawText(text, at);
    }
    static std::vector<uint8_t> frame() {
        glFinish();
        return testsupport::glContext().readPixels();
    }

    std::vector<std::string> lines;
    std::vector<std::string> boxes;
};

TEST_F(TTFFontTest, AtlasSizeFollowsTheFontSizeAndAsciiIsUploadedOnce) {
    struct Case {
        float size;
        int32_t side;
    };
    for (const Case c : {Case{20, 256}, Case{30, 256}, Case{30.5f, 512}, Case{40, 512},
                         Case{50, 512}, Case{50.5f, 1024}, Case{60, 1024}}) {
        gltest::reset();
        TTFFont font(kStagedFont, c.size);
        ASSERT_TRUE(font.isLoaded());
        EXPECT_EQ(font.atlasWidth(), c.side) << "size " << c.size;
        EXPECT_EQ(font.atlasHeight(), c.side) << "size " << c.size;
        EXPECT_FLOAT_EQ(font.pixelHeight(), c.size * 1.2f);
        EXPECT_EQ(font.glyphCount(), 95u) << "printable ASCII, 32 to 126";
        EXPECT_EQ(gltest::count("glTexImage2D"), 1) << "size " << c.size;
    }
    EXPECT_EQ(rebuildLines(), 0);
}

TEST_F(TTFFontTest, GlyphsArePackedFromTheBorderWithTwoPixelGaps) {
    TTFFont font(kStagedFont, 20);
    const Glyph* space = font.glyph(' ');
    const Glyph* bang = font.glyph('!');
    ASSERT_TRUE(space && bang);
    // The first glyph, a space, has an empty box at (1, 1) and takes only the gap.
    EXPECT_EQ(space->left, 1);
    EXPECT_EQ(space->top, 1);
    EXPECT_EQ(space->right, 1);
    EXPECT_EQ(space->bottom, 1);
    EXPECT_GT(space->advance, 0.0f);
    EXPECT_EQ(bang->left, 3);
    EXPECT_EQ(bang->top, 1);
    const std::vector<int32_t> ascii = range(32, 126);
    expectPackedInCodePointOrder(font, ascii);
    expectAtlasHoldsTheGlyphs(font, ascii);
}

TEST_F(TTFFontTest, QuadSitsOnTheBaselineAndMovesThePen) {
    TTFFont font(kDejaVu, 40);
    const Glyph* g = font.glyph('W');
    ASSERT_NE(g, nullptr);
    float pen = 10.3f;
    const zel::GlyphQuad q = font.glyphQuad('W', pen, 5.0f);
    const float x = std::floor(g->xOffset + 10.3f + 0.5f);
    EXPECT_FLOAT_EQ(q.x0, x);
    EXPECT_FLOAT_EQ(q.x1, x + float(g->right - g->left));
    EXPECT_FLOAT_EQ(q.y0, float(font.ascent()) + std::floor(g->yOffset + 5.5f));
    EXPECT_FLOAT_EQ(q.y1 - q.y0, float(g->bottom - g->top));
    EXPECT_FLOAT_EQ(q.s0, float(g->left) / float(font.atlasWidth()));
    EXPECT_FLOAT_EQ(q.t1, float(g->bottom) / float(font.atlasHeight()));
    EXPECT_FLOAT_EQ(pen, 10.3f + g->advance);
    font.setLetterSpacing(3.0f);
    font.glyphQuad('W', pen, 0.0f);
    EXPECT_FLOAT_EQ(pen, 10.3f + 2.0f * g->advance + 3.0f);
}

TEST_F(TTFFontTest, MeasureSumsAdvancesWithoutRasterising) {
    TTFFont font(kDejaVu, 20);
    Reference ref(kDejaVu, font.pixelHeight());
    struct Case {
        std::string text;
        float spacing;
    };
    const std::string han = utf8({0x6F22, 0x5B57});  // not in the atlas
    for (const Case& c : {Case{"", 0}, Case{"", 2}, Case{"A", 2}, Case{"abc", 0}, Case{"abc", 2},
                          Case{"Hello, World", 0.5f}, Case{"Caf\xC3\xA9", 0},
                          Case{"x" + han + "y", 1}, Case{"The quick brown fox", -1},
                          // Non-ASCII inside and at the edges of 8-byte blocks.
                          Case{"abcdef\xC3\xA9ghijklmnopq\xC3\xA9", 0},
                          Case{"abcdefgh\xC3\xA9" + han + "ijklmnopqrstuvw", 0.25f}}) {
        font.setLetterSpacing(c.spacing);
        EXPECT_EQ(font.measureText(c.text), ref.measure(c.text, c.spacing))
            << "'" << c.text << "' spacing " << c.spacing;
    }
    // Letter spacing only between glyphs: three glyphs with 2 pixels measure 4 more.
    font.setLetterSpacing(0);
    const int32_t plain = font.measureText("abc");
    font.setLetterSpacing(2);
    EXPECT_EQ(font.measureText("abc"), plain + 4);
    EXPECT_EQ(font.measureText(""), 0);
    // Invalid bytes count for nothing; the text ends at a zero byte.
    font.setLetterSpacing(0);
    EXPECT_EQ(font.measureText("a\xFF"
                               "b"),
              font.measureText("ab"));
    EXPECT_EQ(font.measureText(std::string_view("ab\0cd", 5)), font.measureText("ab"));
    EXPECT_EQ(font.measureText(std::string_view("abcdefghij\0klmnopqrstu", 22)),
              font.measureText("abcdefghij"));
    EXPECT_EQ(font.measureText("abcdefghijkl\xFF"
                               "mnop\xC3"),
              font.measureText("abcdefghijklmnop"));

    gltest::reset();
    const size_t cached = font.glyphCount();
    font.measureText(han);
    EXPECT_EQ(font.glyphCount(), cached) << "measuring adds no glyph";
    EXPECT_EQ(gltest::total(), 0) << gltest::summary();
}

TEST_F(TTFFontTest, GlyphOutsideAsciiIsAddedAndUploadedOnceInsideOneDraw) {
    TTFFont font(kStagedFont, 20);
    EXPECT_EQ(font.glyph(0xE9), nullptr);
    gltest::reset();
    drawAt(font, "Caf\xC3\xA9", 10, 10);
    EXPECT_EQ(gltest::count("glTexImage2D"), 1);
    ASSERT_EQ(gltest::count("glDrawElements"), 1);
    EXPECT_EQ(gltest::draws().back().count, 4 * 6);
    EXPECT_EQ(gltest::draws().back().texture, font.texture());
    EXPECT_NE(font.glyph(0xE9), nullptr);
    expectAtlasHoldsTheGlyphs(font, [] {
        auto r = range(32, 126);
        r.push_back(0xE9);
        return r;
    }());

    gltest::reset();
    drawAt(font, "\xC3\xA9t\xC3\xA9", 10, 40);
    EXPECT_EQ(gltest::count("glTexImage2D"), 0) << "already in the atlas";
    EXPECT_EQ(gltest::count("glDrawElements"), 1);
}

TEST_F(TTFFontTest, FullAtlasDoublesAndRepacksEveryGlyphInCodePointOrder) {
    TTFFont font(kDejaVu, 20);
    ASSERT_EQ(font.atlasWidth(), 256);
    // Cyrillic and more, one draw: 200 new glyphs do not fit beside ASCII in 256 x 256.
    const std::vector<int32_t> added = range(0x400, 0x4C7);
    gltest::reset();
    drawAt(font, utf8(added), 0, 0);
    EXPECT_EQ(font.atlasWidth(), 512);
    EXPECT_EQ(font.atlasHeight(), 256);
    ASSERT_EQ(rebuildLines(), 1);
    for (const std::string& l : lines) {
        if (l.find("Rebuilding") == std::string::npos) continue;
        EXPECT_NE(
            l.find("Rebuilding TTF font texture to a new size (512x256) pixel height was 24.00"),
            std::string::npos)
            << l;
    }
    EXPECT_EQ(gltest::count("glTexImage2D"), int(added.size())) << "one upload per new glyph";
    EXPECT_EQ(gltest::count("glDrawElements"), 1);
    EXPECT_EQ(gltest::draws().back().texture, font.texture()) << "drawn from the new atlas";

    std::vector<int32_t> all = range(32, 126);
    all.insert(all.end(), added.begin(), added.end());
    EXPECT_EQ(font.glyphCount(), all.size());
    expectPackedInCodePointOrder(font, all);
    expectAtlasHoldsTheGlyphs(font, all);
    EXPECT_EQ(font.glyph(' ')->left, 1);
    EXPECT_EQ(font.glyph(' ')->top, 1);
}

// A glyph that grows the atlas half way through a text moves the glyphs placed before it: the
// text is laid out again on the new atlas, so it looks exactly as when drawn again later.
TEST_F(TTFFontTest, GrowthDuringADrawRedrawsWithTheNewAtlas) {
    const std::vector<int32_t> cyrillic = range(0x400, 0x4FF);
    // Which Cyrillic glyph is the first that no longer fits (found on a font of its own).
    size_t first = 0;
    {
        TTFFont probe(kDejaVu, 20);
        for (; first < cyrillic.size() && probe.atlasWidth() == 256; ++first) {
            drawAt(probe, utf8({cyrillic[first]}), 0, 0);
        }
        ASSERT_EQ(probe.atlasWidth(), 512);
        --first;
    }
    TTFFont font(kDejaVu, 20);
    drawAt(font, utf8(std::vector<int32_t>(cyrillic.begin(), cyrillic.begin() + long(first))), 0,
           0);
    ASSERT_EQ(font.atlasWidth(), 256);
    glClear(GL_COLOR_BUFFER_BIT);

    const std::string text =
        "Wq" + utf8({cyrillic[first]}) + "xy" + utf8({cyrillic[first + 1]}) + "M";
    drawAt(font, text, 20, 100);
    ASSERT_EQ(font.atlasWidth(), 512) << "this draw grew the atlas";
    const std::vector<uint8_t> grown = frame();
    glClear(GL_COLOR_BUFFER_BIT);
    drawAt(font, text, 20, 100);
    const std::vector<uint8_t> again = frame();
    ASSERT_EQ(grown.size(), again.size());
    size_t lit = 0, differ = 0;
    for (size_t i = 0; i < grown.size(); i += 4) {
        lit += again[i] > 0;
        differ += grown[i] != again[i];
    }
    EXPECT_GT(lit, 100u) << "the text was drawn";
    EXPECT_EQ(differ, 0u) << "pixels differ between the growing draw and a later one";
}

TEST_F(TTFFontTest, TextLongerThanTheSharedArraysIsDrawnInPieces) {
    TTFFont font(kStagedFont, 20);
    const int32_t n = TTFFont::MaxGlyphsPerDraw + 904;
    gltest::reset();
    drawAt(font, std::string(size_t(n), 'a'), 0, 0);
    ASSERT_EQ(gltest::count("glDrawElements"), 2);
    EXPECT_EQ(gltest::draws()[0].count, TTFFont::MaxGlyphsPerDraw * 6);
    EXPECT_EQ(gltest::draws()[1].count, 904 * 6);

    gltest::reset();
    drawAt(font, std::string(size_t(TTFFont::MaxGlyphsPerDraw), 'a'), 0, 0);
    EXPECT_EQ(gltest::count("glDrawElements"), 1) << "exactly full arrays are one draw";
    gltest::reset();
    drawAt(font, "", 0, 0);
    EXPECT_EQ(gltest::count("glDrawElements"), 0);
}

TEST_F(TTFFontTest, FontThatFailsToLoadMeasuresZeroAndDrawsNothing) {
    const std::vector<unsigned char> real = fileBytes(kStagedFont);
    ASSERT_GT(real.size(), 1000u);
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"missing", "assets/fonts/NoSuchFont.ttf"},
        {"empty", writeFile("empty.ttf", {})},
        {"not a font", writeFile("text.ttf", {'h', 'e', 'l', 'l', 'o', ' ', 'f', 'o', 'n', 't'})},
        // The table directory cut short, then the tables cut off after it.
        {"directory cut", writeFile("cut1.ttf", {real.begin(), real.begin() + 40})},
        {"tables cut", writeFile("cut2.ttf", {real.begin(), real.begin() + 600})},
    };
    for (const Case& c : cases) {
        boxes.clear();
        gltest::reset();
        TTFFont font(c.path, 20);
        EXPECT_FALSE(font.isLoaded()) << c.name;
        EXPECT_EQ(gltest::count("glGenTextures"), 0) << c.name;
        ASSERT_FALSE(boxes.empty()) << c.name;
        EXPECT_EQ(boxes.back(), "Error: initializaing font loading '" + c.path + "'") << c.name;
        EXPECT_EQ(font.measureText("abc"), 0) << c.name;
        font.setLetterSpacing(5);
        EXPECT_EQ(font.measureText("abc"), 0) << c.name;
        gltest::reset();
        font.drawText("abc", zel::Mat4::identity());
        font.rebuildTexture();
        EXPECT_EQ(gltest::total(), 0) << c.name << ": " << gltest::summary();
        EXPECT_EQ(font.texture(), 0u);
        EXPECT_EQ(font.atlasWidth(), 0);
        EXPECT_EQ(font.glyphCount(), 0u);
    }
}

TEST_F(TTFFontTest, RebuildMakesAFreshTextureWithTheSameGlyphs) {
    TTFFont font(kStagedFont, 20);
    drawAt(font, "\xC3\xA9", 0, 0);
    const uint32_t before = font.texture();
    const std::vector<uint8_t> atlas = font.atlas();
    gltest::reset();
    font.rebuildTexture();
    EXPECT_NE(font.texture(), before);
    EXPECT_EQ(gltest::count("glTexImage2D"), 1);
    EXPECT_EQ(gltest::count("glDeleteTextures"), 0) << "the old name is left alone";
    EXPECT_EQ(font.atlas(), atlas);
    glDeleteTextures(1, &before);
}

}  // namespace

namespace {

// Sizes no text field should have: every glyph box is empty, nothing grows, drawing still works.
// (A tiny negative size gave descenders a box of one pixel, and stb_truetype asserted on the
// outline turned over.)
// A document may ask for any size: one of 10,000 made a 620 MB atlas. Above the largest size the
// font is drawn at it, with one log line, and the atlas stays within its largest side.
TEST_F(TTFFontTest, HugeSizesAreDrawnAtTheLargestSize) {
    for (float size : {TTFFont::MaxSize, 10000.0f}) {
        lines.clear();
        TTFFont font(kStagedFont, size);
        ASSERT_TRUE(font.isLoaded()) << size;
        EXPECT_FLOAT_EQ(font.pixelHeight(), TTFFont::MaxSize * 1.2f) << size;
        EXPECT_LE(font.atlasWidth(), TTFFont::MaxAtlasSide) << size;
        EXPECT_LE(font.atlasHeight(), TTFFont::MaxAtlasSide) << size;
        const Glyph* w = font.glyph('W');
        ASSERT_NE(w, nullptr);
        EXPECT_GT(w->right - w->left, 0) << "still drawn, at the largest size";
        const bool told = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("size 10000 is drawn at the largest size, 256") != std::string::npos;
        });
        EXPECT_EQ(told, size > TTFFont::MaxSize) << size;
    }
}

// Every size of a font is a font of its own; the file is read once while one of them lives (a
// document asking for many sizes of a large font held it once per size), and read again once
// it has changed.
TEST_F(TTFFontTest, SizesOfOneFontFileShareItsBytes) {
    const std::string path = writeFile("shared.ttf", fileBytes(kStagedFont));
    const auto reads = [&] {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("File " + path) != std::string::npos;
        });
    };
    lines.clear();
    TTFFont small(path, 12);
    TTFFont large(path, 40);
    EXPECT_TRUE(small.isLoaded());
    EXPECT_TRUE(large.isLoaded());
    EXPECT_EQ(reads(), 1);

    std::vector<unsigned char> changed = fileBytes(kStagedFont);
    changed.push_back(0);
    writeFile("shared.ttf", changed);
    TTFFont again(path, 20);
    EXPECT_TRUE(again.isLoaded());
    EXPECT_EQ(reads(), 2);
}

TEST_F(TTFFontTest, ZeroAndNegativeSizesGiveEmptyGlyphsWithoutGrowth) {
    for (float size : {0.0f, -20.0f, -0.01f}) {
        TTFFont font(kStagedFont, size);
        ASSERT_TRUE(font.isLoaded()) << size;
        EXPECT_EQ(font.atlasWidth(), 256) << size;
        EXPECT_EQ(font.glyphCount(), 95u) << size;
        const Glyph* w = font.glyph('W');
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->right - w->left, 0) << size;
        EXPECT_EQ(w->bottom - w->top, 0) << size;
        gltest::reset();
        drawAt(font, "Wq\xC3\xA9", 0, 0);
        EXPECT_EQ(gltest::count("glDrawElements"), 1) << size;
    }
    EXPECT_EQ(rebuildLines(), 0);
}

}  // namespace

namespace {

// A font file's bytes with the means to damage one field of it. Offsets are found as
// stb_truetype finds them, on the undamaged bytes.
struct FontBytes {
    explicit FontBytes(const std::string& path) : bytes(fileBytes(path)) {
        stbtt_InitFont(&info, bytes.data(), 0);
    }
    uint32_t get16(size_t at) const { return uint32_t(bytes[at]) << 8 | bytes[at + 1]; }
    uint32_t get32(size_t at) const { return get16(at) << 16 | get16(at + 2); }
    void set16(size_t at, uint32_t v) {
        bytes[at] = uint8_t(v >> 8);
        bytes[at + 1] = uint8_t(v);
    }
    void set32(size_t at, uint32_t v) {
        set16(at, v >> 16);
        set16(at + 2, v & 0xffff);
    }
    // The directory record of a table, and the table.
    size_t record(const char* tag) const {
        for (size_t r = 12; r < 12 + 16 * get16(4); r += 16) {
            if (std::equal(tag, tag + 4, bytes.begin() + long(r))) return r;
        }
        ADD_FAILURE() << "no table " << tag;
        return 0;
    }
    size_t table(const char* tag) const { return get32(record(tag) + 8); }
    // The cmap subtable stb_truetype reads, and the record pointing to it.
    size_t cmapRecord() const { return size_t(info.index_map) == 0 ? 0 : lastUnicodeRecord(); }
    size_t cmapSubtable() const { return size_t(info.index_map); }
    size_t lastUnicodeRecord() const {
        const size_t cmap = table("cmap");
        size_t found = 0;
        for (size_t r = cmap + 4; r < cmap + 4 + 8 * get16(cmap + 2); r += 8) {
            if (get16(r) == 0 || (get16(r) == 3 && (get16(r + 2) == 1 || get16(r + 2) == 10)))
                found = r;
        }
        return found;
    }
    int glyphOf(int32_t codePoint) const { return stbtt_FindGlyphIndex(&info, codePoint); }
    // A glyph's loca entry (short or long) and its bytes in glyf.
    bool longLoca() const { return get16(table("head") + 50) == 1; }
    size_t locaEntry(int glyph) const {
        return size_t(info.loca) + size_t(glyph) * (longLoca() ? 4 : 2);
    }
    size_t glyphStart(int glyph) const {
        const size_t entry = locaEntry(glyph);
        return size_t(info.glyf) + (longLoca() ? get32(entry) : 2 * get16(entry));
    }
    // The byte holding a simple glyph's flag of a point (flags repeat when bit 3 is set).
    size_t flagByte(int glyph, uint32_t point) const {
        const size_t g = glyphStart(glyph);
        const uint32_t contours = get16(g);
        size_t p = g + 12 + 2 * contours + get16(g + 10 + 2 * contours);
        for (uint32_t i = 0;; ++p) {
            const size_t flag = p;
            const uint32_t repeat = (bytes[flag] & 8) ? bytes[++p] : 0;
            if (point <= i + repeat) return flag;
            i += repeat + 1;
        }
    }
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

struct Damage {
    const char* name;
    std::function<void(FontBytes&)> patch;
};

// Damaged fonts that must not be opened at all: stb_truetype would read outside the file (or its
// table) for some code point or glyph, assert, or find no scale.
TEST_F(TTFFontTest, DamagedFontFailsToLoadAsAWhole) {
    const Damage damages[] = {
        {"hmtx shorter than its metrics",
         [](FontBytes& f) { f.set32(f.record("hmtx") + 12, f.get32(f.record("hmtx") + 12) - 2); }},
        {"no advance pairs", [](FontBytes& f) { f.set16(f.table("hhea") + 34, 0); }},
        {"more glyphs than hmtx holds", [](FontBytes& f) { f.set16(f.table("maxp") + 4, 0xffff); }},
        {"loca one entry short",
         [](FontBytes& f) { f.set32(f.record("loca") + 12, f.get32(f.record("loca") + 12) - 2); }},
        {"unknown loca format", [](FontBytes& f) { f.set16(f.table("head") + 50, 2); }},
        {"head cut before the loca format",
         [](FontBytes& f) { f.set32(f.record("head") + 12, 50); }},
        {"hhea cut before the metric count",
         [](FontBytes& f) { f.set32(f.record("hhea") + 12, 34); }},
        // 32-bit offsets wrap: this one lands before the cmap table, inside the file.
        {"cmap subtable outside the table",
         [](FontBytes& f) { f.set32(f.cmapRecord() + 4, 0xfffff000); }},
        {"cmap records past the table", [](FontBytes& f) { f.set16(f.table("cmap") + 2, 0x7fff); }},
        {"cmap format 2", [](FontBytes& f) { f.set16(f.cmapSubtable(), 2); }},
        {"cmap format 4 segment count",
         [](FontBytes& f) { f.set16(f.cmapSubtable() + 6, 0xfffe); }},
        {"cmap format 4 search past the segments",
         [](FontBytes& f) { f.set16(f.cmapSubtable() + 12, 0xfffe); }},
        {"cmap format 4 range offset past the table",
         [](FontBytes& f) {
             const size_t at = f.cmapSubtable();
             f.set16(at + 16 + 6 * (f.get16(at + 6) / 2), 0xfffe);
         }},
        {"cmap format 6 count past the table",
         [](FontBytes& f) {
             const uint32_t mac = f.get32(f.table("cmap") + 4 + 8 + 4);  // the second record's
             f.set32(f.cmapRecord() + 4, mac);
             f.set16(f.table("cmap") + mac + 8, 0xffff);
         }},
        // The fuzzer's: a negative scale made stb_truetype's rasteriser assert.
        {"ascent below descent",
         [](FontBytes& f) { f.set16(f.table("hhea") + 4, f.get16(f.table("hhea") + 6) - 1); }},
        {"ascent equal to descent",
         [](FontBytes& f) { f.set16(f.table("hhea") + 4, f.get16(f.table("hhea") + 6)); }},
        // Without glyf stb_truetype reads CFF outlines, which it does not bound.
        {"glyf taken for CFF",
         [](FontBytes& f) { std::copy_n("CFF ", 4, f.bytes.begin() + long(f.record("glyf"))); }},
    };
    for (const Damage& d : damages) {
        FontBytes font(kStagedFont);
        d.patch(font);
        const std::string path = writeFile("damaged.ttf", font.bytes);
        boxes.clear();
        TTFFont damaged(path, 20);
        EXPECT_FALSE(damaged.isLoaded()) << d.name;
        ASSERT_FALSE(boxes.empty()) << d.name;
        EXPECT_EQ(boxes.back(), "Error: initializaing font loading '" + path + "'") << d.name;
        EXPECT_EQ(damaged.measureText("Wq\xC3\xA9"), 0) << d.name;
        gltest::reset();
        damaged.drawText("Wq\xC3\xA9", zel::Mat4::identity());
        EXPECT_EQ(gltest::total(), 0) << d.name;
    }
}

// Damaged glyphs in a font that is otherwise whole: the glyph keeps its advance, has an empty box
// and draws nothing; it is logged once, however often it is drawn or the atlas rebuilt; the
// other glyphs are untouched.
TEST_F(TTFFontTest, DamagedGlyphIsDrawnEmptyWithItsAdvanceAndLoggedOnce) {
    struct Case {
        const char* font;
        int32_t codePoint;
        Damage damage;
    };
    const int32_t a = 'A', aAcute = 0xC1;  // Á is a composite glyph in DejaVu: A and an acute
    const Case cases[] = {
        {kStagedFont,
         a,
         {"loca entry past glyf",
          [](FontBytes& f) { f.set16(f.locaEntry(f.glyphOf('A') + 1), 0xffff); }}},
        {kStagedFont,
         a,
         {"loca entries in reverse",
          [](FontBytes& f) {
              const size_t entry = f.locaEntry(f.glyphOf('A'));
              f.set16(entry, f.get16(entry + 2) + 1);
          }}},
        {kStagedFont,
         a,
         {"contour count past the glyph",
          [](FontBytes& f) { f.set16(f.glyphStart(f.glyphOf('A')), 0x7fff); }}},
        {kStagedFont,
         a,
         {"instructions past the glyph",
          [](FontBytes& f) {
              const size_t g = f.glyphStart(f.glyphOf('A'));
              f.set16(g + 10 + 2 * f.get16(g), 0xffff);
          }}},
        {kStagedFont,
         a,
         {"more points than the glyph holds",
          [](FontBytes& f) {
              const size_t g = f.glyphStart(f.glyphOf('A'));
              f.set16(g + 8 + 2 * f.get16(g), 0xfff0);
          }}},
        // A's bytes end 40 bytes in, among its coordinates (the next glyph starts there).
        {kStagedFont,
         a,
         {"coordinates cut off",
          [](FontBytes& f) {
              const size_t entry = f.locaEntry(f.glyphOf('A'));
              f.set16(entry + 2, f.get16(entry) + 20);
          }}},
        // stb_truetype looks at the point after an off-curve contour start: past its own array
        // when the last contour is that single point.
        {kStagedFont,
         a,
         {"last contour one off-curve point",
          [](FontBytes& f) {
              const int glyph = f.glyphOf('A');
              const size_t g = f.glyphStart(glyph);
              const uint32_t contours = f.get16(g);
              const uint32_t last = f.get16(g + 8 + 2 * contours);
              f.set16(g + 6 + 2 * contours, last - 1);
              f.bytes[f.flagByte(glyph, last)] &= 0xfe;
          }}},
        // A glyph many lines across would grow the atlas to the GL's limit (the fuzzer's
        // timeout: 16384 x 16384 after 30 s).
        {kStagedFont,
         a,
         {"box many lines tall",
          [](FontBytes& f) {
              const size_t g = f.glyphStart(f.glyphOf('A'));
              f.set16(g + 4, 0x8000);
              f.set16(g + 8, 0x7fff);
          }}},
        // A's first x coordinate, a word after its 12 flags (none repeated), far out of its box.
        {kStagedFont,
         a,
         {"outline point many lines out",
          [](FontBytes& f) { f.set16(f.glyphStart(f.glyphOf('A')) + 28, 0x7fff); }}},
        {kDejaVu,
         aAcute,
         {"component is the glyph itself",
          [](FontBytes& f) {
              f.set16(f.glyphStart(f.glyphOf(0xC1)) + 12, uint32_t(f.glyphOf(0xC1)));
          }}},
        {kDejaVu,
         aAcute,
         {"components using each other",
          [](FontBytes& f) {
              f.set16(f.glyphStart(f.glyphOf(0xC1)) + 12, uint32_t(f.glyphOf(0xC9)));
              f.set16(f.glyphStart(f.glyphOf(0xC9)) + 12, uint32_t(f.glyphOf(0xC1)));
          }}},
        {kDejaVu,
         aAcute,
         {"component past the glyph count",
          [](FontBytes& f) {
              f.set16(f.glyphStart(f.glyphOf(0xC1)) + 12, uint32_t(f.info.numGlyphs));
          }}},
        // stb_truetype asserts on components placed by matching points.
        {kDejaVu,
         aAcute,
         {"component placed by points",
          [](FontBytes& f) {
              const size_t g = f.glyphStart(f.glyphOf(0xC1));
              f.set16(g + 10, f.get16(g + 10) & ~2u);
          }}},
        // The acute moved out of the outline's 16-bit coordinates.
        {kDejaVu,
         aAcute,
         {"component moved past the coordinate range",
          [](FontBytes& f) { f.set16(f.glyphStart(f.glyphOf(0xC1)) + 20, 0x7fff); }}},
    };
    for (const Case& c : cases) {
        FontBytes font(c.font);
        const int glyph = font.glyphOf(c.codePoint);
        c.damage.patch(font);
        const std::string path = writeFile("damaged.ttf", font.bytes);
        lines.clear();
        TTFFont damaged(path, 20);
        ASSERT_TRUE(damaged.isLoaded()) << c.damage.name;
        const std::string text = utf8({c.codePoint, 'W', c.codePoint});
        drawAt(damaged, text, 0, 0);
        damaged.rebuildTexture();
        drawAt(damaged, text, 0, 30);

        const Glyph* g = damaged.glyph(c.codePoint);
        ASSERT_NE(g, nullptr) << c.damage.name;
        EXPECT_EQ(g->right - g->left, 0) << c.damage.name;
        EXPECT_EQ(g->bottom - g->top, 0) << c.damage.name;
        Reference ref(c.font, damaged.pixelHeight());
        EXPECT_FLOAT_EQ(g->advance, float(ref.advance(c.codePoint)) * ref.scale) << c.damage.name;
        EXPECT_EQ(damaged.measureText(text), ref.measure(text, 0)) << c.damage.name;
        const Glyph* w = damaged.glyph('W');
        ASSERT_NE(w, nullptr);
        EXPECT_GT(w->right - w->left, 0) << c.damage.name;

        const std::string expected = "Warning: glyph " + std::to_string(glyph) + " (code point " +
                                     std::to_string(c.codePoint) + ") of '" + path +
                                     "' has a damaged outline; it is drawn empty";
        int logged = 0;
        for (const std::string& l : lines) logged += l.find(expected) != std::string::npos;
        EXPECT_EQ(logged, 1) << c.damage.name;
    }
}

// A glyph whose own box does not hold its outline (the fuzzer's: points above a box whose top
// is the baseline, on which stb_truetype's rasteriser asserts) is rasterised in a box widened to
// hold every point: here A's box is cut to 0.1 em below the baseline, and A comes out whole.
TEST_F(TTFFontTest, GlyphBoxNotHoldingItsOutlineIsWidenedToHoldIt) {
    TTFFont sound(kStagedFont, 20);
    const Glyph whole = *sound.glyph('A');
    FontBytes font(kStagedFont);
    const size_t g = font.glyphStart(font.glyphOf('A'));
    font.set16(g + 4, 0x10000 - 100);  // yMin -100
    font.set16(g + 8, 0);              // yMax 0
    const std::string path = writeFile("cut-box.ttf", font.bytes);
    TTFFont cut(path, 20);
    ASSERT_TRUE(cut.isLoaded());
    drawAt(cut, "AWA", 0, 0);
    const Glyph* a = cut.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->xOffset, whole.xOffset);
    EXPECT_EQ(a->right - a->left, whole.right - whole.left);
    EXPECT_EQ(a->yOffset, whole.yOffset);
    EXPECT_GT(a->bottom - a->top, whole.bottom - whole.top);  // down to the cut box's bottom
}

// The check refuses nothing in the installed TrueType fonts: every glyph of each is readable.
TEST(FontCheckTest, EveryGlyphOfTheInstalledFontsIsReadable) {
    int fonts = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator("/usr/share/fonts/truetype")) {
        if (entry.path().extension() != ".ttf") continue;
        const std::vector<unsigned char> bytes = fileBytes(entry.path());
        zel::FontCheck check(bytes.data(), bytes.size());
        ASSERT_TRUE(check.fontReadable(stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
            << entry.path();
        int refused = 0;
        for (int32_t glyph = 0; glyph < check.glyphCount(); ++glyph)
            refused += !check.outlineReadable(glyph);
        EXPECT_EQ(refused, 0) << entry.path();
        ++fonts;
    }
    EXPECT_GE(fonts, 2) << "the staged font and DejaVu at least";
}

}  // namespace
