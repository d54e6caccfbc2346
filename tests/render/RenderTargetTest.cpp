/*
 * Draws through the renderer's batch and through its direct draw calls, then checks the recorded
 * GL calls or the pixels read back. The batch collects vertices while the material stays equal and
 * sends them to GL when it changes or on flush, so the pixel tests flush before they read. All
 * tests share the one Renderer, its batch and its cached GL state; SetUp therefore initialises and
 * flushes first, and GL state changed directly is put back afterwards.
 */
#include "zel/render/RenderTarget.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/HeadlessContext.h"
#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/render/GlCheck.h"
#include "zel/render/Renderer.h"

namespace {

using zel::Material;
using zel::Renderer;
using zel::Vertex;

const char* const kTintV = "assets/shaders/Tint.vsh";
const char* const kTintF = "assets/shaders/Tint.fsh";

// Two triangles covering the window pixels [x0, x1) x [y0, y1).
std::vector<Vertex> quad(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g, uint8_t b,
                         uint8_t a) {
    auto v = [&](float x, float y, float u, float t) { return Vertex{x, y, u, t, r, g, b, a}; };
    // The triangles share the diagonal from (x1, y0) to (x0, y1). GL fills pixels whose centre
    // lies inside, so x from 100 to 200 covers pixels 100 to 199.
    return {v(x0, y0, 0, 0), v(x1, y0, 1, 0), v(x0, y1, 0, 1),
            v(x1, y0, 1, 0), v(x1, y1, 1, 1), v(x0, y1, 0, 1)};
}

// A 1 x 1 texture of one colour (bound through the renderer, whose cache must stay true).
GLuint texture1x1(GLenum format, const std::vector<uint8_t>& texel) {
    GLuint name = 0;
    glGenTextures(1, &name);
    Renderer::instance().bindTexture(name);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A GL_ALPHA row here is a single byte, so rows are declared as tightly packed instead of
    // padded to GL's default of 4 bytes.
    Renderer::instance().setUnpackAlignment(1);
    glTexImage2D(GL_TEXTURE_2D, 0, format, 1, 1, 0, format, GL_UNSIGNED_BYTE, texel.data());
    return name;
}

// The base SetUp has to come first, since initialising the renderer needs a current GL context.
// tint() sets no uniforms, so two of its materials differ only by texture.
class RenderTargetTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        Renderer::instance().initialize();
        Renderer::instance().batch.flush();  // whatever an earlier test left
    }
    static Material tint(uint32_t texture) {
        Material m(kTintV, kTintF);
        m.texture = texture;
        return m;
    }
};

// The counters are reset after SetUp, whose own GL calls would otherwise be counted.
TEST_F(RenderTargetTest, FlushOfAnEmptyBatchMakesNoGlCall) {
    gltest::reset();
    Renderer::instance().batch.flush();
    EXPECT_EQ(gltest::total(), 0) << gltest::summary();
}

TEST_F(RenderTargetTest, RunsOfEqualMaterialsBecomeOneDrawInSubmissionOrder) {
    zel::RenderTarget& batch = Renderer::instance().batch;
    // The numbers only have to make the materials differ, as no pixel is read here. GLES2 allows
    // binding a name that glGenTextures never returned.
    const Material a = tint(11), b = tint(12);
    Material aElsewhere = a;
    aElsewhere.priority = 7;  // priority does not split a batch

    gltest::reset();
    batch.draw(quad(0, 0, 10, 10, 255, 255, 255, 255), a);
    batch.draw(quad(10, 0, 20, 10, 255, 255, 255, 255), aElsewhere);
    batch.draw(quad(20, 0, 30, 10, 255, 255, 255, 255), b);
    batch.draw(quad(30, 0, 40, 10, 255, 255, 255, 255), a);
    // The first two quads merge into 12 vertices, which the third quad's new texture sends out;
    // the fourth quad sends out the third. That makes two draws, with the last 6 vertices still
    // waiting for the flush.
    EXPECT_EQ(gltest::draws().size(), 2u) << "the last run is still being collected";
    batch.flush();

    const uint32_t tintProgram = Renderer::instance().useProgram(kTintV, kTintF);
    const auto& draws = gltest::draws();
    ASSERT_EQ(draws.size(), 3u);
    const unsigned textures[] = {11, 12, 11};
    const int counts[] = {12, 6, 6};
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].mode, unsigned(GL_TRIANGLES)) << i;
        EXPECT_EQ(draws[i].first, 0) << i;
        EXPECT_EQ(draws[i].count, counts[i]) << i;
        EXPECT_EQ(draws[i].texture, textures[i]) << i;
        EXPECT_EQ(draws[i].program, tintProgram) << i;
    }
    EXPECT_TRUE(batch.vertices.empty());
    EXPECT_GE(batch.vertices.capacity(), 12u) << "the vertex array is reused";
    // A flush empties the vertices but leaves the last material in place.
    EXPECT_EQ(batch.material, a);
}

TEST_F(RenderTargetTest, PartialTriangleIsNotCollected) {
    zel::RenderTarget& batch = Renderer::instance().batch;
    std::vector<Vertex> v = quad(0, 0, 10, 10, 255, 255, 255, 255);
    batch.draw(v.data(), 5, tint(11));
    // Of 5 vertices only the 3 of the whole triangle are kept. The stray two are dropped rather
    // than held back, so the next 6 start on a triangle boundary and make 9.
    EXPECT_EQ(batch.vertices.size(), 3u);
    batch.draw(v.data(), 6, tint(11));
    EXPECT_EQ(batch.vertices.size(), 9u);
    batch.flush();
}

// A quad drawn through the batch lands on exactly the expected window pixels with the colour its
// program computes.
TEST_F(RenderTargetTest, QuadLandsOnItsWindowPixelsWithItsProgramsColour) {
    const GLuint rgbaTex = texture1x1(GL_RGBA, {200, 100, 50, 255});
    const GLuint alpha = texture1x1(GL_ALPHA, {128});

    Material plain("assets/shaders/SimpleVertex.vsh", "assets/shaders/SimpleFragment.fsh");
    Material tinted = tint(rgbaTex);
    Material font("assets/shaders/Font.vsh", "assets/shaders/Font.fsh");
    font.texture = alpha;
    font.blendMode = zel::BlendMode::Premultiplied;
    // The glyph program takes its projection and its colour from uniforms: the vertices of the
    // font case are white, yet the expected colour is blue.
    font.setUniform("MVP", Renderer::instance().projection());
    font.setUniform("color", zel::Color{0.0f, 0.0f, 1.0f, 1.0f});

    const uint8_t bgR = 20, bgG = 202, bgB = 237;  // the renderer's clear colour
    // Source over destination with weight a; adding 0.5 makes the cast round to nearest. Red 200
    // over 20 at 128/255 gives 100.4 + 10.0, so 110.
    auto mix = [](int src, int dst, float a) { return int(src * a + dst * (1 - a) + 0.5f); };
    struct Case {
        const char* name;
        const Material* material;
        uint8_t vertexColor[4];
        int expected[3];
    };
    // In the second case green is 100 * 128 / 255, about 50, while red and blue keep the texel's
    // values because their vertex colour is 255.
    const Case cases[] = {
        {"vertex colour, nothing sampled", &plain, {255, 0, 0, 255}, {255, 0, 0}},
        {"texture times vertex colour", &tinted, {255, 128, 255, 255}, {200, 50, 50}},
        {"vertex alpha blends normally",
         &tinted,
         {255, 255, 255, 128},
         {mix(200, bgR, 128 / 255.f), mix(100, bgG, 128 / 255.f), mix(50, bgB, 128 / 255.f)}},
        {"glyph coverage, premultiplied",
         &font,
         {255, 255, 255, 255},
         {mix(0, bgR, 128 / 255.f), mix(0, bgG, 128 / 255.f), mix(255, bgB, 128 / 255.f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the plain background, because the blended results depend on what
        // lies underneath.
        glClear(GL_COLOR_BUFFER_BIT);
        const uint8_t* k = c.vertexColor;
        Renderer::instance().batch.draw(quad(100, 100, 200, 150, k[0], k[1], k[2], k[3]),
                                        *c.material);
        Renderer::instance().batch.flush();

        // Two opposite corner pixels and the centre. pixel() holds red in the lowest byte, then
        // green, then blue; the tolerance of 2 allows for rounding in shader and blending.
        for (auto [x, y] : {std::pair{100, 100}, {199, 149}, {150, 125}}) {
            const uint32_t p = pixel(x, y);
            EXPECT_NEAR(int(p & 0xFF), c.expected[0], 2) << x << "," << y;
            EXPECT_NEAR(int(p >> 8 & 0xFF), c.expected[1], 2) << x << "," << y;
            EXPECT_NEAR(int(p >> 16 & 0xFF), c.expected[2], 2) << x << "," << y;
        }
        // One pixel beyond each side, left, top, right and bottom. These are compared exactly,
        // since nothing may have touched them.
        for (auto [x, y] : {std::pair{99, 100}, {100, 99}, {200, 149}, {199, 150}}) {
            EXPECT_EQ(pixel(x, y), rgba(bgR, bgG, bgB)) << "outside at " << x << "," << y;
        }
    }
    // Deleted through the renderer because GL resets the binding of a bound texture it deletes,
    // which the cached state has to follow.
    Renderer::deleteTexture(rgbaTex);
    Renderer::deleteTexture(alpha);
}

// The renderer's two draw calls, for code that draws without the batch (text, particles): both
// draw from the arrays set through the renderer, and under the GL checks both first compare the
// cached state with the driver's.
TEST_F(RenderTargetTest, DrawsOutsideTheBatchLandOnTheirPixelsAndCheckTheCachedStateFirst) {
    Renderer& renderer = Renderer::instance();
    const GLuint white = texture1x1(GL_RGBA, {255, 255, 255, 255});
    const std::vector<Vertex> corners = {{300, 300, 0, 0, 0, 255, 0, 255},
                                         {340, 300, 1, 0, 0, 255, 0, 255},
                                         {300, 320, 0, 1, 0, 255, 0, 255},
                                         {340, 320, 1, 1, 0, 255, 0, 255}};
    // Six separate triangle corners drawn as GL_TRIANGLES, not a triangle strip.
    const std::vector<Vertex> strip = quad(300, 300, 340, 320, 0, 255, 0, 255);
    // Corners 0, 1, 2 and 1, 3, 2 form the same two triangles as quad(), so both cases expect the
    // same pixels.
    const GLushort indices[6] = {0, 1, 2, 1, 3, 2};
    struct Case {
        const char* name;
        const std::vector<Vertex>* vertices;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"drawArrays", &strip, [&] { renderer.drawArrays(GL_TRIANGLES, 0, 6); }},
        {"drawElements", &corners,
         [&] { renderer.drawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.bindTexture(white);
        renderer.applyMaterial(tint(white));
        // The three arrays are interleaved in one Vertex, hence the common stride. They point into
        // the case's vector, which must stay alive and unmoved until the draw has read it.
        const Vertex* first = c.vertices->data();
        renderer.setPositionArray(&first->x, 2, sizeof(Vertex));
        renderer.setTexCoordArray(&first->u, 2, sizeof(Vertex));
        renderer.setColorArray(&first->r, 4, sizeof(Vertex));
        c.draw();
        EXPECT_EQ(pixel(300, 300), rgba(0, 255, 0));
        EXPECT_EQ(pixel(339, 319), rgba(0, 255, 0));
        EXPECT_NE(pixel(340, 310), rgba(0, 255, 0));
        EXPECT_NE(pixel(320, 320), rgba(0, 255, 0));

#if ZEL_GL_CHECKS
        glBlendFunc(GL_ONE, GL_ZERO);  // behind the renderer's back
        const uint64_t before = zel::glStateMismatchCount();
        // The mismatch is provoked on purpose, so its log lines are swallowed during this draw.
        zel::Log::setLineSink([](const std::string&) {});
        c.draw();
        zel::Log::setLineSink(nullptr);
        EXPECT_GT(zel::glStateMismatchCount(), before);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // back in step with the cache
        // Without this the fixture would fail the test for the difference just provoked.
        acceptGlFaultsSoFar();
#endif
    }
    Renderer::deleteTexture(white);
}

// At a window size other than the design's, the viewport and the projection follow the real size:
// quads given in window pixels land on those pixels, up to the far corner.
TEST_F(RenderTargetTest, AtAnotherRealSizeQuadsLandOnTheirWindowPixels) {
    // The order matters: the context of the new size is made current and the screen size set
    // before initialize() derives viewport and projection from them.
    zel::platform::HeadlessContext& context = testsupport::glContext(640, 480);
    zel::Screen::setRealSize(640, 480);
    glViewport(0, 0, 1024, 768);  // what a renderer that kept the design size would leave
    Renderer& renderer = Renderer::instance();
    renderer.initialize();
    // Asked from GL itself, not from the renderer's cache. With a viewport left at 1024 wide,
    // window x 600 would land at 600 * 1024 / 640 = 960, outside the 640-pixel window.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 640, 480}));

    const GLuint white = texture1x1(GL_RGBA, {255, 255, 255, 255});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The three materials are equal, so the quads are collected together and reach GL with the
    // flush below. They cover the first corner, the far corner and the middle.
    renderer.batch.draw(quad(0, 0, 40, 30, 255, 0, 0, 255), tint(white));
    renderer.batch.draw(quad(600, 450, 640, 480, 0, 255, 0, 255), tint(white));
    renderer.batch.draw(quad(310, 230, 330, 250, 0, 0, 255, 255), tint(white));
    renderer.batch.flush();

    struct Probe {
        int x, y;
        uint32_t expected;
    };
    const uint32_t black = rgba(0, 0, 0), red = rgba(255, 0, 0), green = rgba(0, 255, 0),
                   blue = rgba(0, 0, 255);
    // For each quad, its first and last pixel and then the neighbours just past an edge. The red
    // one spans x 0 to 39 and y 0 to 29, so (39, 29) is red while (40, 15) and (20, 30) stay
    // black.
    const Probe probes[] = {
        {0, 0, red},       {39, 29, red},     {40, 15, black},   {20, 30, black},
        {600, 450, green}, {639, 479, green}, {599, 460, black}, {620, 449, black},
        {310, 230, blue},  {329, 249, blue},  {330, 240, black}, {320, 250, black},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(context.pixel(p.x, p.y), p.expected) << p.x << "," << p.y;
    Renderer::deleteTexture(white);
    // Puts back the renderer's clear colour, which other tests here count on when they call
    // glClear without setting one.
    glClearColor(Renderer::ClearR, Renderer::ClearG, Renderer::ClearB, 1.0f);
}

}  // namespace
