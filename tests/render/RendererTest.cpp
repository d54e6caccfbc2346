#include "zel/render/Renderer.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/render/ShaderFiles.h"
#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Log.h"

namespace {

using rendertest::writeShader;
using zel::Renderer;

const char* const kTintV = "assets/shaders/Tint.vsh";
const char* const kTintF = "assets/shaders/Tint.fsh";

class RendererTest : public testsupport::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        Renderer::instance().initialize();
    }
    static bool arrayEnabled(GLuint index) {
        GLint enabled = 0;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        return enabled != 0;
    }
};

TEST_F(RendererTest, PairIsLinkedOnceAndReselectingTheCurrentProgramReachesNoGl) {
    Renderer& r = Renderer::instance();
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
    gltest::reset();
    EXPECT_EQ(r.useProgram(v, f), program);
    EXPECT_EQ(gltest::count("glUseProgram"), 1);
    EXPECT_EQ(gltest::count("glLinkProgram"), 0);
    EXPECT_EQ(gltest::count("glCompileShader"), 0);
    EXPECT_EQ(gltest::currentProgram(), program);
}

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

    gltest::reset();
    r.useProgram(kTintV, kTintF);
    EXPECT_TRUE(arrayEnabled(1));
    EXPECT_TRUE(arrayEnabled(2));
    EXPECT_EQ(gltest::count("glEnableVertexAttribArray"), 2);
    EXPECT_EQ(gltest::count("glDisableVertexAttribArray"), 0);
}

TEST_F(RendererTest, BlendPairAlreadySetReachesNoGl) {
    Renderer& r = Renderer::instance();
    r.setBlendFunc(GL_ONE, GL_ONE);
    gltest::reset();
    r.setBlendFunc(GL_ONE, GL_ONE);
    EXPECT_EQ(gltest::count("glBlendFunc"), 0);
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
    struct Case { float x, y, clipX, clipY; };
    const Case cases[] = {
        {0, 0, -1, 1}, {1024, 768, 1, -1}, {512, 384, 0, 0}, {0, 768, -1, -1}, {256, 192, -0.5f, 0.5f},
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
    EXPECT_EQ(p[14], 0.0f);
    EXPECT_TRUE(std::signbit(p[14]));
    EXPECT_EQ(p[15], 1.0f);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 11}) EXPECT_EQ(p[i], 0.0f) << i;
}

TEST_F(RendererTest, MaterialUniformsAreLookedUpEachTimeAndUndeclaredOnesSkipped) {
    Renderer& r = Renderer::instance();
    zel::Material m("assets/shaders/Font.vsh", "assets/shaders/Font.fsh");
    m.blendMode = zel::BlendMode::Premultiplied;
    m.setUniform("color", zel::Color{0.25f, 0.5f, 0.75f, 1.0f});
    m.setUniform("notDeclared", 3.0f);
    m.setUniform("MVP", r.projection());

    r.applyMaterial(m);  // links the program if no earlier test did
    for (int round = 0; round < 2; ++round) {
        gltest::reset();
        const uint32_t program = r.applyMaterial(m);
        EXPECT_EQ(gltest::count("glGetUniformLocation"), 3) << "round " << round;
        EXPECT_EQ(gltest::count("glUniform1f"), 0);
        EXPECT_EQ(gltest::count("glUniform4f"), 1);
        EXPECT_EQ(gltest::count("glUniformMatrix4fv"), 1);
        float color[4] = {};
        glGetUniformfv(program, glGetUniformLocation(program, "color"), color);
        EXPECT_FLOAT_EQ(color[1], 0.5f);
        EXPECT_FLOAT_EQ(color[2], 0.75f);
    }
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &src);
    EXPECT_EQ(src, GL_ONE);
}

TEST_F(RendererTest, CallsFromInsideTheLibraryAreRecorded) {
    gltest::reset();
    Renderer::instance().bindTexture(5);
    Renderer::instance().bindTexture(5);  // not cached
    EXPECT_EQ(gltest::count("glBindTexture"), 2);
    EXPECT_EQ(gltest::currentTexture(), 5u);
    Renderer::instance().bindTexture(0);
}

// A shader or program that fails ends the process with status 1 after showing the driver's
// message in a box. Each case runs in a child process.
struct FatalCase {
    const char* name;
    const char* vertex;    // nullptr: a path that does not exist
    const char* fragment;
    const char* expected;  // regular expression over the child's standard error
};

void useAndReportBoxes(const std::string& v, const std::string& f) {
    zel::Log::setBoxSink([](const std::string& caption, const std::string& text) {
        std::fprintf(stderr, "box %s: %s\n", caption.c_str(), text.c_str());
    });
    Renderer::instance().useProgram(v, f);
    std::fprintf(stderr, "still running\n");
    std::exit(0);
}

TEST_F(RendererTest, FailingShadersEndTheProcessWithStatus1) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FatalCase cases[] = {
        {"syntax error", "attribute vec4 Position;\nvoid main() { gl_Position = Position }\n",
         rendertest::solidFragment(), "box Message: Shader error: [0-9]+:[0-9]+\\([0-9]+\\): error"},
        {"link error", rendertest::positionOnlyVertex(),
         "precision mediump float;\nvarying vec4 missing;\nvoid main() { gl_FragColor = missing; }\n",
         "box Message: .*missing"},
        {"missing file", nullptr, rendertest::solidFragment(),
         "box Message: Error opening file '.*no-such.vsh'"},
    };
    for (const FatalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string v = c.vertex ? writeShader("fatal.vsh", c.vertex)
                                       : rendertest::shaderDir() + "/no-such.vsh";
        const std::string f = writeShader("fatal.fsh", c.fragment);
        EXPECT_EXIT(useAndReportBoxes(v, f), ::testing::ExitedWithCode(1), c.expected);
    }
}

}  // namespace
