// Partial redraws on a real GL context, GL calls counted: a frame in which nothing changed
// issues no draw and no clear; a moved sprite damages its old and new place and nothing else;
// a picture of the whole window is redrawn in one draw for all the boxes and a text only where
// the damage reaches its glyphs;
// what cannot be compared (a resize, another framebuffer size, a shader reload, a lost window)
// is drawn whole; a texture's new pixels damage where it is shown; and the picture after many
// partial frames equals the same frame drawn whole. Where a vertex shader does more than
// multiply the position by one matrix, the place of a draw is not known.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/ColourQuad.h"
#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Geometry.h"
#include "zel/core/InternedString.h"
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

// A frame as the game's menu draws one: a picture of the whole window (the backdrop's cached
// layer), a text of three glyph quads drawn by index, and sprites moving over one glyph and
// over the picture alone. The picture goes out once for all the boxes, the sprites once, the
// text only with the glyph the damage reaches, and the pixels are those of the whole frame.
TEST_F(DamageTrackingTest, APictureTextAndSpritesAreRedrawnInFewDrawsAndExactly) {
    const int32_t w = 1024, h = 768;
    std::vector<uint8_t> pattern(size_t(w) * size_t(h) * 4);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = pattern.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 5);
            p[2] = uint8_t(x ^ y);
            p[3] = 255;
        }
    }
    GLuint picture = 0;
    glGenTextures(1, &picture);
    Renderer& renderer = Renderer::instance();
    renderer.bindTexture(picture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pattern.data());

    auto draw = [&](int n) {
        renderer.beginFrame(GL_COLOR_BUFFER_BIT, w, h);
        renderer.coverWindow(zel::Rect{0, 0, float(w), float(h)});
        zel::Material tint("assets/shaders/Tint.vsh", "assets/shaders/Tint.fsh");
        tint.blendMode = zel::BlendMode::Opaque;
        tint.texture = picture;
        const float fw = float(w), fh = float(h);
        const zel::Vertex quad[6] = {
            {0, fh, 0, 0, 255, 255, 255, 255}, {fw, fh, 1, 0, 255, 255, 255, 255},
            {fw, 0, 1, 1, 255, 255, 255, 255}, {0, fh, 0, 0, 255, 255, 255, 255},
            {fw, 0, 1, 1, 255, 255, 255, 255}, {0, 0, 0, 1, 255, 255, 255, 255}};
        renderer.batch.draw(quad, 6, tint);
        renderer.batch.flush();

        static const zel::InternedString vertex("assets/shaders/SimpleVertex.vsh");
        static const zel::InternedString fragment("assets/shaders/SimpleFragment.fsh");
        float positions[12 * 2];
        float texCoords[12 * 2] = {};
        uint8_t colours[12 * 4];
        uint16_t indices[3 * 6];
        for (int g = 0; g < 3; ++g) {
            const float x0 = 100.0f + 300.0f * float(g), y0 = 300.0f, x1 = x0 + 40, y1 = y0 + 40;
            const float corners[8] = {x0, y0, x1, y0, x1, y1, x0, y1};
            std::copy(std::begin(corners), std::end(corners), positions + 8 * g);
            for (int v = 0; v < 4; ++v) {
                const uint8_t c[4] = {20, 200, 90, 160};
                std::copy(std::begin(c), std::end(c), colours + 16 * g + 4 * v);
            }
            const uint16_t at = uint16_t(4 * g);
            const uint16_t q[6] = {
                at, uint16_t(at + 1), uint16_t(at + 2), uint16_t(at + 2), uint16_t(at + 3), at};
            std::copy(std::begin(q), std::end(q), indices + 6 * g);
        }
        renderer.useProgram(vertex, fragment);
        renderer.bindTexture(0);  // the shaders sample none
        renderer.setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        renderer.setColorArray(colours, 4, 0);
        renderer.setTexCoordArray(texCoords, 2, 0);
        renderer.setPositionArray(positions, 2, 0);
        renderer.drawElements(GL_TRIANGLES, 18, GL_UNSIGNED_SHORT, indices);

        testsupport::drawColourQuad({float(90 + n), 310, 30, 30}, halfRed);
        testsupport::drawColourQuad({600, float(550 + 2 * n), 20, 20}, halfGreen);
        renderer.endFrame();
    };
    for (int n = 0; n < 20; ++n) draw(n);
    gltest::reset();
    draw(20);
    const DamageRegion& damage = renderer.frameDamage();
    ASSERT_FALSE(damage.isWhole());
    int pictureDraws = 0, pictureVertices = 0;
    std::vector<int> others;  // the vertices (or indices) of every other draw, in order
    for (const gltest::Draw& d : gltest::draws()) {
        if (d.texture == picture) {
            ++pictureDraws;
            pictureVertices += d.count;
        } else {
            others.push_back(d.count);
        }
    }
    EXPECT_EQ(pictureDraws, 1) << gltest::summary();
    EXPECT_EQ(pictureVertices, int(6 * damage.rects().size())) << "one quad a box";
    // The glyph under the red sprite (six indices of eighteen), then both sprites in one draw.
    EXPECT_EQ(others, (std::vector<int>{6, 12})) << gltest::summary();
    EXPECT_EQ(gltest::count("glDrawElements"), 1) << gltest::summary();
    const std::vector<uint8_t> partial = testsupport::glContext().readPixels();

    renderer.setDamageTracking(false);
    draw(20);
    const std::vector<uint8_t> whole = testsupport::glContext().readPixels();
    ASSERT_EQ(partial.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += partial[i] != whole[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u);
    Renderer::deleteTexture(picture);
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
