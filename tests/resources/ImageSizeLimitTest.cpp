// Headers that claim pictures too large for a texture or for the pixel-buffer limit: each is
// refused from its header, with the file and the size in the message, before anything is sized
// from it, and ends as a failed image (one transparent texel). The peak memory of the process
// shows that nothing large was allocated (a 30000 x 30000 RGBA claim would zero 3.6 GB).

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/resources/ImageFixtures.h"
#include "tests/support/GlTest.h"
#include "zel/resources/Image.h"
#include "zel/resources/ImageLoader.h"
#include "zel/resources/ResourceManager.h"

namespace {

using zel::Image;
using zel::ImageLoader;

std::vector<uint8_t> fromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// A complete 68-byte PNG (header, one IDAT, IEND) whose IHDR claims 30000 x 30000 RGBA.
const std::vector<uint8_t> HugePng = fromHex(
    "89504e470d0a1a0a0000000d49484452000075300000753008060000006627f8ba0000000b49444154789c6360"
    "4005000010000139bd8f650000000049454e44ae426082");

// A progressive JPEG header (SOF2) claiming 63726 x 65284, three components, up to its scan.
const std::vector<uint8_t> ProgressiveJpegHeader =
    fromHex("ffd8ffc2001108ff04f8ee03011100021101031106ffda000c030100021003");

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

// The PNG with other IHDR sides and its chunk CRC made good again.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = HugePng;
    put32(png, 16, width);
    put32(png, 20, height);
    put32(png, 29, uint32_t(crc32(0, png.data() + 12, 17)));  // over "IHDR" and its 13 bytes
    return png;
}

// A real baseline JPEG with the sides of its frame header (SOF0) patched.
std::vector<uint8_t> jpegClaiming(uint16_t width, uint16_t height) {
    std::vector<uint8_t> jpeg =
        restest::jpegBytes(16, 16, 3, std::vector<uint8_t>(size_t(16) * 16 * 3, 120));
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = uint8_t(height >> 8);
            jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8);
            jpeg[i + 8] = uint8_t(width);
            return jpeg;
        }
    }
    return {};
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class ImageSizeLimitTest : public testsupport::GlTest {
  protected:
    restest::TempDir dir;
    restest::LogRecorder log;
};

TEST_F(ImageSizeLimitTest, OversizedHeadersAreRefusedBeforeAnythingIsAllocated) {
    const int side = ImageLoader::maxTextureSide();
    GLint glSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glSide);
    ASSERT_EQ(side, glSide);
    const std::string limits = "a side is above the texture limit of " + std::to_string(side);
    const std::string cap =
        " bytes of pixels are above the limit of " + std::to_string(ImageLoader::MaxPixelBytes);
    // 16000 x 16000 fits a 16384 texture; its pixels do not fit the buffer limit.
    ASSERT_GE(side, 16000);

    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        std::string message;  // after "Image '<path>' is "
    };
    const std::vector<Case> cases = {
        {"huge.png", HugePng, "30000x30000: " + limits},
        {"capped.png", pngClaiming(16000, 16000), "16000x16000: its 1024000000" + cap},
        {"patched.jpg", jpegClaiming(60000, 50000), "60000x50000: " + limits},
        {"capped.jpg", jpegClaiming(12000, 12000), "12000x12000: its 432000000" + cap},
        // The width is the texture's, rounded up to a multiple of 4.
        {"progressive.jpg", ProgressiveJpegHeader, "63728x65284: " + limits},
        {"huge.pvr",
         restest::pvrFile(restest::pvrChannels('r', 'g', 'b', 'a', 8, 8, 8, 8), 20000, 20000, {}),
         "20000x20000: " + limits},
    };

    const long before = peakKilobytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.file(c.file);
        ASSERT_TRUE(restest::writeBytes(path, c.bytes));
        testing::internal::CaptureStderr();
        Image* image = zel::getImage(path, GL_CLAMP_TO_EDGE);
        const bool finished = restest::finishAll(zel::ResourceManager::instance(), {image});
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(finished);
        EXPECT_TRUE(log.sawBox("Image '" + path + "' is " + c.message))
            << testing::PrintToString(log.boxes());
        EXPECT_EQ(image->width, 0);
        EXPECT_EQ(image->height, 0);
        EXPECT_TRUE(image->pixels.empty());
        EXPECT_EQ(restest::readTexture(image->texture, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    const long grewKilobytes = peakKilobytes() - before;
    EXPECT_LT(grewKilobytes, 32 * 1024)
        << "the peak resident size grew by " << grewKilobytes << " KB";
}

// A file with a .pvr name that is no version 3 PVR: its bytes at the size offsets are no size.
TEST_F(ImageSizeLimitTest, PvrSidesAreOnlyReadBehindTheVersionThreeMagic) {
    std::vector<uint8_t> text(60, ' ');
    text[31] = 0x80;  // would read as a width of -2147483648
    const std::string path = dir.file("text.pvr");
    ASSERT_TRUE(restest::writeBytes(path, text));
    Image* image = zel::getImage(path, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(image->width, 0);
    EXPECT_EQ(image->height, 0);
    EXPECT_TRUE(log.sawBox("Error loading texture " + path));
    ASSERT_TRUE(restest::finishAll(zel::ResourceManager::instance(), {image}));
    EXPECT_EQ(restest::readTexture(image->texture, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
}

}  // namespace
