// Emitters on a real GL context: where and in which colour particles land, the blend state they
// set and give back, one draw call per emitter, more particles than the shared arrays first
// hold, and when one-shot bursts end.

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/HeadlessContext.h"
#include "tests/support/ImageReady.h"
#include "tests/support/StageTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/Assert.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"
#include "zel/particles/EmitterFireAndForget.h"
#include "zel/resources/Image.h"

using zel::particles::Emitter;
using zel::particles::EmitterDefinition;

namespace {

using Painter = std::function<void(int x, int y, uint8_t* rgba)>;

// A data root of the process's own: links to every entry of the shared one (the working
// directory the tests start in), where the tests write their pictures. A definition may name
// only pictures inside the data root, and the shared one must not change under the tests that
// copy it.
void enterOwnDataRoot() {
    static std::string own;
    if (!own.empty()) return;
    namespace fs = std::filesystem;
    const fs::path shared = fs::current_path();
    own = (fs::temp_directory_path() / ("zel-particles-" + std::to_string(getpid()))).string();
    fs::create_directories(own);
    for (const auto& entry : fs::directory_iterator(shared)) {
        fs::create_symlink(entry.path(), fs::path(own) / entry.path().filename());
    }
    fs::current_path(own);
    std::atexit([] { fs::remove_all(own); });
}

class EmitterDrawTest : public testsupport::StageTest {
  protected:
    void SetUp() override {
        enterOwnDataRoot();
        StageTest::SetUp();
        zel::FrameStepper::setGameTime(50.0f);
        zel::FrameStepper::setStep(0.0f);
    }
    void TearDown() override {
        StageTest::TearDown();
        for (const std::string& p : m_files) std::remove(p.c_str());
    }

    // A picture written once per process and name, loaded and ready. In the working directory
    // (the process's own data root): a definition may name only pictures inside it.
    std::string picture(const std::string& name, int w, int h, const Painter& paint) {
        const std::string path = "zel-particle-" + std::to_string(getpid()) + "-" + name + ".png";
        std::vector<uint8_t> rgba(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) paint(x, y, &rgba[(size_t(y) * w + x) * 4]);
        }
        EXPECT_TRUE(zel::platform::writeRgbaPng(path, rgba.data(), w, h));
        zel::Image* image = zel::getImage(path, GL_CLAMP_TO_EDGE);
        EXPECT_TRUE(testsupport::waitUntilReady(image));
        m_files.push_back(path);
        return path;
    }
    std::string white() {
        return picture("white", 32, 32,
                       [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = p[3] = 255; });
    }
    // 64 x 16: top left red, top right green, bottom left blue, bottom right white.
    std::string quadrants() {
        return picture("quadrants", 64, 16, [](int x, int y, uint8_t* p) {
            const bool right = x >= 32, bottom = y >= 8;
            p[0] = (!bottom || right) ? 255 : 0;
            p[1] = right ? 255 : 0;
            p[2] = bottom ? 255 : 0;
            p[3] = 255;
            if (right && !bottom) p[0] = 0;
        });
    }
    // A definition file of its own.
    std::string definitionFile(const std::string& text) {
        static int serial = 0;
        const std::string path =
            "/tmp/zel-burst-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
        std::ofstream(path) << text;
        m_files.push_back(path);
        return path;
    }

    // Particles that stay where they are born and keep one colour.
    static EmitterDefinition resting(const std::string& file, int32_t emission,
                                     zel::Color color = zel::Color{}) {
        EmitterDefinition d;
        d.systemType = 2;
        d.emission = emission;
        d.file = file;
        d.velocityMin = d.velocityMax = 0.0f;
        d.particleLifeTimeMin = d.particleLifeTimeMax = 1000.0f;
        d.colorStart = d.colorEnd = color;
        return d;
    }
    Emitter* add(const EmitterDefinition& d, float x, float y,
                 zel::DisplayObject* parent = nullptr) {
        auto* emitter = new Emitter(d);
        emitter->setPosition(x, y);
        (parent ? parent : &stage)->addChild(emitter);
        return emitter;
    }
    void frame(float step) {
        zel::FrameStepper::setStep(step);
        zel::FrameStepper::setGameTime(zel::FrameTime::current().gameTime + step);
        stage.update();
    }
    void clearTo(float grey) {
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Red, green and blue within 2 of each other (the framebuffer's alpha is blended too).
    static bool near(uint32_t got, uint32_t want) {
        for (int shift = 0; shift < 24; shift += 8) {
            if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > 2) return false;
        }
        return true;
    }
    struct Probe {
        int x, y;
        uint32_t expected;
    };
    void expectPixels(std::initializer_list<Probe> probes) {
        for (const Probe& p : probes) {
            EXPECT_PRED2(near, pixel(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
        }
    }

    const uint32_t black = rgba(0, 0, 0), red = rgba(255, 0, 0), green = rgba(0, 255, 0),
                   blue = rgba(0, 0, 255), whiteColor = rgba(255, 255, 255);

  private:
    std::vector<std::string> m_files;
};

TEST_F(EmitterDrawTest, ParticlePixelsBlendByAlphaOrAddInTheirColour) {
    struct Case {
        const char* name;
        bool additive;
        float background;
        uint32_t expected;
    };
    const Case cases[] = {
        {"alpha over black", false, 0.0f, rgba(128, 0, 0)},
        {"alpha over grey", false, 128.0f / 255.0f, rgba(191, 64, 64)},
        {"additive over grey", true, 128.0f / 255.0f, rgba(255, 128, 128)},
        {"additive over black", true, 0.0f, rgba(128, 0, 0)},
    };
    const std::string texture = white();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmitterDefinition d = resting(texture, 1, zel::Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f});
        d.additive = c.additive;
        Emitter* emitter = add(d, 200.0f, 150.0f);
        frame(0.05f);
        clearTo(c.background);
        renderFrame();
        EXPECT_EQ(emitter->drawnCount, 1);
        const uint32_t bg =
            rgba(uint8_t(c.background * 255.0f + 0.5f), uint8_t(c.background * 255.0f + 0.5f),
                 uint8_t(c.background * 255.0f + 0.5f));
        // A 32 x 32 quad centred on the birth point.
        expectPixels({{200, 150, c.expected},
                      {184, 134, c.expected},
                      {215, 165, c.expected},
                      {217, 150, bg},
                      {200, 133, bg}});
        stage.removeChild(emitter);
        zel::DisplayObject::deleteRemoved();
    }
}

TEST_F(EmitterDrawTest, ParticlesLiveInTheParentsSpaceNotTheEmitters) {
    auto* board = new zel::DisplayObject();
    board->setPosition(100.0f, 50.0f);
    board->setScale(2.0f);
    stage.addChild(board);
    Emitter* emitter = add(resting(white(), 1), 20.0f, 10.0f, board);
    emitter->setScale(5.0f);  // the emitter's own transform and colour are not applied
    emitter->setRotation(30.0f);
    emitter->color = zel::Color{0.0f, 0.0f, 0.0f, 0.0f};
    frame(0.05f);
    renderFrame();
    // Born at (20, 10) on the board: window (140, 70), a 64 x 64 quad.
    expectPixels({{140, 70, whiteColor},
                  {170, 70, whiteColor},
                  {140, 101, whiteColor},
                  {110, 40, whiteColor},
                  {174, 70, black},
                  {140, 104, black},
                  {105, 70, black}});

    emitter->setPosition(300.0f, 300.0f);  // moves where the next ones are born only
    renderFrame();
    expectPixels({{140, 70, whiteColor}});
}

TEST_F(EmitterDrawTest, QuadShowsItsTextureUprightOrTurnedByItsSpin) {
    struct Case {
        const char* name;
        float spin;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"upright",
         0.0f,
         {{280, 196, red},
          {320, 196, green},
          {280, 204, blue},
          {320, 204, whiteColor},
          {300, 212, black},
          {334, 200, black}}},
        // -pi/2 radians of spin is +90 degrees of rotation, clockwise on the screen.
        {"turned",
         -1.5707964f,
         {{304, 180, red},
          {304, 220, green},
          {296, 180, blue},
          {296, 220, whiteColor},
          {320, 200, black},
          {300, 234, black}}},
    };
    const std::string texture = quadrants();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmitterDefinition d = resting(texture, 1);
        d.spinStart = d.spinEnd = c.spin;
        Emitter* emitter = add(d, 300.0f, 200.0f);
        frame(0.05f);
        clearTo(0.0f);
        renderFrame();
        for (const Probe& p : c.probes) {
            EXPECT_PRED2(near, pixel(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
        }
        stage.removeChild(emitter);
        zel::DisplayObject::deleteRemoved();
    }
}

TEST_F(EmitterDrawTest, AnimatedParticleShowsOneSquareFrameOfTheStripAtATime) {
    // Two 16 x 16 frames: red, then green.
    const std::string strip = picture("strip", 32, 16, [](int x, int, uint8_t* p) {
        p[0] = x < 16 ? 255 : 0;
        p[1] = x < 16 ? 0 : 255;
        p[2] = 0;
        p[3] = 255;
    });
    EmitterDefinition d = resting(strip, 1);
    d.animated = true;
    d.firstFrameRandom = false;
    d.fps = 4;
    Emitter* emitter = add(d, 100.0f, 100.0f);
    EXPECT_EQ(emitter->frameWidth, 16);
    EXPECT_EQ(emitter->frameHeight, 16);
    for (uint32_t expected : {red, green, red}) {  // a frame lasts 0.25 s, the test is strict
        frame(0.25f);
        renderFrame();
        expectPixels({{100, 100, expected},
                      {93, 93, expected},
                      {106, 106, expected},
                      {109, 100, black},
                      {90, 100, black}});
    }
}

TEST_F(EmitterDrawTest, AnimatedPictureTallerThanWideIsOneFrame) {
    // Width / height counts no frame at all here: one frame, not a division by zero.
    const std::string tall = picture("tall", 16, 32, [](int, int, uint8_t* p) {
        p[0] = p[2] = 0;
        p[1] = p[3] = 255;
    });
    EmitterDefinition d = resting(tall, 2);
    d.animated = true;
    d.fps = 60;
    Emitter* emitter = add(d, 400.0f, 300.0f);
    for (int i = 0; i < 3; ++i) {
        frame(0.05f);
        renderFrame();
        for (size_t k = 0; k < emitter->particleCount(); ++k) {
            EXPECT_EQ(
                static_cast<const zel::particles::AnimatedParticle&>(emitter->particle(k)).frame,
                0);
        }
        // Square frames as high as the picture, the whole picture stretched over each.
        expectPixels({{400, 300, green}, {385, 285, green}, {414, 314, green}, {418, 300, black}});
    }
}

TEST_F(EmitterDrawTest, OneDrawCallPerEmitterWithTheBlendSetAndGivenBack) {
    const std::string texture = white();
    struct Case {
        const char* name;
        bool additive;
        int blendCalls;
    };
    const Case cases[] = {{"alpha: already the renderer's state", false, 0},
                          {"additive: set, then back", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmitterDefinition d = resting(texture, 7);
        d.additive = c.additive;
        Emitter* first = add(d, 100.0f, 100.0f);
        Emitter* second = add(d, 300.0f, 100.0f);
        frame(0.05f);
        gltest::reset();
        renderFrame();
        EXPECT_EQ(gltest::count("glBlendFunc"), 2 * c.blendCalls) << gltest::summary();
        ASSERT_EQ(gltest::draws().size(), 2u) << gltest::summary();
        for (const gltest::Draw& draw : gltest::draws()) {
            EXPECT_EQ(draw.mode, unsigned(GL_TRIANGLES));
            EXPECT_EQ(draw.count, 6 * 7);
        }
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &src);
        glGetIntegerv(GL_BLEND_DST_RGB, &dst);
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
        stage.removeChild(first);
        stage.removeChild(second);
        zel::DisplayObject::deleteRemoved();
    }
}

// Particles carry their own colours, so a transparent parent does not hide them; particles that
// all lie outside the window (a screen scaled up past its edges) issue no draw.
TEST_F(EmitterDrawTest, DrawsUnderATransparentParentButNotWhenAllOutsideTheWindow) {
    const std::string texture = white();
    struct Case {
        const char* name;
        float x, y, parentScale;
        size_t draws;
    };
    const Case cases[] = {
        {"inside", 100.0f, 100.0f, 1.0f, 1},
        {"across the left edge", -10.0f, 100.0f, 1.0f, 1},
        {"left of the window", -200.0f, 100.0f, 1.0f, 0},
        {"below the window", 100.0f, 5000.0f, 1.0f, 0},
        {"scaled out past the edges", 300.0f, 300.0f, 10.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = new zel::DisplayObject;
        parent->color.a = 0.0f;
        parent->setScale(c.parentScale);
        stage.addChild(parent);
        Emitter* emitter = add(resting(texture, 3), c.x, c.y, parent);
        frame(0.05f);
        ASSERT_EQ(emitter->particleCount(), 3u);
        gltest::reset();
        renderFrame();
        EXPECT_EQ(gltest::draws().size(), c.draws) << gltest::summary();
        stage.removeChild(parent);
        zel::DisplayObject::deleteRemoved();
    }
}

TEST_F(EmitterDrawTest, NothingIsDrawnWhileTheTextureIsNotReady) {
    // A fresh picture: the loading thread may decode it, but it is not made ready.
    const std::string path = "/tmp/zel-particle-" + std::to_string(getpid()) + "-late.png";
    uint8_t pixels[4 * 4 * 4] = {};
    ASSERT_TRUE(zel::platform::writeRgbaPng(path, pixels, 4, 4));
    Emitter* emitter = add(resting(path, 3), 50.0f, 50.0f);
    frame(0.05f);
    ASSERT_EQ(emitter->particleCount(), 3u);
    // Only the main thread's resource step makes a picture ready, and nothing ran it.
    ASSERT_FALSE(emitter->texture->isReady());
    gltest::reset();
    renderFrame();
    EXPECT_EQ(gltest::draws().size(), 0u);
    EXPECT_EQ(gltest::count("glBlendFunc"), 0);
    EXPECT_EQ(emitter->drawnCount, 0);
    std::remove(path.c_str());
}

TEST_F(EmitterDrawTest, ParticleIsDrawnInItsEndColourAndDeletedAtTheNextUpdate) {
    EmitterDefinition d = resting(white(), 1, zel::Color{1.0f, 0.0f, 0.0f, 1.0f});
    d.particleLifeTimeMin = d.particleLifeTimeMax = 1.0f;
    d.colorEnd = zel::Color{0.0f, 1.0f, 0.0f, 1.0f};
    Emitter* emitter = add(d, 60.0f, 60.0f);
    std::vector<int32_t> drawn;
    std::vector<uint32_t> colours;
    for (int i = 0; i < 6; ++i) {
        frame(0.25f);
        clearTo(0.0f);
        renderFrame();
        drawn.push_back(emitter->drawnCount);
        colours.push_back(pixel(60, 60));
    }
    // Drawn at life fractions 0, 0.25, 0.5, 0.75 and 1 (its age then reads 1.25, past its life).
    EXPECT_EQ(drawn, (std::vector<int32_t>{1, 1, 1, 1, 1, 0}));
    EXPECT_PRED2(near, colours[0], red);
    EXPECT_PRED2(near, colours[2], rgba(128, 128, 0));
    EXPECT_PRED2(near, colours[4], green);
    EXPECT_EQ(colours[5], black);
}

TEST_F(EmitterDrawTest, MoreParticlesThanTheArraysFirstHoldAreAllDrawn) {
    const std::string texture = quadrants();
    Emitter* emitter = add(resting(texture, 0), 100.0f, 100.0f);
    for (int i = 0; i < 16384; ++i) emitter->emit();
    emitter->setPosition(600.0f, 400.0f);
    for (int i = 0; i < 50; ++i) emitter->emit();
    gltest::reset();
    renderFrame();
    EXPECT_EQ(emitter->drawnCount, 16434);
    ASSERT_EQ(gltest::draws().size(), 1u);
    EXPECT_EQ(gltest::draws()[0].count, 6 * 16434);
    // The last ones, beyond the first capacity, with their texture upright.
    expectPixels({{580, 396, red},
                  {620, 396, green},
                  {580, 404, blue},
                  {620, 404, whiteColor},
                  {80, 96, red},
                  {120, 104, whiteColor}});
}

TEST_F(EmitterDrawTest, BurstEndsInTheFirstUpdateAfterItsTimeAndItsLastDrawnParticle) {
    const std::string texture = white();
    struct Case {
        const char* name;
        float systemLifeTime, particleLife;
        bool texture;
        int endFrame;
    };
    const Case cases[] = {
        {"particles outlive their time", 1.0f, 0.5f, true, 5},
        {"time outlasts the particles", 2.0f, 0.5f, true, 8},
        {"particles past their time", 0.5f, 1.0f, true, 7},
        {"a texture that never draws", 1.0f, 5.0f, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char text[512];
        std::snprintf(
            text, sizeof text,
            "<Emitter systemType=\"2\" emission=\"3\" systemLifeTime=\"%g\" "
            "particleLifeTimeMin=\"%g\" particleLifeTimeMax=\"%g\" velocityMin=\"0\" "
            "velocityMax=\"0\" gravityMin=\"0\" gravityMax=\"0\" radialAccelerationMin=\"0\" "
            "radialAccelerationMax=\"0\" file=\"%s\"/>",
            c.systemLifeTime, c.particleLife, c.particleLife,
            c.texture ? texture.c_str() : "zel-no-such-picture.png");
        zel::particles::EmitterFireAndForget* burst =
            zel::particles::spawnBurst(&stage, 300.0f, 200.0f, definitionFile(text));
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->x, 300.0f);
        EXPECT_EQ(stage.children.back(), burst);
        int endFrame = 0;
        for (int i = 1; i <= 20 && endFrame == 0; ++i) {
            frame(0.25f);
            if (stage.children.empty()) {
                endFrame = i;
                break;
            }
            clearTo(0.0f);
            renderFrame();
            if (i == 1 && c.texture) expectPixels({{300, 200, whiteColor}, {330, 200, black}});
            zel::DisplayObject::deleteRemoved();
        }
        EXPECT_EQ(endFrame, c.endFrame);
        zel::DisplayObject::deleteRemoved();
    }
}

TEST_F(EmitterDrawTest, BurstWithoutAParentIsRefused) {
    int failures = 0;
    zel::setAssertHandler([&failures](const zel::AssertFailure&) { ++failures; });
    EXPECT_EQ(zel::particles::spawnBurst(nullptr, 0.0f, 0.0f, "assets/particles/brick_smoke"),
              nullptr);
    zel::setAssertHandler(nullptr);
    EXPECT_EQ(failures, 1);
}

}  // namespace
