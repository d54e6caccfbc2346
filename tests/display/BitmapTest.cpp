// Bitmaps on a real GL context: where their pixels land, texture sub-rectangles upright and
// turned, culling at the window edges, vertex colours and how runs of bitmaps batch.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/HeadlessContext.h"
#include "tests/support/ImageReady.h"
#include "tests/support/StageTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/display/Bitmap.h"
#include "zel/display/DisplayObject.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"

using zel::Bitmap;
using zel::DisplayObject;

namespace {

// The 64 x 32 picture: quadrants red (top left), green (top right), blue (bottom left) and white
// (bottom right); row 0 yellow, and from row 1 on the last column (x = 63) magenta.
void pictureAt(int x, int y, uint8_t* p) {
    const bool right = x >= 32, bottom = y >= 16;
    uint8_t r = 0, g = 0, b = 0;
    if (y == 0) {
        r = g = 255;
    } else if (x == 63) {
        r = b = 255;
    } else if (!right && !bottom) {
        r = 255;
    } else if (right && !bottom) {
        g = 255;
    } else if (!right && bottom) {
        b = 255;
    } else {
        r = g = b = 255;
    }
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
}

class BitmapTest : public testsupport::StageTest {
  protected:
    // The picture as a ready image (one file per process, shared by every test).
    static zel::Image* picture() {
        static const std::string path = [] {
            std::string file = "/tmp/zel-bitmap-" + std::to_string(getpid()) + ".png";
            std::vector<uint8_t> rgba(64 * 32 * 4);
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 64; ++x) pictureAt(x, y, &rgba[(y * 64 + x) * 4]);
            }
            EXPECT_TRUE(zel::platform::writeRgbaPng(file, rgba.data(), 64, 32));
            return file;
        }();
        zel::Image* image = zel::getImage(path, GL_CLAMP_TO_EDGE);
        ready(image);
        unlink(path.c_str());
        return image;
    }
    static void ready(zel::Image* image) { ASSERT_TRUE(testsupport::waitUntilReady(image)); }
    Bitmap* add(Bitmap* bitmap) {
        stage.addChild(bitmap);
        return bitmap;
    }
    zel::VertexList& queued() { return zel::Renderer::instance().batch.vertices; }

    const uint32_t black = rgba(0, 0, 0), red = rgba(255, 0, 0), green = rgba(0, 255, 0),
                   blue = rgba(0, 0, 255), white = rgba(255, 255, 255), yellow = rgba(255, 255, 0),
                   magenta = rgba(255, 0, 255);
};

struct Probe {
    int x, y;
    uint32_t expected;
};

TEST_F(BitmapTest, WholeImageCoversItsPixelSizeWithTheFirstRowOnTop) {
    Bitmap* bitmap = add(new Bitmap(picture()));
    EXPECT_EQ(bitmap->width, 64.0f);
    EXPECT_EQ(bitmap->height, 32.0f);
    renderFrame();
    const Probe probes[] = {{0, 0, yellow},  {62, 0, yellow}, {0, 1, red},      {31, 15, red},
                            {32, 1, green},  {62, 15, green}, {0, 16, blue},    {31, 31, blue},
                            {32, 16, white}, {62, 31, white}, {63, 5, magenta}, {64, 5, black},
                            {10, 32, black}};
    for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.x << ", " << p.y;
}

TEST_F(BitmapTest, UprightSubRectangleShowsTheTopRightQuarterStretched) {
    Bitmap* bitmap = add(new Bitmap(picture()));
    bitmap->uvx0 = 0.5f;
    bitmap->uvx1 = 1.0f;
    bitmap->uvy0 = 0.0f;
    bitmap->uvy1 = 0.5f;
    renderFrame();
    // The quarter is 32 x 16 texels drawn 64 x 32, each texel over 2 x 2 pixels. Probes keep
    // off its left and bottom edges, where linear filtering blends in the neighbouring quarters.
    const Probe probes[] = {{0, 0, yellow},  {60, 0, yellow},   {4, 4, green},  {40, 16, green},
                            {58, 26, green}, {63, 10, magenta}, {64, 10, black}};
    for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.x << ", " << p.y;
}

TEST_F(BitmapTest, TurnedSubRectangleIsDrawnTurnedBack) {
    // The same top-right quarter, stored turned: its column at u = 1 (magenta) becomes the top
    // row and its first image row (yellow) the left column. 16 x 32 shows it texel for pixel.
    Bitmap* bitmap = add(new Bitmap(picture()));
    bitmap->uvx0 = 1.0f;
    bitmap->uvx1 = 0.5f;
    bitmap->uvy0 = 0.0f;
    bitmap->uvy1 = 0.5f;
    bitmap->setWidth(16);
    bitmap->setHeight(32);
    renderFrame();
    const Probe probes[] = {{0, 0, yellow},  {1, 0, magenta}, {15, 0, magenta},
                            {0, 1, yellow},  {0, 31, yellow}, {1, 1, green},
                            {15, 31, green}, {16, 5, black},  {5, 32, black}};
    for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.x << ", " << p.y;
}

// Turned, scaled, mirrored and skewed bitmaps, with the pixels read back. Each probe lies a few
// pixels inside one quadrant (or outside the picture), where filtering cannot blur the colour;
// the window positions were worked out by hand from the transform of each case.
TEST_F(BitmapTest, TurnedScaledMirroredAndSkewedBitmapsLandWhereTheirTransformPutsThem) {
    struct Case {
        const char* name;
        std::function<void(Bitmap&)> transform;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"a quarter turn: local (x, y) at (100 - y, 100 + x)",
         [](Bitmap& b) {
             b.setPosition(100, 100);
             b.setRotation(90);
         },
         {{92, 116, red},
          {92, 148, green},
          {76, 116, blue},
          {76, 148, white},
          {103, 116, black},
          {92, 166, black},
          {66, 116, black}}},
        {"a half turn: local (x, y) at (200 - x, 300 - y)",
         [](Bitmap& b) {
             b.setPosition(200, 300);
             b.setRotation(180);
         },
         {{184, 292, red},
          {152, 292, green},
          {184, 276, blue},
          {152, 276, white},
          {202, 292, black},
          {184, 302, black}}},
        {"stretched twice as wide and half as high",
         [](Bitmap& b) {
             b.setPosition(400, 100);
             b.setScaleX(2);
             b.setScaleY(0.5f);
         },
         {{432, 104, red},
          {496, 104, green},
          {432, 112, blue},
          {496, 112, white},
          {530, 104, black},
          {432, 117, black}}},
        {"mirrored left to right",
         [](Bitmap& b) {
             b.setPosition(600, 100);
             b.setScaleX(-1);
         },
         {{584, 108, red},
          {552, 108, green},
          {584, 124, blue},
          {552, 124, white},
          {601, 108, black},
          {534, 108, black}}},
        {"skewX 45: rows slide left as they go down",
         [](Bitmap& b) {
             b.setPosition(300, 400);
             b.setSkewX(45);
         },
         {{310, 405, red},
          {342, 405, green},
          {299, 416, blue},
          {331, 416, white},
          {290, 420, blue},
          {362, 420, black},
          {370, 405, black}}},
        {"skewY 30: columns slide down as they go right",
         [](Bitmap& b) {
             b.setPosition(700, 300);
             b.setSkewY(30);
         },
         {{713, 316, red},
          {741, 332, green},
          {713, 332, blue},
          {741, 348, white},
          {741, 318, black},
          {713, 345, black}}},
        {"turned 45 degrees and doubled",
         [](Bitmap& b) {
             b.setPosition(500, 500);
             b.setRotation(45);
             b.setScaleX(2);
             b.setScaleY(2);
         },
         {{511, 533, red}, {533, 601, white}, {520, 505, black}}},
    };
    zel::Image* image = picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        Bitmap* bitmap = add(new Bitmap(image));
        c.transform(*bitmap);
        renderFrame();
        for (const Probe& p : c.probes)
            EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.x << ", " << p.y;
        stage.removeChild(bitmap);
    }
}

TEST_F(BitmapTest, QueuesNothingUntilReadyOrWhenOutsideTheWindow) {
    const std::string path = "/tmp/zel-bitmap-late-" + std::to_string(getpid()) + ".png";
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    ASSERT_TRUE(zel::platform::writeRgbaPng(path, rgba.data(), 4, 4));
    Bitmap* late = add(new Bitmap(path));
    renderOnly();
    EXPECT_TRUE(queued().empty()) << "drawn before its image is ready";
    ready(late->image);
    unlink(path.c_str());
    stage.removeChild(late);

    // The window is 1024 x 768; the bitmap is 64 x 32.
    struct Place {
        float x, y;
        bool queued;
    };
    const Place places[] = {{1025, 0, false}, {1024, 0, false}, {1023, 0, true},
                            {-64, 0, false},  {-63, 0, true},   {0, 768, false},
                            {0, 767, true},   {0, -32, false},  {0, -31, true}};
    Bitmap* bitmap = add(new Bitmap(picture()));
    for (const Place& p : places) {
        bitmap->setPosition(p.x, p.y);
        queued().clear();
        renderOnly();
        EXPECT_EQ(queued().size(), p.queued ? 6u : 0u) << p.x << ", " << p.y;
    }
}

TEST_F(BitmapTest, VerticesCarryTheWorldColourAsBytes) {
    // Channels that differ from one another, so that bytes in the wrong place show; the parent's
    // colour multiplies in. Each byte is the world component times 255, truncated.
    struct Case {
        zel::Color own, parent;
        std::vector<int> bytes;  // r, g, b, a
    };
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f, 0.5f}, {}, {255, 255, 255, 127}},
        {{1.0f, 0.5f, 0.25f, 0.75f}, {}, {255, 127, 63, 191}},
        {{0.0f, 1.0f / 255.0f, 0.999f, 1.0f}, {}, {0, 1, 254, 255}},
        {{1.0f, 0.5f, 1.0f, 1.0f}, {0.5f, 1.0f, 0.2f, 0.4f}, {127, 127, 51, 102}},
    };
    for (const Case& c : cases) {
        auto* group = new DisplayObject;
        group->color = c.parent;
        stage.addChild(group);
        auto* bitmap = new Bitmap(picture());
        bitmap->color = c.own;
        group->addChild(bitmap);
        queued().clear();
        renderOnly();
        ASSERT_EQ(queued().size(), 6u);
        const zel::Color::Bytes expected = (c.own * c.parent).toBytes();
        EXPECT_EQ(std::vector<int>({expected.r, expected.g, expected.b, expected.a}), c.bytes);
        for (const zel::Vertex& v : queued()) {
            EXPECT_EQ(std::vector<int>({v.r, v.g, v.b, v.a}), c.bytes);
        }
        stage.removeChild(group);
        zel::DisplayObject::deleteRemoved();
    }
}

// Draws a triangle of its own through the renderer, without asking the walk for a flush: the
// renderer's state calls send what the batch holds first.
struct OwnDrawer : DisplayObject {
    void draw() override {
        static const float positions[6] = {0, 0, 10, 0, 0, 10};
        static const float texCoords[6] = {0, 0, 1, 0, 0, 1};
        static const uint8_t colours[12] = {255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255};
        zel::Renderer& renderer = zel::Renderer::instance();
        renderer.useProgram(DefaultVertexShader, DefaultFragmentShader);
        renderer.setPositionArray(positions, 2, 0);
        renderer.setTexCoordArray(texCoords, 2, 0);
        renderer.setColorArray(colours, 4, 0);
        renderer.drawArrays(GL_TRIANGLES, 0, 3);
    }
};

TEST_F(BitmapTest, RunsOfBitmapsShareADrawCallUntilAnotherObjectDraws) {
    zel::Image* image = picture();
    enum class Between { Nothing, PlainObject, ObjectDrawingItself };
    struct Case {
        const char* name;
        Between between;
        std::vector<int> drawSizes;
    };
    const Case cases[] = {
        {"two bitmaps", Between::Nothing, {12}},
        {"a plain object between", Between::PlainObject, {12}},
        {"an object drawing itself between", Between::ObjectDrawingItself, {6, 3, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        add(new Bitmap(image))->setPosition(0, 0);
        if (c.between == Between::PlainObject) stage.addChild(new DisplayObject);
        if (c.between == Between::ObjectDrawingItself) stage.addChild(new OwnDrawer);
        add(new Bitmap(image))->setPosition(100, 0);
        gltest::reset();
        renderFrame();
        std::vector<int> sizes;
        for (const gltest::Draw& d : gltest::draws()) sizes.push_back(d.count);
        EXPECT_EQ(sizes, c.drawSizes);
        for (const gltest::Draw& d : gltest::draws()) {
            if (d.count == 3) continue;  // the object's own triangle
            EXPECT_EQ(d.texture, image->texture);
        }
        TearDown();
    }
}

TEST_F(BitmapTest, HoldsOneReferenceToItsImage) {
    zel::Image* image = picture();
    const int32_t before = image->refCount;
    auto* a = new Bitmap(image);
    auto* b = new Bitmap(image);
    EXPECT_EQ(image->refCount, before + 2);
    delete a;
    delete b;
    EXPECT_EQ(image->refCount, before);
}

}  // namespace
