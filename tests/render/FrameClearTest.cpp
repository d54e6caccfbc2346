// The frame's deferred clear, the opaque blend mode and drawing into an offscreen target, on a
// real GL context, GL calls counted: the clear reaches GL with the frame's first draw into the
// window (whole, whatever the scissor box), never for draws into an offscreen target, and without
// its colour when an opaque quad covering the whole window comes first; opaque materials switch
// blending off and every other request switches it on again; the renderer's cached state stays
// true through all of it (GlTest fails on any difference).

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ColourQuad.h"
#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Geometry.h"
#include "zel/core/Screen.h"
#include "zel/render/Material.h"
#include "zel/render/OffscreenTarget.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"

namespace {

using zel::Renderer;

class FrameClearTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        Renderer::instance().initialize();
        // What the last frame left: red everywhere.
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 1, 1);
    }
    void TearDown() override {
        Renderer& r = Renderer::instance();
        while (r.scissorDepth() > 0) r.popScissor();
        r.beginFrame(0);
        r.setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        GlTest::TearDown();
    }
    // A quad in window pixels in one colour, drawn now.
    static void quad(const zel::Rect& r, zel::Color c,
                     zel::BlendMode mode = zel::BlendMode::Normal) {
        testsupport::drawColourQuad(r, c, mode);
        Renderer::instance().batch.flush();
    }
    const zel::Rect whole{0, 0, 1024, 768};
    const uint32_t red = rgba(255, 0, 0), blue = rgba(0, 0, 255), green = rgba(0, 255, 0);
};

TEST_F(FrameClearTest, TheClearGoesOutWithTheFirstDrawUnlessAnOpaqueQuadCoversTheWindow) {
    struct Case {
        const char* name;
        int framebufferWidth;  // 0: the size is not known
        zel::Rect cover;       // told to coverWindow; width 0: not told
        int clearsBeforeEnd;   // glClear calls up to the end of the frame
        uint32_t cornerAfter;  // pixel (1000, 700), outside the small quad
    };
    const Case cases[] = {
        {"nothing covers", 1024, {0, 0, 0, 0}, 1, blue},
        {"an opaque quad over the window", 1024, {0, 0, 1024, 768}, 0, red},
        {"over more than the window", 1024, {-5, -5, 2000, 2000}, 0, red},
        {"short of the right edge", 1024, {0, 0, 1023, 768}, 1, blue},
        {"the window's size not known", 0, {0, 0, 1024, 768}, 1, blue},
        {"a framebuffer larger than the viewport", 1280, {0, 0, 1024, 768}, 1, blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 1, 1);
        Renderer& r = Renderer::instance();
        gltest::reset();
        r.beginFrame(GL_COLOR_BUFFER_BIT, c.framebufferWidth, c.framebufferWidth ? 768 : 0);
        EXPECT_EQ(gltest::count("glClear"), 0);
        if (c.cover.width > 0) r.coverWindow(c.cover);
        quad({10, 10, 50, 50}, {0, 1, 0, 1});
        EXPECT_EQ(gltest::count("glClear"), c.clearsBeforeEnd);
        r.endFrame();
        EXPECT_EQ(gltest::count("glClear"), c.clearsBeforeEnd);
        EXPECT_EQ(pixel(20, 20), green);
        EXPECT_EQ(pixel(1000, 700), c.cornerAfter);
    }
}

TEST_F(FrameClearTest, AFrameThatDrawsNothingIsClearedAtItsEndAndAClippedFirstDrawClearsAll) {
    Renderer& r = Renderer::instance();
    gltest::reset();
    r.beginFrame(GL_COLOR_BUFFER_BIT, 1024, 768);
    r.endFrame();
    EXPECT_EQ(gltest::count("glClear"), 1);
    EXPECT_EQ(pixel(1000, 700), blue);

    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 1, 1);
    r.beginFrame(GL_COLOR_BUFFER_BIT, 1024, 768);
    r.pushScissor(zel::Rect{0, 0, 100, 100});
    quad(whole, {0, 1, 0, 1});
    r.popScissor();
    r.endFrame();
    EXPECT_EQ(pixel(50, 720), green);   // inside the box (GL's origin is bottom-left)
    EXPECT_EQ(pixel(1000, 100), blue);  // cleared, though outside the box

    // The bars beside a letterboxed stage are cleared after the frame's clear, not under it.
    r.beginFrame(GL_COLOR_BUFFER_BIT, 1024, 768);
    r.clearOutside(zel::Rect{100, 0, 824, 768});
    r.endFrame();
    EXPECT_EQ(pixel(50, 300), rgba(0, 0, 0));
    EXPECT_EQ(pixel(500, 300), blue);
}

TEST_F(FrameClearTest, DrawsIntoAnOffscreenTargetLeaveTheWindowsClearPending) {
    Renderer& r = Renderer::instance();
    zel::OffscreenTarget target;
    ASSERT_TRUE(target.prepare(256, 192));
    EXPECT_FALSE(target.prepare(256, 192));  // made already
    ASSERT_TRUE(target.isReady());

    r.beginFrame(GL_COLOR_BUFFER_BIT, 1024, 768);
    gltest::reset();
    // Rows 0-383 of the window (the top half): the texture's upper half, rows 96-191.
    target.beginRows(0, 384, 768);
    EXPECT_EQ(r.framebufferDepth(), 1u);
    quad(whole, {0, 1, 0, 1});
    target.endRows();
    EXPECT_EQ(r.framebufferDepth(), 0u);
    EXPECT_EQ(r.pendingClear(), uint32_t(GL_COLOR_BUFFER_BIT));
    EXPECT_EQ(gltest::count("glClear"), 1);  // the band's own clear
    r.coverWindow(whole);
    EXPECT_EQ(r.pendingClear(), 0u);

    // The texture shown as an opaque quad: green above, and below the band whatever the new
    // texture held (not green); the window's red is gone everywhere.
    zel::Material m("assets/shaders/Tint.vsh", "assets/shaders/Tint.fsh");
    m.blendMode = zel::BlendMode::Opaque;
    m.texture = target.texture();
    const zel::Vertex v[6] = {
        {0, 768, 0, 0, 255, 255, 255, 255},  {1024, 768, 1, 0, 255, 255, 255, 255},
        {1024, 0, 1, 1, 255, 255, 255, 255}, {0, 768, 0, 0, 255, 255, 255, 255},
        {1024, 0, 1, 1, 255, 255, 255, 255}, {0, 0, 0, 1, 255, 255, 255, 255}};
    r.batch.draw(v, 6, m);
    r.endFrame();
    EXPECT_EQ(gltest::count("glClear"), 1);
    EXPECT_EQ(pixel(10, 10), green);
    EXPECT_EQ(pixel(1000, 380), green);
    EXPECT_NE(pixel(10, 390), green);
    EXPECT_NE(pixel(10, 390), red);

    // Another context made current: the target is made again.
    Renderer::contextMadeCurrent();
    Renderer::instance().initialize();
    EXPECT_TRUE(target.prepare(256, 192));
    EXPECT_TRUE(target.prepare(128, 192));  // another size
}

TEST_F(FrameClearTest, OpaqueMaterialsSwitchBlendingOffAndBlendRequestsSwitchItOn) {
    Renderer& r = Renderer::instance();
    // Half-transparent green over red: replaced when opaque, blended otherwise.
    quad({0, 0, 100, 100}, {0, 1, 0, 0.5f}, zel::BlendMode::Opaque);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(pixel(50, 50) & 0xffffffu, rgba(0, 255, 0) & 0xffffffu);  // no red left
    gltest::reset();
    quad({0, 0, 100, 100}, {0, 1, 0, 0.5f}, zel::BlendMode::Opaque);
    EXPECT_EQ(gltest::count("glDisable"), 0);  // already off: no call
    quad({200, 0, 100, 100}, {0, 1, 0, 0.5f});
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(gltest::count("glEnable"), 1);
    const uint32_t blended = pixel(250, 50);
    EXPECT_NEAR(int(blended & 255), 128, 2);
    EXPECT_NEAR(int((blended >> 8) & 255), 128, 2);

    // A direct blend request after an opaque draw (as particle emitters make) blends again.
    quad({0, 200, 100, 100}, {0, 1, 0, 0.5f}, zel::BlendMode::Opaque);
    r.setBlendFunc(GL_SRC_ALPHA, GL_ONE);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    r.setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace
