/*
 * Drives the one shared Renderer against a live GLES2 context and compares three views of its
 * state: what it returns, which GL calls were recorded, and what the driver reports when queried.
 * A typical test brings the renderer to a known state, clears the recorded calls with
 * gltest::reset(), acts, then counts calls, so the reset has to sit directly before the action
 * measured. Renderer, Screen and the log sinks outlive a single test, so whatever a test changes
 * there is put back or rebuilt afterwards.
 */
#include "zel/render/Renderer.h"

#include <GLES2/gl2.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/render/ShaderFiles.h"
#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Assert.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/render/GlCheck.h"

namespace {

using rendertest::writeShader;
using zel::Renderer;

// This pair stands for a program that reads all three attribute slots, 0 to 2; the attribute test
// relies on that when it switches between it and a position-only program.
const char* const kTintV = "assets/shaders/Tint.vsh";
const char* const kTintF = "assets/shaders/Tint.fsh";

class RendererTest : public testsupport::GlTest {
  protected:
    // The base fixture goes first because initialize() works on the GL context, which has to be
    // there by then. It runs before every test, as the renderer is one object for the whole
    // process.
    void SetUp() override {
        GlTest::SetUp();
        Renderer::instance().initialize();
    }
    // Asks the driver instead of the renderer, so an array the renderer merely believes to be
    // enabled does not pass.
    static bool arrayEnabled(GLuint index) {
        GLint enabled = 0;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled != 0;
    }
};

TEST_F(RendererTest, PairIsLinkedOnceAndReselectingTheCurrentProgramReachesNoGl) {
    Renderer& r = Renderer::instance();
    // writeShader gives each file a new serial number, so this path cannot be in the renderer's
    // cache yet and the link counts below start from an unknown pair, even when the test is
    // repeated.
    const std::string v = writeShader("pair.vsh", rendertest::positionOnlyVertex());
    const std::string f = writeShader("pair.fsh", rendertest::solidFragment());

    gltest::reset();
    const uint32_t program = r.useProgram(v, f);
    EXPECT_NE(program, 0u);
    EXPECT_EQ(gltest::count("glLinkProgram"), 1);
    EXPECT_EQ(gltest::count("glUseProgram"), 1);
    EXPECT_EQ(gltest::count("glUniformMatrix4fv"), 1) << "projection written at link time";

    gltest::reset();
    EXPECT_EQ(r.useProgram(v, f), program);
    EXPECT_EQ(gltest::total(), 0) << gltest::summary();

    // Another program in between: coming back switches program but links nothing.
    r.useProgram(kTintV, kTintF);
    // The reset comes after the switch to the Tint pair, because that call may compile and link
    // for itself and would spoil the zero counts below.
    gltest::reset();
    EXPECT_EQ(r.useProgram(v, f), program);
    EXPECT_EQ(gltest::count("glUseProgram"), 1);
    EXPECT_EQ(gltest::count("glLinkProgram"), 0);
    EXPECT_EQ(gltest::count("glCompileShader"), 0);
    EXPECT_EQ(gltest::currentProgram(), program);
}

// Both fragment files hold the same text under different paths. The second is still compiled,
// which shows that shaders are shared by path and not by content: two compiles for the first pair,
// then one.
TEST_F(RendererTest, ShaderFileSharedByTwoProgramsIsCompiledOnce) {
    Renderer& r = Renderer::instance();
    const std::string v = writeShader("shared.vsh", rendertest::positionOnlyVertex());
    const std::string f1 = writeShader("one.fsh", rendertest::solidFragment());
    const std::string f2 = writeShader("two.fsh", rendertest::solidFragment());

    gltest::reset();
    const uint32_t first = r.useProgram(v, f1);
    EXPECT_EQ(gltest::count("glCompileShader"), 2);
    gltest::reset();
    const uint32_t second = r.useProgram(v, f2);
    EXPECT_EQ(gltest::count("glCompileShader"), 1) << "only the new fragment shader";
    EXPECT_EQ(gltest::count("glLinkProgram"), 1);
    EXPECT_NE(first, second);
}

TEST_F(RendererTest, AttributeArraysFollowWhatTheCurrentProgramReads) {
    Renderer& r = Renderer::instance();
    const std::string v = writeShader("nocolor.vsh", rendertest::positionOnlyVertex());
    const std::string f = writeShader("nocolor.fsh", rendertest::solidFragment());

    r.useProgram(kTintV, kTintF);
    EXPECT_TRUE(arrayEnabled(0));
    EXPECT_TRUE(arrayEnabled(1));
    EXPECT_TRUE(arrayEnabled(2));

    r.useProgram(v, f);
    EXPECT_TRUE(arrayEnabled(0));
    EXPECT_FALSE(arrayEnabled(1));
    EXPECT_FALSE(arrayEnabled(2));

    // Slot 0 is already on from the position-only program, so going back has to enable slots 1 and
    // 2 and nothing else: two enable calls, not three, and no disable.
    gltest::reset();
    r.useProgram(kTintV, kTintF);
    EXPECT_TRUE(arrayEnabled(1));
    EXPECT_TRUE(arrayEnabled(2));
    EXPECT_EQ(gltest::count("glEnableVertexAttribArray"), 2);
    EXPECT_EQ(gltest::count("glDisableVertexAttribArray"), 0);
}

TEST_F(RendererTest, BlendPairAlreadySetReachesNoGl) {
    Renderer& r = Renderer::instance();
    // Brings the blend pair to a known value whatever ran earlier; this call may or may not reach
    // GL, so it is made before the reset.
    r.setBlendFunc(GL_ONE, GL_ONE);
    gltest::reset();
    r.setBlendFunc(GL_ONE, GL_ONE);
    EXPECT_EQ(gltest::count("glBlendFunc"), 0);
    // From ONE/ONE this changes the destination factor alone, and the next call changes the source
    // factor alone. A cache that compared one factor would skip one of them and the count would be
    // 1.
    r.setBlendFunc(GL_ONE, GL_ZERO);  // one factor differs
    r.setBlendFunc(GL_SRC_ALPHA, GL_ZERO);
    EXPECT_EQ(gltest::count("glBlendFunc"), 2);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ZERO);
}

TEST_F(RendererTest, ProjectionMapsWindowPixelsToClipSpace) {
    const zel::Mat4 p = Renderer::instance().projection();
    struct Case {
        float x, y, clipX, clipY;
    };
    // Window y grows downwards and clip y upwards, hence the sign change. For (256, 192) in a 1024
    // x 768 window: x = 256 * 2/1024 - 1 = -0.5 and y = 1 - 192 * 2/768 = 0.5.
    const Case cases[] = {
        {0, 0, -1, 1},    {1024, 768, 1, -1},      {512, 384, 0, 0},
        {0, 768, -1, -1}, {256, 192, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const zel::Vec4 q = p.transformPoint(c.x, c.y);
        EXPECT_FLOAT_EQ(q.x, c.clipX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(q.y, c.clipY) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(q.w, 1.0f);
    }
    EXPECT_FLOAT_EQ(p[0], 2.0f / 1024.0f);
    EXPECT_FLOAT_EQ(p[5], -2.0f / 768.0f);
    EXPECT_FLOAT_EQ(p[10], -0.0001f);
    // Zero and minus zero compare equal, so this line cannot tell them apart; the signbit check
    // after it pins the element to minus zero.
    EXPECT_EQ(p[14], 0.0f);
    EXPECT_TRUE(std::signbit(p[14]));
    EXPECT_EQ(p[15], 1.0f);
    // The list leaves out 12 and 13, the translation, because the point (0, 0) mapping to (-1, 1)
    // in the table above has already fixed them.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11}) EXPECT_EQ(p[i], 0.0f) << i;
}

// After the window's size changed every program already linked draws with the new projection,
// the current program stays current, and the viewport covers the new size.
TEST_F(RendererTest, ResizedViewportReachesEveryLinkedProgram) {
    Renderer& r = Renderer::instance();
    // Two programs are needed: simple ends up current and tint does not. glUniform calls write to
    // the program in use, so updating tint means selecting it for a moment, and the
    // GL_CURRENT_PROGRAM check below proves that simple was selected again.
    const GLuint tint = r.useProgram(zel::InternedString(kTintV), zel::InternedString(kTintF));
    const GLuint simple = r.useProgram(zel::InternedString("assets/shaders/SimpleVertex.vsh"),
                                       zel::InternedString("assets/shaders/SimpleFragment.fsh"));
    zel::Screen::setRealSize(640, 400);
    r.resizeViewport();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 400);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), simple);
    const zel::Mat4 expected = r.projection();
    EXPECT_FLOAT_EQ(expected[0], 2.0f / 640.0f);
    // Reads the matrix back from each program object, current or not, and compares all 16 floats;
    // the first one is 2/640 = 0.003125 after the resize.
    for (GLuint program : {tint, simple}) {
        GLfloat m[16] = {};
        glGetUniformfv(program, glGetUniformLocation(program, "Projection"), m);
        for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], expected[i]) << program << " " << i;
    }
    // Screen and the renderer keep their size after the test ends, so the 1024 x 768 that other
    // tests count on is put back. The checks above are all EXPECTs, which do not return early, so
    // this is reached even when one fails.
    zel::Screen::setRealSize(1024, 768);
    r.resizeViewport();
}

// The bars beside a box are cleared black to the pixel, the box keeps what was drawn, and the
// clear colour and the scissor test are as before.
TEST_F(RendererTest, ClearOutsideBlackensExactlyTheBarsAroundTheBox) {
    Renderer& r = Renderer::instance();
    // The pixel limits are half open: left and top belong to the box, right and bottom are the
    // first pixels beyond it.
    struct Case {
        zel::Rect box;
        int left, right, top, bottom;
    };  // the box's pixels
    // A pixel belongs to the box when its centre does. In the third case the box runs from 33.4 to
    // 33.4 + 933.33 = 966.73: centre 33.5 is inside, so left is 33, and 966.5 is the last centre
    // inside, so right is 967.
    const Case cases[] = {
        {{50, 0, 924, 768}, 50, 974, 0, 768},         // bars left and right
        {{0, 100, 1024, 568}, 0, 1024, 100, 668},     // bars above and below
        {{33.4f, 0, 933.33f, 768}, 33, 967, 0, 768},  // edges between pixels: by pixel centre
        {{0, 0, 1024, 768}, 0, 1024, 0, 768},         // no bar at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ".." + std::to_string(c.right) + " x " +
                     std::to_string(c.top) + ".." + std::to_string(c.bottom));
        glClear(GL_COLOR_BUFFER_BIT);
        r.clearOutside(c.box);
        // The window's centre lies inside every box of the table. It is also compared with a fixed
        // colour, since otherwise a frame cleared black all over would agree with itself in the
        // loop below.
        const uint32_t clear = pixel(512, 384);
        EXPECT_EQ(clear, rgba(20, 202, 237));
        // Samples the pixels on both sides of each edge plus the window's border. A box touching
        // the border gives -1, 1024 or 768 here, and those positions are skipped as lying outside
        // the frame.
        for (int x : {0, c.left - 1, c.left, c.right - 1, c.right, 1023}) {
            for (int y : {0, c.top - 1, c.top, c.bottom - 1, c.bottom, 767}) {
                if (x < 0 || y < 0 || x > 1023 || y > 767) continue;
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                EXPECT_EQ(pixel(x, y), inside ? clear : rgba(0, 0, 0)) << x << "," << y;
            }
        }
        GLfloat colour[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
        // The bars are cleared with black, so a clear colour that was not put back would read 0 in
        // this channel.
        EXPECT_FLOAT_EQ(colour[1], Renderer::ClearG);
        EXPECT_EQ(r.scissorDepth(), 0u);
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    }
}

// A program that declares one uniform of every kind and reads each of them, so none is dropped.
const char* everyKindVertex() {
    return "attribute vec4 Position;\n"
           "uniform mat4 Projection;\n"
           "uniform float u1;\n"
           "uniform vec2 u2;\n"
           "uniform vec3 u3;\n"
           "uniform vec4 u4;\n"
           "uniform mat3 u9;\n"
           "uniform mat4 u16;\n"
           "varying vec4 vMix;\n"
           "void main() {\n"
           "    vMix = vec4(u1, u2, 0.0) + vec4(u3, 1.0) + u4 + vec4(u9[0] + u9[1] + u9[2], 0.0) "
           "+\n"
           "           u16[0] + u16[1] + u16[2] + u16[3];\n"
           "    gl_Position = Projection * Position;\n"
           "}\n";
}

// The varying has to match the vertex shader's vMix in name and type, or the pair would not link.
const char* mixFragment() {
    return "precision mediump float;\n"
           "varying vec4 vMix;\n"
           "void main() { gl_FragColor = vMix; }\n";
}

TEST_F(RendererTest, MaterialUniformsOfEveryKindReachTheProgramAndAreLookedUpOncePerProgram) {
    Renderer& r = Renderer::instance();
    struct Case {
        zel::UniformKind kind;
        const char* name;
        int components;
    };
    const Case cases[] = {
        {zel::UniformKind::Float1, "u1", 1},  {zel::UniformKind::Float2, "u2", 2},
        {zel::UniformKind::Float3, "u3", 3},  {zel::UniformKind::Float4, "u4", 4},
        {zel::UniformKind::Matrix3, "u9", 9}, {zel::UniformKind::Matrix4, "u16", 16},
    };
    zel::Material m(writeShader("kinds.vsh", everyKindVertex()),
                    writeShader("kinds.fsh", mixFragment()));
    // Chosen so that applying the material has a visible effect on blending: its source factor is
    // expected to be GL_ONE, which is read back further down.
    m.blendMode = zel::BlendMode::Premultiplied;
    // Component i gets components + 0.25 * (i + 1), so u2 holds 2.25 and 2.5, and u16 runs from
    // 16.25 to 20. As no two components of a uniform are alike, a swapped or transposed element
    // shows up in the read-back.
    for (const Case& c : cases) {
        zel::UniformValue& u = m.uniforms.emplace_back();
        u.kind = c.kind;
        u.name = c.name;
        // Distinct per uniform and component, and no value a fresh program holds already.
        for (int i = 0; i < c.components; ++i)
            u.value[i] = float(c.components) + 0.25f * float(i + 1);
    }
    // The program has no such uniform. It must cost one lookup and then be skipped without an
    // upload or an error.
    m.setUniform("notDeclared", 3.0f);

    gltest::reset();
    const uint32_t program = r.applyMaterial(m);
    // "Projection" at link time, then each name of the material once, the undeclared one too.
    EXPECT_EQ(gltest::count("glGetUniformLocation"), 1 + 6 + 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float read[16] = {};
        glGetUniformfv(program, glGetUniformLocation(program, c.name), read);
        for (int i = 0; i < c.components; ++i) {
            EXPECT_FLOAT_EQ(read[i], float(c.components) + 0.25f * float(i + 1))
                << "component " << i;
        }
    }
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    EXPECT_EQ(src, GL_ONE);

    // Applied again, with a new value: the values reach GL, the locations are not asked again.
    m.uniforms[0].value[0] = 42.0f;
    gltest::reset();
    EXPECT_EQ(r.applyMaterial(m), program);
    EXPECT_EQ(gltest::count("glGetUniformLocation"), 0);
    EXPECT_EQ(gltest::count("glUniform1f"), 1) << "the undeclared float is skipped";
    // Values that did not change are sent again, once per uniform. The single glUniformMatrix4fv
    // belongs to u16: Projection was written when the program was linked and is not sent with the
    // material.
    for (const char* call : {"glUniform2f", "glUniform3f", "glUniform4f", "glUniformMatrix3fv",
                             "glUniformMatrix4fv"}) {
        EXPECT_EQ(gltest::count(call), 1) << call;
    }
    float u1 = 0;
    glGetUniformfv(program, glGetUniformLocation(program, "u1"), &u1);
    EXPECT_FLOAT_EQ(u1, 42.0f);

    // A name first used now is looked up once.
    m.setUniform("alsoNotDeclared", zel::Vec2{1, 2});
    gltest::reset();
    r.applyMaterial(m);
    // The second call proves that a name the program lacks is remembered as missing; otherwise the
    // count would be 2.
    r.applyMaterial(m);
    EXPECT_EQ(gltest::count("glGetUniformLocation"), 1);
}

TEST_F(RendererTest, BoundTextureIsCachedAndADeletedOneIsForgotten) {
    Renderer& r = Renderer::instance();
    GLuint names[2] = {0, 0};
    glGenTextures(2, names);
    gltest::reset();
    r.bindTexture(names[0]);
    r.bindTexture(names[0]);
    EXPECT_EQ(gltest::count("glBindTexture"), 1) << "calls from inside the library are recorded";
    EXPECT_EQ(gltest::currentTexture(), names[0]);
    r.bindTexture(names[1]);
    EXPECT_EQ(gltest::count("glBindTexture"), 2);

    // GL binds 0 in place of a deleted texture; binding the name again must reach GL.
    Renderer::deleteTexture(names[1]);
    // Starts at -1 so that a query that wrote nothing cannot pass for the expected 0.
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(r.verifyCachedState(), 0);
    // Binds three and four since the reset. Both reach GL because each differs from what is bound
    // at that moment, and the total also shows that deleteTexture made no glBindTexture call of
    // its own.
    r.bindTexture(names[0]);
    r.bindTexture(0);
    EXPECT_EQ(gltest::count("glBindTexture"), 4);
    Renderer::deleteTexture(names[0]);
}

TEST_F(RendererTest, ScissorBoxesNestAsIntersectionsAndPopPutsBackTheOuterOne) {
    Renderer& r = Renderer::instance();
    enum Op { Push, Pop };
    struct Step {
        const char* what;
        Op op;
        zel::Rect box;     // pushed
        bool enabled;      // the scissor test afterwards
        GLint inForce[4];  // the box afterwards, when enabled
        int scissorCalls;  // glScissor calls the step made
    };
    // The steps form one sequence, each starting from the stack the previous one left, so their
    // order matters. The first box spans x 10..110, y 20..70 and the second x 50..250, y 0..40;
    // their overlap is x 50..110, y 20..40, which is {50, 20, 60, 20}. A disjoint box leaves the
    // test enabled with an empty box, so nothing passes, and popping the last box turns the test
    // off without a glScissor call.
    const Step steps[] = {
        {"first box", Push, {10, 20, 100, 50}, true, {10, 20, 100, 50}, 1},
        {"overlapping box", Push, {50, 0, 200, 40}, true, {50, 20, 60, 20}, 1},
        {"the box in force again", Push, {50, 20, 60, 20}, true, {50, 20, 60, 20}, 0},
        {"disjoint box", Push, {500, 500, 10, 10}, true, {0, 0, 0, 0}, 1},
        {"pop the disjoint box", Pop, {}, true, {50, 20, 60, 20}, 1},
        {"pop the repeated box", Pop, {}, true, {50, 20, 60, 20}, 0},
        {"pop the overlapping box", Pop, {}, true, {10, 20, 100, 50}, 1},
        {"pop the last box", Pop, {}, false, {}, 0},
        {"mirrored on both axes", Push, {110, 70, -100, -50}, true, {10, 20, 100, 50}, 1},
        // Inside the box above: 10.7..110 x 20.2..70, each component truncated.
        {"fractions truncated", Push, {10.7f, 20.2f, 99.9f, 50.5f}, true, {10, 20, 99, 49}, 1},
        {"pop the fractions", Pop, {}, true, {10, 20, 100, 50}, 1},
        {"pop the mirrored box", Pop, {}, false, {}, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        gltest::reset();
        if (step.op == Push) {
            r.pushScissor(step.box);
        } else {
            r.popScissor();
        }
        EXPECT_EQ(gltest::count("glScissor"), step.scissorCalls);
        EXPECT_EQ(bool(glIsEnabled(GL_SCISSOR_TEST)), step.enabled);
        if (step.enabled) {
            GLint box[4] = {-1, -1, -1, -1};
            glGetIntegerv(GL_SCISSOR_BOX, box);
            EXPECT_EQ(std::vector<GLint>(box, box + 4),
                      std::vector<GLint>(step.inForce, step.inForce + 4));
        }
        EXPECT_EQ(r.verifyCachedState(), 0);
    }
    EXPECT_EQ(r.scissorDepth(), 0u);

    // A pop without its push is a caller error: reported, and GL is left alone.
    int reports = 0;
    // Counts the report in place of the default handling; nullptr afterwards removes the handler,
    // which refers to a local variable. With assertions compiled out nothing is reported, but the
    // demand that GL stays untouched holds in both builds.
    zel::setAssertHandler([&reports](const zel::AssertFailure&) { ++reports; });
    gltest::reset();
    r.popScissor();
    zel::setAssertHandler(nullptr);
#if ZEL_ASSERTIONS
    EXPECT_EQ(reports, 1);
#endif
    EXPECT_EQ(gltest::total(), 0) << gltest::summary();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(r.scissorDepth(), 0u);
}

TEST_F(RendererTest, StateChangedBehindTheRenderersBackIsFoundAtTheNextCheck) {
    Renderer& r = Renderer::instance();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    struct Case {
        const char* state;  // in the log line of the difference
        std::function<void()> change;
    };
    // Every change differs from the state the loop sets up first, for example alignment 8 against
    // 1. The texture name is copied into its lambda, so it has to be generated before this table
    // is built.
    const Case cases[] = {
        {"GL_CURRENT_PROGRAM", [] { glUseProgram(0); }},
        {"GL_BLEND_SRC_RGB", [] { glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }},
        {"GL_TEXTURE_BINDING_2D", [texture] { glBindTexture(GL_TEXTURE_2D, texture); }},
        {"GL_UNPACK_ALIGNMENT", [] { glPixelStorei(GL_UNPACK_ALIGNMENT, 8); }},
        {"vertex attribute array 2", [] { glDisableVertexAttribArray(2); }},
        {"GL_SCISSOR_TEST", [] { glDisable(GL_SCISSOR_TEST); }},
        {"GL_SCISSOR_BOX", [] { glScissor(1, 2, 3, 4); }},
        {"GL_ACTIVE_TEXTURE", [] { glActiveTexture(GL_TEXTURE1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Every cached state known: a program, a blend pair, a texture, an alignment, a box.
        r.useProgram(kTintV, kTintF);
        r.setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        r.bindTexture(0);
        r.setUnpackAlignment(1);
        r.pushScissor(zel::Rect{0, 0, 64, 64});
        // Starting from zero differences ties whatever the later check finds to c.change().
        ASSERT_EQ(r.verifyCachedState(), 0);

        std::string log;
        zel::Log::setLineSink([&log](const std::string& line) { log += line; });
        c.change();
        const uint64_t before = zel::glStateMismatchCount();
        // At least one, not exactly one, because a single GL call can alter several queried
        // values: glBlendFunc sets the RGB and the alpha factors together. The running total is
        // compared with its earlier value, since previous cases have raised it.
        EXPECT_GE(r.verifyCachedState(), 1);
        EXPECT_GT(zel::glStateMismatchCount(), before);
        EXPECT_NE(log.find(c.state), std::string::npos) << log;
        zel::Log::setLineSink(nullptr);

        // Put the driver back in step with the cache before the next case.
        r.popScissor();
        glActiveTexture(GL_TEXTURE0);
        Renderer::contextMadeCurrent();
        r.initialize();
        // The differences were provoked on purpose and are accepted here, so the fixture does not
        // hold them against the test.
        acceptGlFaultsSoFar();
    }
    Renderer::deleteTexture(texture);
}

TEST_F(RendererTest, GlErrorAfterAFrameworkCallIsCountedAndFailsTheTest) {
    std::string log;
    zel::Log::setLineSink([&log](const std::string& line) { log += line; });
    const uint64_t before = zel::glCheckErrorCount();
    ZEL_GL_CHECK(glBindTexture(GL_TEXTURE_2D + 1, 0));  // not a texture target
    zel::Log::setLineSink(nullptr);
#if ZEL_GL_CHECKS
    EXPECT_EQ(zel::glCheckErrorCount(), before + 1);
    EXPECT_NE(log.find("GL_INVALID_ENUM"), std::string::npos) << log;
    EXPECT_NE(log.find("glBindTexture"), std::string::npos) << log;
    // The fixture's own check, run here with its failures caught: it fails the test.
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Called by hand while the reporter collects failures, so the expected failure lands in
        // the array and not in this test's result. The fixture's regular teardown still follows at
        // the end.
        GlTest::TearDown();
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("GL errors"),
              std::string::npos);
#else
    EXPECT_EQ(zel::glCheckErrorCount(), before);
    // With the checks compiled out nobody has read the error, and GL keeps it until glGetError
    // does; reading it here stops it from surfacing at a later call.
    glGetError();
#endif
    acceptGlFaultsSoFar();
}

TEST_F(RendererTest, ContextMadeCurrentAgainRebuildsProgramsAndForgetsTheCachedState) {
    Renderer& r = Renderer::instance();
    r.useProgram(kTintV, kTintF);
    r.setBlendFunc(GL_ONE, GL_ONE);
    r.bindTexture(0);
    r.pushScissor(zel::Rect{0, 0, 10, 10});
    r.batch.vertices.resize(6);

    // Another context of another size: the platform layer tells the renderer it is current.
    testsupport::glContext(320, 240);
    EXPECT_TRUE(r.batch.vertices.empty()) << "vertices collected for the old context are dropped";
    EXPECT_EQ(r.scissorDepth(), 0u);

    gltest::reset();
    // The same paths as before the switch, yet both shaders are compiled again: program and shader
    // names belonged to the old context. All three attribute arrays are enabled anew as well,
    // because a new context starts with them off.
    const uint32_t program = r.useProgram(kTintV, kTintF);
    EXPECT_EQ(gltest::count("glCompileShader"), 2);
    EXPECT_EQ(gltest::count("glLinkProgram"), 1);
    EXPECT_EQ(gltest::currentProgram(), program);
    EXPECT_EQ(gltest::count("glEnableVertexAttribArray"), 3);
    // This pair and texture 0 were already set before the switch, so they reach GL now just
    // because the cached values were forgotten.
    r.setBlendFunc(GL_ONE, GL_ONE);
    r.bindTexture(0);
    EXPECT_EQ(gltest::count("glBlendFunc"), 1);
    EXPECT_EQ(gltest::count("glBindTexture"), 1);
    EXPECT_EQ(r.verifyCachedState(), 0);
}

// A shader that does not compile or a pair that does not link is reported as a value: the
// renderer keeps the driver's message (the text the program shows in its box when it ends with
// status 1), shows nothing itself, builds and draws nothing more, and starts afresh after
// reloadShaders.
TEST_F(RendererTest, AFailingShaderIsReportedAndStopsTheRenderer) {
    struct Case {
        const char* name;
        const char* vertex;  // nullptr: a path that does not exist
        const char* fragment;
        const char* failure;  // regular expression over Renderer::failure()
        const char* box;      // one box shown while trying, or nullptr
    };
    // In the link error case both shaders compile on their own, but the fragment shader reads a
    // varying the vertex shader does not write. The patterns use [^]* where a message may span
    // lines, since a dot does not match a line break in std::regex's default grammar.
    const Case cases[] = {
        {"syntax error", "attribute vec4 Position;\nvoid main() { gl_Position = Position }\n",
         rendertest::solidFragment(), "Shader error: [0-9]+:[0-9]+\\([0-9]+\\): error[^]*",
         nullptr},
        {"link error", rendertest::positionOnlyVertex(),
         "precision mediump float;\nvarying vec4 missing;\nvoid main() { gl_FragColor = missing; "
         "}\n",
         "[^]*missing[^]*", nullptr},
        {"missing file", nullptr, rendertest::solidFragment(), "Shader error: [^]*",
         "Error opening file '.*no-such.vsh'"},
    };
    Renderer& r = Renderer::instance();
    const std::string goodV = writeShader("good.vsh", rendertest::positionOnlyVertex());
    const std::string goodF = writeShader("good.fsh", rendertest::solidFragment());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> boxes;
        // Collects the box texts in place of showing them. The sink refers to this round's local
        // vector, so it is removed at the end of the round, before the vector goes away.
        zel::Log::setBoxSink(
            [&boxes](const std::string&, const std::string& text) { boxes.push_back(text); });
        const std::string v = c.vertex ? writeShader("fatal.vsh", c.vertex)
                                       : rendertest::shaderDir() + "/no-such.vsh";
        const std::string f = writeShader("fatal.fsh", c.fragment);
        EXPECT_EQ(r.useProgram(v, f), 0u);
        ASSERT_TRUE(r.failed());
        EXPECT_TRUE(std::regex_match(r.failure(), std::regex(c.failure))) << r.failure();
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u) << "the file's own error only";
            EXPECT_TRUE(std::regex_search(boxes[0], std::regex(c.box))) << boxes[0];
        } else {
            EXPECT_TRUE(boxes.empty()) << "the renderer shows nothing itself";
        }

        // Stopped: no further program is built (one message is enough), nothing is drawn.
        const std::string first = r.failure();
        gltest::reset();
        EXPECT_EQ(r.useProgram(goodV, goodF), 0u);
        r.drawArrays(GL_TRIANGLES, 0, 3);
        EXPECT_EQ(gltest::count("glCompileShader"), 0);
        EXPECT_EQ(gltest::count("glDrawArrays"), 0);
        EXPECT_EQ(r.failure(), first);

        // Clears the failure, which also gives the next case a working renderer to start from;
        // without it that case would be refused before its own shaders were tried.
        r.reloadShaders();
        EXPECT_FALSE(r.failed());
        EXPECT_NE(r.useProgram(goodV, goodF), 0u) << "builds again after a reload";
        zel::Log::setBoxSink(nullptr);
    }
}

}  // namespace
