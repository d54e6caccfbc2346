// Images through getImage and the process-wide resource manager: sharing by path, sizes known at
// creation, texture creation spread over frames, and files that cannot be used.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/resources/ImageFixtures.h"
#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"

namespace {

using zel::getImage;
using zel::Image;
using zel::ResourceManager;

// Writes small picture files to a temporary folder, asks getImage for them and checks the image's
// fields, its GL texture and the messages logged. getImage queues the image, a loading thread
// decodes it, and the manager's update() on the test's thread finishes it; finishAll and
// waitLoaded drive or await those steps. The manager, the pixel budget and the byte count are
// shared by the whole process, so a test finishes what it queued and measures against values taken
// at its start.
class ImageTest : public testsupport::GlTest {
  protected:
    restest::TempDir dir;
    restest::LogRecorder log;
    ResourceManager& manager = ResourceManager::instance();
};

TEST_F(ImageTest, SizeIsKnownAsSoonAsGetImageReturns) {
    const std::string path = dir.file("wide.png");
    ASSERT_TRUE(restest::writeRgbPng(path, 300, 200));
    {
        Image unqueued(path, GL_CLAMP_TO_EDGE);  // what getImage builds, before it is queued
        // Only this object gives a fixed answer: the loading thread does not know it, while the
        // image from getImage may have moved on to Loaded before its state is read.
        EXPECT_EQ(unqueued.state.load(), zel::Resource::Queued);
        EXPECT_EQ(unqueued.width, 300);
        EXPECT_EQ(unqueued.height, 200);
    }
    Image* image = getImage(path, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(image->height, 200);
    EXPECT_FALSE(image->isReady());  // only update() makes it ready
    // The texture name exists before the image is ready, so a non-zero name does not mean that the
    // pixels have been uploaded.
    EXPECT_NE(image->texture, 0u);
    ASSERT_TRUE(restest::finishAll(manager, {image}));
}

TEST_F(ImageTest, OneImagePerPathWhateverTheCaseOfTheExtension) {
    const std::string path = dir.file("Pic.PNG");
    ASSERT_TRUE(restest::writeRgbPng(path, 4, 4));
    Image* first = getImage(path, GL_CLAMP_TO_EDGE);
    Image* again = getImage(path, GL_CLAMP_TO_EDGE);
    // No file was written under this spelling. Where file names are case-sensitive, only a cache
    // lookup that comes before opening the file can succeed here.
    Image* lower = getImage(dir.file("Pic.png"), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, lower);
    // The image is named by the normalised path, with its extension in lower case, while the log
    // line counted below shows the path as first asked for.
    EXPECT_EQ(first->name, dir.file("Pic.png"));
    EXPECT_TRUE(log.boxes().empty());  // in particular no "already loaded"
    int reads = 0;
    for (const std::string& line : log.lines())
        reads += line.find("File " + path) != std::string::npos;
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(restest::finishAll(manager, {first}));
}

// Thirty spellings of one picture took thirty textures (5.6 GB for one 8192 x 8192 PNG): the
// name is normalised before it keys the cache, so the file is one image, read once.
TEST_F(ImageTest, OneImageHoweverThePathIsSpelt) {
    std::filesystem::create_directories(dir.file("img"));
    ASSERT_TRUE(restest::writeRgbPng(dir.file("img/ball.png"), 4, 4));
    const std::string folder = dir.file("img");
    // The variants are a "." step, a doubled slash, a ".." step, and repeated "." steps together
    // with an upper-case extension, so the last needs both kinds of normalising at once.
    const std::string spellings[] = {folder + "/ball.png", folder + "/./ball.png",
                                     folder + "//ball.png", folder + "/../img/ball.png",
                                     folder + "/./././ball.PNG"};
    Image* first = getImage(spellings[0], GL_CLAMP_TO_EDGE);
    for (const std::string& spelt : spellings)
        EXPECT_EQ(getImage(spelt, GL_CLAMP_TO_EDGE), first) << spelt;
    // Counts each log line with the lower-case file name, not just the "File " lines, so a second
    // message about the picture fails the test too.
    int reads = 0;
    for (const std::string& line : log.lines()) reads += line.find("ball.png") != std::string::npos;
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(restest::finishAll(manager, {first}));
}

// All pictures together hold a bounded number of pixel bytes: past it a picture is refused with
// its name and draws as nothing, and the pictures loaded before keep theirs. (The budget is made
// small here to reach it with small files.)
TEST_F(ImageTest, PicturesPastThePixelBudgetAreRefusedByName) {
    const uint64_t before = Image::pixelBytesInUse();
    // Leaves room for exactly three pictures: 64 x 64 texels of 3 bytes are 12288 bytes each,
    // 36864 together, on top of what earlier images still hold.
    Image::setPixelBudget(before + 3 * 64 * 64 * 3);
    std::vector<Image*> images;
    for (int i = 0; i < 4; ++i) {
        const std::string path = dir.file("budget" + std::to_string(i) + ".png");
        ASSERT_TRUE(restest::writeRgbPng(path, 64, 64));
        images.push_back(getImage(path, GL_CLAMP_TO_EDGE));
        // Finishing each picture before asking for the next settles who gets the bytes, so it is
        // the fourth that finds none left.
        ASSERT_TRUE(restest::finishAll(manager, {images.back()}));
    }
    // The budget is static and would stay small for later tests in this process.
    Image::setPixelBudget(Image::MaxAllPixelBytes);
    // Finishing does not give the bytes back: the three finished pictures still count, and the
    // refused one adds nothing.
    EXPECT_EQ(Image::pixelBytesInUse(), before + 3 * 64 * 64 * 3);
    EXPECT_TRUE(log.sawBox("Error: '" + dir.file("budget3.png") +
                           "' needs 12288 bytes of pixels; the pictures loaded leave 0 of the " +
                           std::to_string(before + 3 * 64 * 64 * 3) + " all pictures may take"));
    EXPECT_EQ(log.boxes().size(), 1u);
    EXPECT_EQ(images[3]->width, 64) << "the size stays known; only the pixels are refused";
}

TEST_F(ImageTest, UnsupportedExtensionNeverGetsATexture) {
    const std::string path = dir.file("picture.bmp");
    ASSERT_TRUE(restest::writeBytes(path, {'B', 'M', 0, 0}));
    Image* image = getImage(path, GL_CLAMP_TO_EDGE);
    EXPECT_TRUE(log.sawBox("Unsupported format"));
    // The loader is chosen when the image is created, from the extension. Without one the image
    // still passes through the queue and finishes, but keeps texture 0, unlike a damaged file of a
    // supported type, which gets a one-texel texture.
    EXPECT_EQ(image->loader, nullptr);
    ASSERT_TRUE(restest::finishAll(manager, {image}));
    EXPECT_EQ(image->texture, 0u);
}

TEST_F(ImageTest, TwentyFiveImagesOfOneFrameBecomeReadyOverSeveralUpdates) {
    std::vector<Image*> images;
    for (int i = 0; i < 25; ++i) {
        const std::string path = dir.file("tile" + std::to_string(i) + ".png");
        ASSERT_TRUE(restest::writeRgbPng(path, 2, 2));
        images.push_back(getImage(path, GL_CLAMP_TO_EDGE));
    }
    // With all 25 decoded beforehand, only the limit per update can spread the finishing, not the
    // speed of the loading thread.
    ASSERT_TRUE(restest::waitLoaded(images));

    int updates = 0;
    size_t ready = 0;
    // The bound of 10 turns an image that never becomes ready into a failed check instead of an
    // endless loop.
    while (ready < images.size() && updates < 10) {
        // Clears the recorded GL calls, so that the upload count below covers this update alone.
        gltest::reset();
        manager.update();
        ++updates;
        size_t nowReady = 0;
        for (Image* image : images) nowReady += image->isReady();
        EXPECT_LE(nowReady - ready, ResourceManager::MaxFinishPerFrame);
        EXPECT_LE(gltest::count("glTexImage2D"), int(ResourceManager::MaxFinishPerFrame));
        ready = nowReady;
    }
    EXPECT_EQ(ready, images.size());
    // With a limit of 20 the 25 images take two updates, 20 and then 5.
    EXPECT_GE(updates, 2);
}

TEST_F(ImageTest, PendingGlErrorIsReportedBeforeAPvrUpload) {
    const std::string path = dir.file("tile.pvr");
    ASSERT_TRUE(restest::writeBytes(
        path, restest::pvrFile(restest::pvrChannels('r', 'g', 'b', 'a', 8, 8, 8, 8), 1, 1,
                               {9, 8, 7, 6})));
    Image* image = getImage(path, GL_CLAMP_TO_EDGE);
    // Decoding must be over before the error is raised, so that the upload in finishAll is the
    // next step and meets it still pending.
    ASSERT_TRUE(restest::waitLoaded({image}));
    glEnable(0x7FFF);  // an invalid capability leaves GL_INVALID_ENUM pending
    ASSERT_TRUE(restest::finishAll(manager, {image}));
    EXPECT_TRUE(log.sawLine("Error: glGetError(): 1280"));
    // The earlier error is only reported; the upload goes ahead and the texel arrives unchanged.
    EXPECT_EQ(restest::readTexture(image->texture, 1, 1), (std::vector<uint8_t>{9, 8, 7, 6}));
}

// Each file ends in a ready image whose texture draws nothing (one transparent texel), with its
// message, and the program goes on.
TEST_F(ImageTest, UnusableFilesEndInImagesThatDrawNothing) {
    std::vector<uint8_t> png;
    {
        const std::string source = dir.file("source.png");
        ASSERT_TRUE(restest::writeRgbPng(source, 16, 16));
        png = restest::readBytes(source);
    }
    // The IDAT chunk: its data starts 8 bytes after the chunk's length field.
    size_t idat = 8;
    // A PNG chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte checksum,
    // hence the step of 12 plus the length. From the 8-byte signature, IHDR with 13 bytes of data
    // leads to offset 8 + 25 = 33.
    while (idat + 8 < png.size() &&
           std::string(png.begin() + idat + 4, png.begin() + idat + 8) != "IDAT") {
        idat += 12 + (size_t(png[idat]) << 24 | size_t(png[idat + 1]) << 16 |
                      size_t(png[idat + 2]) << 8 | size_t(png[idat + 3]));
    }
    std::vector<uint8_t> corruptPng = png;
    // Offset 10 is the third data byte, just past the two-byte zlib header, so the compressed
    // stream itself is damaged while the picture's size stays readable.
    corruptPng[idat + 10] ^= 0xFF;
    // Keeps the length, the type and the first 4 data bytes of IDAT; decoding starts and then runs
    // out of input.
    const std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + idat + 12);

    std::vector<uint8_t> rgb(size_t(16) * 16 * 3, 90);
    std::vector<uint8_t> jpeg = restest::jpegBytes(16, 16, 3, rgb);
    // A second scan header where the end of the picture must be: a fatal error that libjpeg
    // meets while the loading thread reads the scanlines.
    std::vector<uint8_t> corruptJpeg(jpeg.begin(), jpeg.end() - 2);
    corruptJpeg.insert(corruptJpeg.end(),
                       {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0xFF, 0xD9});

    const uint64_t rgba8888 = restest::pvrChannels('r', 'g', 'b', 'a', 8, 8, 8, 8);
    // One damaged file and the test for its message. Empty bytes mean that the file is not written
    // at all.
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        std::function<bool(restest::LogRecorder&, const std::string& err, const std::string& name)>
            reported;
    };
    const std::vector<Case> cases = {
        {"corrupt.png", corruptPng,
         [](auto& l, auto&, const std::string& name) {
             return l.sawLine("Error decoding '" + name + "': ");
         }},
        {"truncated.png", truncatedPng,
         [](auto& l, auto&, const std::string& name) {
             return l.sawLine("Error decoding '" + name + "': Read past end of data");
         }},
        {"missing.png",
         {},
         [](auto& l, auto&, const std::string& name) {
             return l.sawBox("Error opening file '" + name + "'");
         }},
        {"garbage.jpg",
         {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'},
         [](auto& l, auto&, const std::string& name) {
             return l.sawLine("Error decoding '" + name + "': Not a JPEG file");
         }},
        {"corrupt.jpg", corruptJpeg,
         [](auto& l, auto&, const std::string& name) {
             return l.sawLine("Error decoding '" + name + "'");
         }},
        {"truncated.pvr", restest::pvrFile(rgba8888, 4, 4, std::vector<uint8_t>(40, 1)),
         [](auto& l, auto&, const std::string& name) {
             // 4 x 4 texels of 4 bytes need 64 bytes, and the file holds 40.
             return l.sawBox("Error loading texture " + name);
         }},
        {"short.pvr", std::vector<uint8_t>(20, 0),
         [](auto& l, auto&, const std::string& name) {
             return l.sawBox("Error loading texture " + name);
         }},
        {"pvrtc.pvr", restest::pvrFile(2, 4, 4, std::vector<uint8_t>(8, 0)),
         [](auto& l, auto&, const std::string& name) {
             return l.sawBox("Error loading texture " + name);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = dir.file(c.file);
        if (!c.bytes.empty()) {
            ASSERT_TRUE(restest::writeBytes(path, c.bytes));
        }
        testing::internal::CaptureStderr();
        Image* image = getImage(path, GL_CLAMP_TO_EDGE);
        // The result is kept and asserted only after the capture has ended, because a failing
        // ASSERT returns at once and would leave stderr captured.
        const bool finished = restest::finishAll(manager, {image});
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(finished);
        EXPECT_TRUE(image->pixels.empty());
        // The log recorder is shared by all cases, so it is the path in each message that ties it
        // to this file.
        EXPECT_TRUE(c.reported(log, err, path)) << err;
        EXPECT_NE(image->texture, 0u);
        EXPECT_EQ(restest::readTexture(image->texture, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
    }
}

}  // namespace
