// The backdrop drawn on a real GL context: the picture repeats 16 times each way over the stage,
// and the aura's shader compiles, glows faintly over it (the picture stays plainly visible) and
// moves with the game time it is fed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "game/flow/Backdrop.h"
#include "game/flow/BackdropLayer.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/StageTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Screen.h"
#include "zel/display/Bitmap.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"

namespace bricks {

namespace {

using flowtest::Step;

class BackdropTest : public testsupport::StageTest {
  protected:
    static void ready(zel::Bitmap* bitmap) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!bitmap->image->isReady() && std::chrono::steady_clock::now() < deadline) {
            zel::ResourceManager::instance().update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(bitmap->image->isReady());
    }
    // The framebuffer as RGBA bytes, row 0 at the top.
    std::vector<uint32_t> frame() {
        glClear(GL_COLOR_BUFFER_BIT);
        renderFrame();
        std::vector<uint32_t> out(1024 * 768);
        for (int y = 0; y < 768; y += 4) {
            for (int x = 0; x < 1024; x += 4) out[y * 1024 + x] = pixel(x, y);
        }
        return out;
    }
    static int channel(uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xff); }

    testsupport::FrameDriver driver;
};

TEST_F(BackdropTest, ThePictureRepeatsSixteenTimesEachWay) {
    auto* background = new Background();
    stage.addChild(background);
    ready(background->tile);
    EXPECT_EQ(background->tile->width, 1024.0f);
    EXPECT_EQ(background->tile->height, 768.0f);
    renderFrame();

    // One tile is 64 x 48 pixels on the stage; the tile's own pattern is not flat.
    int different = 0;
    for (int y = 3; y < 48; y += 7) {
        for (int x = 5; x < 64; x += 9) {
            const uint32_t p = pixel(x, y);
            different += p != pixel(5, 3) ? 1 : 0;
            for (auto [dx, dy] :
                 {std::pair{64, 0}, {0, 48}, {64 * 15, 48 * 15}, {64 * 7, 48 * 3}}) {
                EXPECT_EQ(pixel(x + dx, y + dy), p) << x << "," << y << " +" << dx << "," << dy;
            }
        }
    }
    EXPECT_GT(different, 0);
}

TEST_F(BackdropTest, TheAuraGlowsFaintlyAndMovesWithTheGameTime) {
    auto* background = new Background();
    stage.addChild(background);
    ready(background->tile);
    const std::vector<uint32_t> plain = frame();

    auto* aura = new Aura();
    stage.addChild(aura);
    ready(aura->quad);
    EXPECT_EQ(aura->material.priority, 1);
    EXPECT_EQ(aura->material.fragmentShader.str(), "assets/shaders/aura.fsh");
    EXPECT_EQ(aura->material.vertexShader.str(), zel::DisplayObject::DefaultVertexShader);

    driver.frame(stage, Step);
    const std::vector<uint32_t> early = frame();
    driver.passTime(20.0f);
    driver.frame(stage, Step);
    const std::vector<uint32_t> later = frame();

    // Over the picture the glow changes every sampled pixel a little and none by much.
    long total = 0, samples = 0, changed = 0, largest = 0;
    for (size_t i = 0; i < plain.size(); i += 4) {
        if ((i / 1024) % 4 != 0) continue;
        int diff = 0;
        for (int c = 0; c < 3; ++c) diff += std::abs(channel(early[i], c) - channel(plain[i], c));
        total += diff;
        ++samples;
        changed += diff > 0 ? 1 : 0;
        largest = std::max<long>(largest, diff);
    }
    const double mean = static_cast<double>(total) / static_cast<double>(samples) / 3.0;
    std::printf(
        "aura over the picture: mean change %.1f of 255 per channel, largest %ld (sum of 3)\n",
        mean, largest);
    EXPECT_GT(changed, samples / 2);
    EXPECT_GT(mean, 2.0);
    EXPECT_LT(mean, 40.0);
    EXPECT_LT(largest, 3 * 110);

    int moved = 0;
    for (size_t i = 0; i < early.size(); i += 4) moved += early[i] != later[i] ? 1 : 0;
    EXPECT_GT(moved, static_cast<int>(samples / 4)) << "twenty seconds later the glow has moved";
}

// The glow runs on without a jump over long runs: across 1,000 s (where its time once wrapped
// and the colours jumped every 16.7 minutes) and across the shader's own wrap, two frames a
// twentieth of a second apart differ no more than two such frames anywhere else.
TEST_F(BackdropTest, TheAuraRunsOnWithoutAJumpOnLongRuns) {
    auto* aura = new Aura();
    stage.addChild(aura);
    ready(aura->quad);
    auto at = [&](float seconds) {
        zel::FrameStepper::setGameTime(seconds);
        driver.frame(stage, 0.0f);
        return frame();
    };
    auto largestChange = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int largest = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            for (int c = 0; c < 4; ++c) {
                largest = std::max(largest, std::abs(channel(a[i], c) - channel(b[i], c)));
            }
        }
        return largest;
    };
    const std::vector<uint32_t> before = at(500.0f);
    const int usual = largestChange(before, at(500.05f));
    for (float wrap : {1000.0f, 2000.0f, 4000.0f}) {
        SCOPED_TRACE(wrap);
        const std::vector<uint32_t> earlier = at(wrap - 0.025f);
        const int across = largestChange(earlier, at(wrap + 0.025f));
        EXPECT_LE(across, usual + 2);
    }
}

TEST_F(BackdropTest, TheAuraIsFedTheGameTimeAndTheStageSize) {
    auto* aura = new Aura();
    stage.addChild(aura);
    // Steps as the application caps them: a long frame advances the game by 0.05 s only.
    for (float step : {Step, 0.2f, Step, 0.05f}) {
        const float before = zel::FrameTime::current().gameTime;
        driver.frame(stage, step);
        const zel::UniformValue* time = aura->material.findUniform("time");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->value[0], zel::FrameTime::current().gameTime);
        EXPECT_LE(time->value[0] - before, 0.05f);
    }
    const zel::UniformValue* resolution = aura->material.findUniform("iResolution");
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(resolution->kind, zel::UniformKind::Float2);
    EXPECT_EQ(resolution->value[0], 1024.0f);
    EXPECT_EQ(resolution->value[1], 768.0f);
}

// ---- the cached layer
// ----------------------------------------------------------------------------

class BackdropLayerTest : public BackdropTest {
  protected:
    void SetUp() override {
        BackdropTest::SetUp();
        layer = new BackdropLayer();
        stage.addChild(layer);
        ready(layer->background->tile);
        ready(layer->aura->quad);
    }
    // One frame at exactly this game time: update, render, the framebuffer's every pixel.
    std::vector<uint32_t> frameAt(float time) {
        zel::FrameStepper::setGameTime(time);
        stage.update();
        renderFrame();
        const std::vector<uint8_t> rgba = testsupport::glContext().readPixels();
        std::vector<uint32_t> out(rgba.size() / 4);
        std::memcpy(out.data(), rgba.data(), rgba.size());
        return out;
    }
    // The rows (from the top) in which the two pictures differ.
    static std::vector<int> rowsDiffering(const std::vector<uint32_t>& a,
                                          const std::vector<uint32_t>& b) {
        std::vector<int> rows;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                if (a[size_t(y) * 1024 + x] != b[size_t(y) * 1024 + x]) {
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    }

    BackdropLayer* layer = nullptr;
};

// The layer shows what the picture and the aura drawn straight into the window show.
TEST_F(BackdropLayerTest, ShowsWhatThePictureAndTheAuraDrawnDirectlyShow) {
    const std::vector<uint32_t> cached = frameAt(12.5f);
    ASSERT_TRUE(layer->lastRefresh().whole);
    stage.removeChild(layer);
    zel::DisplayObject::deleteRemoved();

    auto* background = new Background();
    auto* aura = new Aura();
    stage.addChild(background);
    stage.addChild(aura);
    ready(background->tile);
    ready(aura->quad);
    const std::vector<uint32_t> direct = frameAt(12.5f);
    int largest = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            largest = std::max(largest, std::abs(channel(cached[i], c) - channel(direct[i], c)));
        }
    }
    EXPECT_LE(largest, 1) << "largest difference of a channel, of 255";
    layer = nullptr;
}

TEST_F(BackdropLayerTest, IsRedrawnInBandsAndWholeAfterAResizeOrANewContext) {
    std::vector<uint32_t> before = frameAt(1.0f);
    EXPECT_TRUE(layer->lastRefresh().whole);
    EXPECT_EQ(layer->lastRefresh().rows, 768);
    EXPECT_EQ(layer->cache().width(), 1024);
    EXPECT_EQ(layer->cache().height(), 768);

    // Twenty seconds on, the glow has moved: only the band redrawn shows it.
    float time = 21.0f;
    for (int band = 0; band < 3; ++band) {
        SCOPED_TRACE(band);
        const std::vector<uint32_t> after = frameAt(time);
        const int from = band * BackdropLayer::RowsPerFrame;
        EXPECT_FALSE(layer->lastRefresh().whole);
        EXPECT_EQ(layer->lastRefresh().from, from);
        EXPECT_EQ(layer->lastRefresh().rows, BackdropLayer::RowsPerFrame);
        const std::vector<int> rows = rowsDiffering(before, after);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.front(), from);
        EXPECT_LT(rows.back(), from + BackdropLayer::RowsPerFrame);
        before = after;
        time += 20.0f;
    }
    // Round to the top again after the last band.
    for (int band = 3; band < 768 / BackdropLayer::RowsPerFrame; ++band) frameAt(time);
    EXPECT_EQ(layer->lastRefresh().from, 768 - BackdropLayer::RowsPerFrame);
    frameAt(time);
    EXPECT_EQ(layer->lastRefresh().from, 0);

    zel::Screen::setRealSize(800, 600);
    frameAt(time);
    EXPECT_TRUE(layer->lastRefresh().whole);
    EXPECT_EQ(layer->lastRefresh().rows, 600);
    EXPECT_EQ(layer->cache().width(), 800);
    zel::Screen::setRealSize(1024, 768);
    frameAt(time);
    EXPECT_TRUE(layer->lastRefresh().whole);
    frameAt(time);
    EXPECT_FALSE(layer->lastRefresh().whole);

    zel::Renderer::contextMadeCurrent();
    zel::Renderer::instance().initialize();
    frameAt(time);
    EXPECT_TRUE(layer->lastRefresh().whole);
    EXPECT_EQ(layer->lastRefresh().rows, 768);
}

// The layer is the frame's first draw and covers the window: no colour clear goes out for it.
TEST_F(BackdropLayerTest, TheWindowNeedsNoColourClearUnderIt) {
    frameAt(1.0f);
    zel::Renderer& renderer = zel::Renderer::instance();
    for (bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "the layer shown" : "the layer transparent");
        layer->color.a = covered ? 1.0f : 0.0f;
        gltest::reset();
        renderer.beginFrame(GL_COLOR_BUFFER_BIT, 1024, 768);
        stage.render(zel::Color{});
        renderer.endFrame();
        // With the layer: only the band's own clear in its texture.
        EXPECT_EQ(gltest::count("glClear"), 1) << gltest::summary();
        EXPECT_EQ(gltest::count("glDrawArrays"), covered ? 3 : 0) << gltest::summary();
    }
    layer->color.a = 1.0f;
}

}  // namespace

}  // namespace bricks
