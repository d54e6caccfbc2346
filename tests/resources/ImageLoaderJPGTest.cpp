// JPEG decoding: rounded widths with defined padding, rows in order, grey pictures as alpha.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/resources/ImageFixtures.h"
#include "tests/support/GlTest.h"
#include "zel/resources/Image.h"

namespace {

// Writes JPEG files with known pixels and checks them at each stage of loading. Constructing a
// zel::Image already yields the size and format, load() fills pixels, and finish() makes the
// texture that readTexture draws back, so the stages must run in that order. JPEG is lossy, so
// checks against source values use thresholds and tolerances instead of equality.
class ImageLoaderJPGTest : public testsupport::GlTest {
  protected:
    restest::TempDir dir;
};

TEST_F(ImageLoaderJPGTest, RoundsTheWidthUpAndRepeatsTheLastPixelIntoThePadding) {
    // 301 x 32: white top half, black bottom half, a colour ramp along x.
    const int w = 301, h = 32;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
            const uint8_t level = y < h / 2 ? 255 : 0;
            p[0] = level;
            p[1] = level;
            // XOR flips the ramp in the white half: blue runs from 255 down to 0 there and from 0
            // up to 255 below, so column 300 differs from column 0 in both halves.
            p[2] = uint8_t(level ^ (x * 255 / (w - 1)));
        }
    }
    const std::string path = dir.file("wide.jpg");
    ASSERT_TRUE(restest::writeJpeg(path, w, h, 3, rgb));

    zel::Image image(path, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(image.width, 304);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.format, uint32_t(GL_RGB));
    ASSERT_TRUE(image.load());
    ASSERT_EQ(image.pixels.size(), size_t(304) * 32 * 3);

    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.pixels.data() + size_t(y) * 304 * 3;
        for (int x = 301; x < 304; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The padding is compared with decoded column 300, not with the source, so the
                // match can be exact.
                ASSERT_EQ(row[x * 3 + c], row[300 * 3 + c]) << "row " << y << " x " << x;
            }
        }
    }
    // Scanline n lands in row n: the first row is the white one.
    EXPECT_GT(image.pixels[0], 200);
    EXPECT_LT(image.pixels[size_t(31) * 304 * 3], 50);

    image.finish();
    const std::vector<uint8_t> texels = restest::readTexture(image.texture, 304, 32);
    ASSERT_EQ(texels.size(), size_t(304) * 32 * 4);
    EXPECT_GT(texels[0], 200);
    EXPECT_LT(texels[size_t(31) * 304 * 4], 50);
}

TEST_F(ImageLoaderJPGTest, GreyPictureBecomesAlpha) {
    std::vector<uint8_t> grey(size_t(6) * 4, 128);
    const std::string path = dir.file("grey.jpeg");
    ASSERT_TRUE(restest::writeJpeg(path, 6, 4, 1, grey));
    zel::Image image(path, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(image.width, 8);
    EXPECT_EQ(image.height, 4);
    EXPECT_EQ(image.format, uint32_t(GL_ALPHA));
    ASSERT_TRUE(image.load());
    ASSERT_EQ(image.pixels.size(), size_t(8) * 4);
    // The loop covers all 32 bytes, the two padding columns of each row included.
    for (uint8_t value : image.pixels) EXPECT_NEAR(value, 128, 3);
}

}  // namespace
