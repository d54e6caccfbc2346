// Partial redraws on a real GL context, GL calls counted: a frame in which nothing changed
// issues no draw and no clear; a moved sprite damages its old and new place and nothing else;
// what cannot be compared (a resize, another framebuffer size, a shader reload, a lost window)
// is drawn whole; a texture's new pixels damage where it is shown; and the picture after many
// partial frames equals the same frame drawn whole. Where a vertex shader does more than
// multiply the position by one matrix, the place of a draw is not known.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/ColourQuad.h"
#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Geometry.h"
#include "zel/render/DamageRegion.h"
#include "zel/render/FrameRecorder.h"
#include "zel/render/Material.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"

namespace {

using zel::DamageRegion;
using zel::PixelRect;
using zel::Renderer;

// `actual` holds `expected` and reaches at most one pixel past any of its edges (float rounding).
::testing::AssertionResult holdsClosely(const PixelRect& actual, const PixelRect& expected) {
    const bool ok = actual.x <= expected.x && actual.x >= expected.x - 1 &&
                    actual.y <= expected.y && actual.y >= expected.y - 1 &&
                    actual.right() >= expected.right() && actual.right() <= expected.right() + 1 &&
                    actual.bottom() >= expected.bottom() &&
                    actual.bottom() <= expected.bottom() + 1;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "box " << actual.x << "," << actual.y << " " << actual.width << "x" << actual.height
           << " is not " << expected.x << "," << expected.y << " " << expected.width << "x"
           << expected.height << " to a pixel";
}

struct Sprite {
    zel::Rect box;
    zel::Color colour;
    uint32_t texture = 0;  // the shaders sample none, but the comparison counts it
};

class DamageTrackingTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        Renderer::instance().initialize();
        Renderer::instance().setDamageTracking(true);
    }
    void TearDown() override {
        Renderer::instance().setDamageTracking(false);
        GlTest::TearDown();
    }
    // One frame: an opaque backdrop over the window, then the sprites, half transparent (drawn
    // twice over, a pixel would show it), all in one batch.
    static void frame(const std::vector<Sprite>& sprites, int32_t width = 1024,
                      int32_t height = 768) {
        Renderer& renderer = Renderer::instance();
        renderer.beginFrame(GL_COLOR_BUFFER_BIT, width, height);
        renderer.coverWindow(zel::Rect{0, 0, float(width), float(height)});
        testsupport::drawColourQuad({0, 0, float(width), float(height)}, {0.1f, 0.2f, 0.4f, 1.0f},
                                    zel::BlendMode::Opaque);
        renderer.batch.flush();
        for (const Sprite& s : sprites)
            testsupport::drawColourQuad(s.box, s.colour, zel::BlendMode::Normal, s.texture);
        renderer.endFrame();
    }
    static PixelRect boundingBox(const DamageRegion& damage) {
        PixelRect all;
        for (const PixelRect& r : damage.rects()) all = all.united(r);
        return all;
    }
    const zel::Color halfRed{1.0f, 0.0f, 0.0f, 0.5f};
    const zel::Color halfGreen{0.0f, 1.0f, 0.0f, 0.5f};
};

TEST_F(DamageTrackingTest, NothingChangedDrawsNothingAndAMovedSpriteDamagesOnlyItsTwoPlaces) {
    const Renderer& renderer = Renderer::instance();
    const std::vector<Sprite> still{{{100, 100, 32, 32}, halfRed}, {{600, 400, 50, 20}, halfGreen}};
    frame(still);
    EXPECT_TRUE(renderer.frameDamage().isWhole()) << "the first frame is whole";

    gltest::reset();
    frame(still);
    EXPECT_TRUE(renderer.frameDamage().isEmpty());
    EXPECT_EQ(gltest::count("glDrawArrays"), 0) << gltest::summary();
    EXPECT_EQ(gltest::count("glClear"), 0) << gltest::summary();

    std::vector<Sprite> moved = still;
    moved[0].box.x = 140;
    gltest::reset();
    frame(moved);
    const DamageRegion& damage = renderer.frameDamage();
    ASSERT_FALSE(damage.isWhole());
    // The old place 100..132 and the new 140..172, a pixel of margin around each.
    EXPECT_TRUE(holdsClosely(boundingBox(damage), PixelRect{99, 99, 74, 34}));
    EXPECT_GT(gltest::count("glDrawArrays"), 0);
    // Every draw went out clipped to the damage.
    EXPECT_GT(gltest::count("glScissor"), 0);
}

TEST_F(DamageTrackingTest, WhatCannotBeComparedIsDrawnWhole) {
    const std::vector<Sprite> sprites{{{100, 100, 32, 32}, halfRed}};
    struct Case {
        const char* name;
        std::function<void()> change;
        int32_t width, height;  // the framebuffer of the frame after the change
    };
    const Case cases[] = {
        {"the viewport set again (a resize)", [] { Renderer::instance().resizeViewport(); }, 1024,
         768},
        {"the window lost its picture", [] { Renderer::instance().invalidateWindow(); }, 1024, 768},
        {"shaders compiled again", [] { Renderer::instance().reloadShaders(); }, 1024, 768},
        {"another framebuffer size", [] {}, 1000, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame(sprites);
        frame(sprites);
        ASSERT_TRUE(Renderer::instance().frameDamage().isEmpty());
        c.change();
        frame(sprites, c.width, c.height);
        EXPECT_TRUE(Renderer::instance().frameDamage().isWhole());
        frame(sprites, c.width, c.height);
        EXPECT_TRUE(Renderer::instance().frameDamage().isEmpty()) << "and compared again after";
    }
}

TEST_F(DamageTrackingTest, NewPixelsOfATextureDamageWhereItIsShown) {
    GLuint textures[2] = {0, 0};
    glGenTextures(2, textures);
    const std::vector<Sprite> sprites{{{300, 200, 40, 40}, halfRed, textures[0]},
                                      {{700, 500, 10, 10}, halfGreen}};
    frame(sprites);
    frame(sprites);
    Renderer::textureChanged(textures[1]);  // shown nowhere
    frame(sprites);
    EXPECT_TRUE(Renderer::instance().frameDamage().isEmpty());
    Renderer::textureChanged(textures[0]);
    frame(sprites);
    ASSERT_EQ(Renderer::instance().frameDamage().rects().size(), 1u);
    EXPECT_TRUE(
        holdsClosely(Renderer::instance().frameDamage().rects()[0], PixelRect{299, 199, 42, 42}));
    Renderer::deleteTexture(textures[0]);
    Renderer::deleteTexture(textures[1]);
}

TEST_F(DamageTrackingTest, ThePictureAfterPartialFramesEqualsTheSameFrameDrawnWhole) {
    // Sprites that move, appear, vanish, overlap and change colour over 40 frames.
    auto spritesOf = [this](int n) {
        std::vector<Sprite> s;
        s.push_back({{float(50 + 7 * n), 80, 40, 40}, halfRed});
        s.push_back({{500, float(100 + 5 * n), 64, 16}, halfGreen});
        if (n % 9 < 4) s.push_back({{float(300 - 3 * n), 300, 90, 90}, halfRed});
        s.push_back(
            {{float(60 + 7 * n), 90, 20, 20}, zel::Color{0.0f, 0.0f, float(n % 5) / 4.0f, 0.75f}});
        return s;
    };
    for (int n = 0; n < 40; ++n) frame(spritesOf(n));
    ASSERT_FALSE(Renderer::instance().frameDamage().isWhole());
    const std::vector<uint8_t> partial = testsupport::glContext().readPixels();

    Renderer::instance().setDamageTracking(false);
    frame(spritesOf(39));
    const std::vector<uint8_t> whole = testsupport::glContext().readPixels();
    ASSERT_EQ(partial.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += partial[i] != whole[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

TEST(FrameRecorderTest, ThePositionMatrixIsKnownOnlyForAPlainProduct) {
    struct Case {
        const char* source;
        const char* matrix;
    };
    const Case cases[] = {
        {"void main() { gl_Position = Projection * Position; }", "Projection"},
        {"uniform mat4 MVP;\nvoid main() {\n  gl_Position = MVP  *  Position ;\n}", "MVP"},
        {"// gl_Position = A * Position;\nvoid main() { gl_Position = B * Position; }", "B"},
        {"void main() { gl_Position = Projection * Position; gl_Position.x += 1.0; }", ""},
        {"void main() { gl_Position = Projection * (Position + Offset); }", ""},
        {"void main() { gl_Position = vec4(Position.xy, 0.0, 1.0); }", ""},
        {"void main() { gl_Position = Projection * PositionB; }", ""},
        {"void main() { }", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(zel::positionMatrixOf(c.source), c.matrix);
    }
}

TEST(FrameRecorderTest, BoundsFollowTheMatrixAndAreWholeWhenUnsure) {
    // The window's projection of a 1024 x 768 window: pixels in, clip space out.
    float projection[16] = {2.0f / 1024, 0, 0, 0, 0, -2.0f / 768, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
    const float quad[] = {10, 20, 50, 20, 10, 60, 50, 60};
    EXPECT_TRUE(holdsClosely(zel::windowBoundsOf(reinterpret_cast<const uint8_t*>(quad), 2, 8,
                                                 nullptr, 4, projection, 1024, 768),
                             PixelRect{9, 19, 42, 42}));
    const uint32_t lastTwo[] = {2, 3};
    EXPECT_TRUE(holdsClosely(zel::windowBoundsOf(reinterpret_cast<const uint8_t*>(quad), 2, 8,
                                                 lastTwo, 2, projection, 1024, 768),
                             PixelRect{9, 59, 42, 2}));
    float behind[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1};
    EXPECT_EQ(zel::windowBoundsOf(reinterpret_cast<const uint8_t*>(quad), 2, 8, nullptr, 4, behind,
                                  1024, 768),
              (PixelRect{0, 0, 1024, 768}));
    const float notANumber[] = {10, 20, std::numeric_limits<float>::quiet_NaN(), 20};
    EXPECT_EQ(zel::windowBoundsOf(reinterpret_cast<const uint8_t*>(notANumber), 2, 8, nullptr, 2,
                                  projection, 1024, 768),
              (PixelRect{0, 0, 1024, 768}));
}

}  // namespace
