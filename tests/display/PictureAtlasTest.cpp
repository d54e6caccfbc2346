// The picture atlas on a real GL context: a packed picture draws the same pixels as the picture
// on its own (scaled, turned, a sub-rectangle, linear filtering at its edges), bitmaps of
// different packed pictures share one draw, which pictures are packed, a picture that does not
// decode draws nothing, and a picture placed before a new GL context lands in a page of the new
// one.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/HeadlessContext.h"
#include "tests/support/ImageReady.h"
#include "tests/support/StageTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/display/Bitmap.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"
#include "zel/resources/PictureAtlas.h"

using zel::Bitmap;
using zel::Image;
using zel::PictureAtlas;

namespace {

namespace fs = std::filesystem;

// A picture of w x h opaque pixels that differ from their neighbours, so any texel taken from
// the wrong place (a neighbour in the page, the page's empty border) shows.
std::vector<uint8_t> pattern(int w, int h, int seed) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = uint8_t(40 + 53 * x + 17 * seed);
            p[1] = uint8_t(90 + 71 * y + 29 * seed);
            p[2] = uint8_t((x + y) % 2 ? 230 : 20);
            p[3] = 255;
        }
    }
    return rgba;
}

class PictureAtlasTest : public testsupport::StageTest {
  protected:
    // Every picture is written twice: under packed/ (the atlas packs that folder) and alone/.
    static const std::string& folder() {
        static const std::string path = [] {
            const std::string root = "/tmp/zel-atlas-" + std::to_string(getpid());
            for (const char* sub : {"/packed", "/alone"}) {
                fs::create_directories(root + sub);
                EXPECT_TRUE(zel::platform::writeRgbaPng(root + sub + "/a.png",
                                                        pattern(7, 5, 1).data(), 7, 5));
                EXPECT_TRUE(zel::platform::writeRgbaPng(root + sub + "/b.png",
                                                        pattern(5, 9, 2).data(), 5, 9));
            }
            return root;
        }();
        return path;
    }
    void SetUp() override {
        StageTest::SetUp();
        PictureAtlas::instance().packFolder(folder() + "/packed/");
    }
    void TearDown() override {
        PictureAtlas::instance().clearFolders();
        StageTest::TearDown();
    }
    static Image* ready(const std::string& path, uint32_t wrap = GL_CLAMP_TO_EDGE) {
        Image* image = zel::getImage(path, wrap);
        EXPECT_TRUE(testsupport::waitUntilReady(image)) << path;
        return image;
    }
    // The same scene of bitmaps of a.png and b.png from one folder: scaled by fractions at
    // fractional positions, turned, a sub-rectangle, a region stored turned.
    std::vector<uint8_t> scene(const std::string& sub) {
        Image* a = ready(folder() + sub + "/a.png");
        Image* b = ready(folder() + sub + "/b.png");
        glClear(GL_COLOR_BUFFER_BIT);
        auto add = [this](Image* image, float x, float y, float scale, float rotation) {
            auto* bitmap = new Bitmap(image);
            bitmap->setPosition(x, y);
            bitmap->setScale(scale);
            bitmap->setRotation(rotation);
            stage.addChild(bitmap);
            return bitmap;
        };
        add(a, 10.3f, 20.6f, 9.7f, 0.0f);
        add(b, 120.45f, 14.2f, 13.3f, 0.0f);
        add(a, 300.0f, 40.0f, 11.0f, 27.0f);
        add(b, 220.7f, 200.1f, 0.55f, 0.0f);  // shrunk
        Bitmap* part = add(a, 40.5f, 260.25f, 17.5f, 0.0f);
        part->uvx0 = 0.2f;
        part->uvx1 = 0.8f;
        part->uvy0 = 0.1f;
        part->uvy1 = 0.7f;
        Bitmap* turned = add(b, 400.25f, 300.5f, 12.0f, 0.0f);
        turned->uvx0 = 1.0f;
        turned->uvx1 = 0.0f;
        renderFrame();
        std::vector<uint8_t> pixels = testsupport::glContext().readPixels();
        testsupport::clearStage(stage);
        return pixels;
    }
};

TEST_F(PictureAtlasTest, APackedPictureDrawsThePixelsOfThePictureAlone) {
    const std::vector<uint8_t> alone = scene("/alone");
    const std::vector<uint8_t> packed = scene("/packed");
    EXPECT_TRUE(ready(folder() + "/packed/a.png")->packed());
    EXPECT_FALSE(ready(folder() + "/alone/a.png")->packed());
    ASSERT_EQ(alone.size(), packed.size());
    int largest = 0;
    size_t drawn = 0;
    for (size_t i = 0; i < alone.size(); i += 4) {
        drawn += alone[i] != 0 || alone[i + 1] != 0 || alone[i + 2] != 0;
        for (int c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(alone[i + c] - packed[i + c]));
    }
    EXPECT_GT(drawn, 10000u) << "the scene drew almost nothing";
    EXPECT_LE(largest, 1) << "of 255: a packed picture must sample what it did alone";
}

TEST_F(PictureAtlasTest, BitmapsOfDifferentPackedPicturesShareADraw) {
    for (const char* sub : {"/packed", "/alone"}) {
        SCOPED_TRACE(sub);
        Image* a = ready(folder() + sub + "/a.png");
        Image* b = ready(folder() + sub + "/b.png");
        for (int i = 0; i < 4; ++i) {
            auto* bitmap = new Bitmap(i % 2 ? b : a);
            bitmap->setPosition(20.0f * float(i), 10.0f);
            stage.addChild(bitmap);
        }
        gltest::reset();
        renderFrame();
        EXPECT_EQ(gltest::count("glDrawArrays"), std::string(sub) == "/packed" ? 1 : 4);
        testsupport::clearStage(stage);
    }
}

// Only small clamped RGBA pictures of a packed folder go into the atlas; the rest keep a texture
// of their own and draw from all of it.
TEST_F(PictureAtlasTest, WhichPicturesArePacked) {
    const std::string packed = folder() + "/packed/";
    const int big = PictureAtlas::MaxSide + 1;
    EXPECT_TRUE(
        zel::platform::writeRgbaPng(packed + "wide.png", pattern(big, 4, 3).data(), big, 4));
    EXPECT_TRUE(zel::platform::writeRgbaPng(packed + "side.png",
                                            pattern(PictureAtlas::MaxSide, 4, 3).data(),
                                            PictureAtlas::MaxSide, 4));
    EXPECT_TRUE(zel::platform::writeRgbaPng(packed + "tiled.png", pattern(8, 8, 4).data(), 8, 8));
    EXPECT_TRUE(
        zel::platform::writeRgbaPng(folder() + "/packedness.png", pattern(8, 8, 5).data(), 8, 8));
    struct Case {
        std::string path;
        uint32_t wrap;
        bool packed;
    };
    const Case cases[] = {
        {packed + "side.png", GL_CLAMP_TO_EDGE, true},
        {packed + "wide.png", GL_CLAMP_TO_EDGE, false},
        {packed + "tiled.png", GL_REPEAT, false},
        {folder() + "/packedness.png", GL_CLAMP_TO_EDGE, false},  // beside the folder, not in it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Image* image = ready(c.path, c.wrap);
        EXPECT_EQ(image->packed(), c.packed);
        if (!c.packed) {
            EXPECT_EQ(image->region.u0, 0.0f);
            EXPECT_EQ(image->region.du, 1.0f);
        }
    }
}

// A picture whose pixels do not decode keeps its place clear: it draws nothing, and a neighbour
// placed after it draws as before.
TEST_F(PictureAtlasTest, APictureThatDoesNotDecodeDrawsNothing) {
    const std::string packed = folder() + "/packed/";
    EXPECT_TRUE(zel::platform::writeRgbaPng(packed + "broken.png", pattern(6, 6, 6).data(), 6, 6));
    const std::string whole = [&] {
        std::ifstream in(packed + "broken.png", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // The header stays (the size is known at once), the image data is cut short.
    std::ofstream(packed + "broken.png", std::ios::binary | std::ios::trunc)
        << whole.substr(0, whole.size() - 20);
    Image* broken = ready(packed + "broken.png");
    ASSERT_TRUE(broken->packed());
    auto* bitmap = new Bitmap(broken);
    bitmap->setPosition(100.0f, 100.0f);
    bitmap->setScale(10.0f);
    stage.addChild(bitmap);
    renderFrame();
    for (int y = 95; y < 170; y += 5) {
        for (int x = 95; x < 170; x += 5) ASSERT_EQ(pixel(x, y), rgba(0, 0, 0)) << x << "," << y;
    }
}

// A page belongs to the context it was made in: a picture placed before a new context was made
// current is uploaded to a page of the new one, and pictures asked for afterwards share it.
TEST_F(PictureAtlasTest, APictureLandsInAPageOfTheContextItIsUploadedIn) {
    const std::string packed = folder() + "/packed/";
    EXPECT_TRUE(zel::platform::writeRgbaPng(packed + "before.png", pattern(4, 4, 7).data(), 4, 4));
    EXPECT_TRUE(zel::platform::writeRgbaPng(packed + "after.png", pattern(4, 4, 8).data(), 4, 4));
    Image* earlier = ready(folder() + "/packed/a.png");
    Image* before = zel::getImage(packed + "before.png", GL_CLAMP_TO_EDGE);
    ASSERT_TRUE(before->packed());
    EXPECT_EQ(before->texture, earlier->texture) << "one page while the context stays";
    zel::Renderer::contextMadeCurrent();
    zel::Renderer::instance().initialize();
    ASSERT_TRUE(testsupport::waitUntilReady(before));
    Image* after = ready(packed + "after.png");
    EXPECT_NE(before->texture, earlier->texture);
    EXPECT_EQ(before->texture, after->texture);
    auto* bitmap = new Bitmap(before);
    stage.addChild(bitmap);
    renderFrame();
    // Unscaled, pixel (1, 1) samples texel (1, 1) alone.
    const std::vector<uint8_t> expected = pattern(4, 4, 7);
    EXPECT_EQ(pixel(1, 1), rgba(expected[20], expected[21], expected[22]))
        << "the picture drew from its new place";
}

}  // namespace
