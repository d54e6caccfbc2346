// PNG decoding into the row layouts GL uploads, for every colour type and depth a file may hold,
// checked on the decoded bytes and again on the texels GL ends up with.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/resources/ImageFixtures.h"
#include "tests/support/GlTest.h"
#include "zel/resources/Image.h"
#include "zel/resources/ImageLoaderPNG.h"

namespace {

using restest::PngLayout;

// Describes PNGs of many colour types and depths as raw file rows plus the texels they should
// produce, then runs each through the whole loading path. cases() builds the table with png(); the
// test writes each layout to disk, constructs a zel::Image, calls load() and compares pixels, then
// calls finish() and compares the texture. Both comparisons derive from the same texel list: the
// first drops the channels that the format lacks, the second uses all four.
struct Texel {
    uint8_t r, g, b, a;
};

// texels holds width x height entries in row order, top row first; format decides how many of
// their channels load() should leave in memory.
struct PngCase {
    const char* name;
    PngLayout layout;
    uint32_t format;
    std::vector<Texel> texels;  // as sampled: alpha-only (0,0,0,A), RGB with A = 255
};

// Sets only the fields every case needs; palette, transparency and interlacing keep PngLayout's
// defaults until a case changes them. rows is taken as packed file bytes, so its length follows
// from width, depth and channels: 10 one-bit pixels take 2 bytes.
PngLayout png(int w, int h, int colorType, int depth, std::vector<uint8_t> rows) {
    PngLayout layout;
    layout.width = w;
    layout.height = h;
    layout.colorType = colorType;
    layout.bitDepth = depth;
    layout.rows = std::move(rows);
    return layout;
}

std::vector<PngCase> cases() {
    std::vector<PngCase> list;
    list.push_back({"grey8",
                    png(3, 2, PNG_COLOR_TYPE_GRAY, 8, {0, 100, 200, 50, 150, 250}),
                    GL_ALPHA,
                    {{0, 0, 0, 0},
                     {0, 0, 0, 100},
                     {0, 0, 0, 200},
                     {0, 0, 0, 50},
                     {0, 0, 0, 150},
                     {0, 0, 0, 250}}});
    // 1-bit grey, 10 pixels: 1010011110 packed into two bytes.
    {
        std::vector<Texel> t;
        for (char bit : std::string("1010011110"))
            t.push_back({0, 0, 0, uint8_t(bit == '1' ? 255 : 0)});
        // 0xA7 is 10100111 and the top two bits of 0x80 are the last two pixels; the other six
        // bits are padding. Bits scale to 0 or 255, since a 1 taken as it is would be an almost
        // transparent alpha.
        list.push_back({"grey1", png(10, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA7, 0x80}), GL_ALPHA, t});
    }
    // Samples are big-endian and only the high byte is kept: 0x1234 becomes 0x12 and 0xABCD
    // becomes 0xAB.
    list.push_back({"grey16",
                    png(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0x12, 0x34, 0xAB, 0xCD}),
                    GL_ALPHA,
                    {{0, 0, 0, 0x12}, {0, 0, 0, 0xAB}}});
    list.push_back({"greyAlpha8",
                    png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {10, 200, 30, 40}),
                    GL_RGBA,
                    {{10, 10, 10, 200}, {30, 30, 30, 40}}});
    list.push_back({"greyAlpha16",
                    png(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0x80, 0x01, 0x40, 0x02}),
                    GL_RGBA,
                    {{0x80, 0x80, 0x80, 0x40}}});
    {
        PngCase c{"greyTransparent",
                  png(3, 1, PNG_COLOR_TYPE_GRAY, 8, {5, 10, 15}),
                  GL_RGBA,
                  {{5, 5, 5, 255}, {10, 10, 10, 0}, {15, 15, 15, 255}}};
        // A transparent grey turns the expected format from GL_ALPHA to GL_RGBA: the value 10 must
        // vanish while 5 and 15 stay opaque, and the grey itself goes into the colour channels.
        c.layout.transparentColor = true;
        c.layout.transparent.gray = 10;
        list.push_back(c);
    }
    {
        // Five pixels of three bytes: rows of 15 bytes, which a 4-byte unpack alignment would skew.
        PngLayout layout = png(5, 2, PNG_COLOR_TYPE_RGB, 8, {});
        std::vector<Texel> t;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 5; ++x) {
                uint8_t c[3];
                restest::rgbAt(x, y, c);
                layout.rows.insert(layout.rows.end(), c, c + 3);
                t.push_back({c[0], c[1], c[2], 255});
            }
        }
        list.push_back({"rgb8FiveWide", layout, GL_RGB, t});
        PngCase interlaced{"rgb8Interlaced", layout, GL_RGB, t};
        // Same rows and texels as the case before, so the order in which interlaced passes store
        // the pixels must not show in the result.
        interlaced.layout.interlaced = true;
        list.push_back(interlaced);
    }
    list.push_back({"rgb16",
                    png(2, 1, PNG_COLOR_TYPE_RGB, 16,
                        {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}),
                    GL_RGB,
                    {{0x11, 0x33, 0x55, 255}, {0xAA, 0xCC, 0xEE, 255}}});
    {
        PngCase c{"rgbTransparent",
                  png(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}),
                  GL_RGBA,
                  {{1, 2, 3, 255}, {4, 5, 6, 0}}};
        c.layout.transparentColor = true;
        c.layout.transparent.red = 4;
        c.layout.transparent.green = 5;
        c.layout.transparent.blue = 6;
        list.push_back(c);
    }
    list.push_back({"rgba8",
                    png(2, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 250, 251, 252, 253}),
                    GL_RGBA,
                    {{1, 2, 3, 4}, {250, 251, 252, 253}}});
    list.push_back({"rgba16",
                    png(1, 1, PNG_COLOR_TYPE_RGBA, 16, {1, 2, 3, 4, 5, 6, 7, 8}),
                    GL_RGBA,
                    {{1, 3, 5, 7}}});
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    {
        PngCase c{"palette",
                  png(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1}),
                  GL_RGB,
                  {{0, 0, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}}};
        c.layout.palette = palette;
        list.push_back(c);
    }
    {
        // Two alpha entries for three colours: the third stays opaque.
        PngCase c{"paletteTransparent",
                  png(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {2, 0, 1}),
                  GL_RGBA,
                  {{0, 0, 255, 255}, {255, 0, 0, 0}, {0, 255, 0, 128}}};
        // Pixels are indices 2, 0, 1: blue has no alpha entry and gets 255, red gets 0, green gets
        // 128.
        c.layout.palette = palette;
        c.layout.paletteAlpha = {0, 128};
        list.push_back(c);
    }
    {
        // Two indices share a byte, the high four bits first: 0x12 gives 1 then 2, and 0x00 gives
        // 0 with its low half unused.
        PngCase c{"palette4",
                  png(3, 1, PNG_COLOR_TYPE_PALETTE, 4, {0x12, 0x00}),
                  GL_RGB,
                  {{0, 255, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}}};
        c.layout.palette = palette;
        list.push_back(c);
    }
    return list;
}

class ImageLoaderPNGTest : public testsupport::GlTest {
  protected:
    restest::TempDir dir;
};

TEST_F(ImageLoaderPNGTest, DecodesEveryLayoutIntoRowsThatFitItsFormat) {
    for (const PngCase& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(std::string(c.name) + ".png");
        ASSERT_TRUE(restest::writePng(path, c.layout));

        zel::Image image(path, GL_CLAMP_TO_EDGE);
        EXPECT_EQ(image.width, c.layout.width);
        EXPECT_EQ(image.height, c.layout.height);
        EXPECT_EQ(image.format, c.format);
        auto* loader = dynamic_cast<zel::ImageLoaderPNG*>(image.loader.get());
        ASSERT_NE(loader, nullptr);
        // The decoder state made at construction has to survive until load() uses it.
        EXPECT_TRUE(loader->holdsDecoderState());
        ASSERT_TRUE(image.load());
        EXPECT_FALSE(loader->holdsDecoderState());  // libpng's state goes with the decode

        std::vector<uint8_t> expected;
        for (const Texel& t : c.texels) {
            // GL_ALPHA keeps one byte per texel, GL_RGB three and GL_RGBA four, with no bytes
            // between rows: rgb8FiveWide expects exactly 30.
            if (c.format == GL_ALPHA) {
                expected.push_back(t.a);
            } else {
                expected.insert(expected.end(), {t.r, t.g, t.b});
                if (c.format == GL_RGBA) expected.push_back(t.a);
            }
        }
        EXPECT_EQ(image.pixels, expected);

        image.finish();
        EXPECT_TRUE(image.pixels.empty());  // the CPU copy goes once uploaded
        std::vector<uint8_t> sampled;
        for (const Texel& t : c.texels) sampled.insert(sampled.end(), {t.r, t.g, t.b, t.a});
        EXPECT_EQ(restest::readTexture(image.texture, image.width, image.height), sampled);
    }
}

}  // namespace
