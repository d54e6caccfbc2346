// Our PVR version 3 texture loader: every supported format uploads the texels the file holds;
// the size comes from the header at creation.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/resources/ImageFixtures.h"
#include "tests/support/GlTest.h"
#include "zel/resources/Image.h"
#include "zel/resources/ImageLoaderPVR.h"

namespace {

using restest::pvrChannels;

// Builds PVR files in memory with restest::pvrFile and checks both sides of the loader. The table
// in cases() goes through zel::Image, from the file on disk to the texels drawn back from the
// texture, while the rejection test hands malformed or unsupported bytes straight to
// ImageLoaderPVR::loadTexture and expects false and no texture name. Accepted files are compared
// only after upload, since what counts is how GL samples each packed format.
struct PvrCase {
    const char* name;
    uint64_t pixelFormat;
    uint32_t width, height;
    std::vector<uint8_t> data;
    std::vector<uint8_t> texels;  // RGBA as sampled
    // Bytes placed between the 52-byte header and the data; the loader must skip them to find the
    // first texel.
    uint32_t metadata = 0;
};

// Packed formats are little-endian words with the first channel in the top bits. RGBA5551 bytes
// 0x01, 0xF8 form 0xF801: red 31 and alpha 1, so opaque red; 0xC0, 0x07 form 0x07C0: green 31 and
// alpha 0. An empty texels list, as for ETC1, means the test fills it in.
std::vector<PvrCase> cases() {
    return {
        {"RGBA8888",
         pvrChannels('r', 'g', 'b', 'a', 8, 8, 8, 8),
         2,
         2,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // 3 x 1 with metadata in front: rows of 9 bytes, data after 52 + 12 bytes.
        {"RGB888",
         pvrChannels('r', 'g', 'b', 0, 8, 8, 8, 0),
         3,
         1,
         {10, 20, 30, 40, 50, 60, 70, 80, 90},
         {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255},
         12},
        // 16-bit little-endian words: red, green, blue, white.
        {"RGB565",
         pvrChannels('r', 'g', 'b', 0, 5, 6, 5, 0),
         4,
         1,
         {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0xFF, 0xFF},
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
        {"RGBA4444",
         pvrChannels('r', 'g', 'b', 'a', 4, 4, 4, 4),
         2,
         1,
         {0x0F, 0xF0, 0xF0, 0x00},
         {255, 0, 0, 255, 0, 0, 255, 0}},
        {"RGBA5551",
         pvrChannels('r', 'g', 'b', 'a', 5, 5, 5, 1),
         2,
         1,
         {0x01, 0xF8, 0xC0, 0x07},
         {255, 0, 0, 255, 0, 255, 0, 0}},
        {"LA88",
         pvrChannels('l', 'a', 0, 0, 8, 8, 0, 0),
         2,
         1,
         {100, 200, 7, 9},
         {100, 100, 100, 200, 7, 7, 7, 9}},
        {"L8",
         pvrChannels('l', 0, 0, 0, 8, 0, 0, 0),
         2,
         1,
         {100, 7},
         {100, 100, 100, 255, 7, 7, 7, 255}},
        {"A8", pvrChannels('a', 0, 0, 0, 8, 0, 0, 0), 2, 1, {100, 7}, {0, 0, 0, 100, 0, 0, 0, 7}},
        // One ETC1 block, individual mode, base colour (15, 0, 0) in 4 bits, table 0, every
        // pixel index 0 (+2): (255, 2, 2) everywhere (both halves share the base colour).
        {"ETC1", 6, 4, 4, {0xFF, 0x00, 0x00, 0x00, 0, 0, 0, 0}, {}},
    };
}

class ImageLoaderPVRTest : public testsupport::GlTest {
  protected:
    restest::TempDir dir;
};

TEST_F(ImageLoaderPVRTest, UploadsTheTexelsOfEverySupportedFormat) {
    for (PvrCase c : cases()) {
        SCOPED_TRACE(c.name);
        if (c.texels.empty()) {
            // Sixteen texels, one for each in the 4 x 4 block. The loop takes c by value so that
            // it can be filled here.
            for (int i = 0; i < 16; ++i) c.texels.insert(c.texels.end(), {255, 2, 2, 255});
        }
        const std::string path = dir.file(std::string(c.name) + ".pvr");
        ASSERT_TRUE(restest::writeBytes(
            path, restest::pvrFile(c.pixelFormat, c.width, c.height, c.data, c.metadata)));
        zel::Image image(path, GL_CLAMP_TO_EDGE);
        EXPECT_EQ(image.width, int32_t(c.width));
        EXPECT_EQ(image.height, int32_t(c.height));
        EXPECT_TRUE(image.load());
        image.finish();
        EXPECT_TRUE(image.pixels.empty());
        EXPECT_EQ(restest::readTexture(image.texture, int(c.width), int(c.height)), c.texels);
    }
}

TEST_F(ImageLoaderPVRTest, RejectsWhatItCannotUploadWithoutReadingPastTheData) {
    const std::vector<uint8_t> rgba(16, 0xAB);
    const uint64_t rgba8888 = pvrChannels('r', 'g', 'b', 'a', 8, 8, 8, 8);
    struct Bad {
        const char* name;
        std::vector<uint8_t> file;
    };
    std::vector<uint8_t> wrongVersion = restest::pvrFile(rgba8888, 2, 2, rgba);
    // Byte 3 closes the four-byte magic, where version 3 files hold the number 3.
    wrongVersion[3] = 2;
    std::vector<uint8_t> hugeMetadata = restest::pvrFile(rgba8888, 2, 2, rgba);
    // The last header field becomes 0xFFFFFFFF. Added to 52 in 32 bits it would wrap to 51 and
    // seem to lie inside the file, so this case catches a bounds check that overflows.
    hugeMetadata[48] = hugeMetadata[49] = hugeMetadata[50] = hugeMetadata[51] = 0xFF;
    // The float entry carries the right amount of data for its claim, one texel of four 16-bit
    // channels in 8 bytes, so its format is the reason for refusal, not a short file.
    const std::vector<Bad> bad = {
        {"data one byte short", restest::pvrFile(rgba8888, 2, 2, std::vector<uint8_t>(15, 1))},
        {"metadata beyond the file", hugeMetadata},
        {"header only", std::vector<uint8_t>(restest::pvrFile(rgba8888, 2, 2, {}))},
        {"not version 3", wrongVersion},
        {"PVRTC 4 bpp", restest::pvrFile(2, 4, 4, std::vector<uint8_t>(8, 0))},
        {"16-bit float channels", restest::pvrFile(pvrChannels('r', 'g', 'b', 'a', 16, 16, 16, 16),
                                                   1, 1, std::vector<uint8_t>(8, 0))},
        {"zero width", restest::pvrFile(rgba8888, 0, 2, rgba)},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        // An exact-size heap copy, so a read past its end is a read past the allocation.
        std::vector<uint8_t> file(b.file);
        file.shrink_to_fit();
        uint32_t texture = 0;
        EXPECT_FALSE(zel::ImageLoaderPVR::loadTexture(file.data(), file.size(), &texture));
        // texture starts at 0, so this shows that a refusal hands no texture name to the caller.
        EXPECT_EQ(texture, 0u);
    }
}

}  // namespace
