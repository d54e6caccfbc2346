// The game's four screens (menu, play, win, game over) drawn with the backdrop's cached layer and
// with the backdrop drawn straight into the window, as before the layer, in the same frame: the
// bricks, text and sprites are the same pixels, and the backdrop within 3/255 a channel (the
// cached layer's bands are up to RowsPerFrame frames behind, and the aura moves at most 1/255 a
// frame). With ZEL_LOOK_DIR set, each pair is also written there as PNG files to look at.

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/flow/BackdropLayer.h"
#include "game/flow/Flow.h"
#include "game/flow/Menu.h"
#include "game/play/Game.h"
#include "platform/HeadlessContext.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/Touch.h"
#include "zel/render/Renderer.h"
#include "zel/resources/ResourceManager.h"

namespace bricks {

namespace {

using flowtest::Step;

constexpr int Tolerance = 3;  // of 255, per channel

class LookTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        zel::Renderer::instance().initialize();
        zel::DisplayObject::deleteRemoved();
        flow = new Flow();
        stage.addChild(flow);
        layer = dynamic_cast<BackdropLayer*>(flow->children[0]);
        ASSERT_NE(layer, nullptr);
    }
    void TearDown() override {
        stage.removeChild(flow);
        zel::DisplayObject::deleteRemoved();
        GlTest::TearDown();
    }
    // Frames of the game with its pictures loading as the application's step makes them ready.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(zel::ResourceManager::instance().waitUntilLoaded(10000));
            zel::ResourceManager::instance().update();
            driver.frame(stage, Step);
            render();
        }
    }
    void render() {
        glClear(GL_COLOR_BUFFER_BIT);
        stage.render(zel::Color{});
        zel::Renderer::instance().batch.flush();
    }
    // The frame just drawn with the cached layer against the same frame drawn directly.
    void compare(const char* screen) {
        SCOPED_TRACE(screen);
        const std::vector<uint8_t> cached = testsupport::glContext().readPixels();
        layer->cached = false;
        render();
        const std::vector<uint8_t> direct = testsupport::glContext().readPixels();
        layer->cached = true;
        ASSERT_EQ(cached.size(), direct.size());
        int largest = 0;
        size_t beyond = 0, differing = 0;
        for (size_t i = 0; i < cached.size(); i += 4) {
            int worst = 0;
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(cached[i + c] - direct[i + c]));
            largest = std::max(largest, worst);
            differing += worst > 0 ? 1 : 0;
            beyond += worst > Tolerance ? 1 : 0;
        }
        std::printf("%s: %zu of %zu pixels differ, by at most %d of 255\n", screen, differing,
                    cached.size() / 4, largest);
        EXPECT_EQ(beyond, 0u) << "pixels more than " << Tolerance << "/255 apart";
        if (const char* dir = std::getenv("ZEL_LOOK_DIR")) {
            const std::string base = std::string(dir) + "/" + screen;
            EXPECT_TRUE(
                zel::platform::writeRgbaPng(base + "-cached.png", cached.data(), 1024, 768));
            EXPECT_TRUE(
                zel::platform::writeRgbaPng(base + "-direct.png", direct.data(), 1024, 768));
        }
    }
    void tapStart() {
        zel::DisplayObject* button = flow->menu->button(Menu::StartButton);
        ASSERT_NE(button, nullptr);
        testsupport::tap(button);
    }

    zel::DisplayObject stage;
    Flow* flow = nullptr;
    BackdropLayer* layer = nullptr;
    testsupport::FrameDriver driver;
    flowtest::MusicRecord music;
};

TEST_F(LookTest, TheFourScreensLookAsWithTheBackdropDrawnDirectly) {
    frames(90);
    compare("menu");

    tapStart();
    frames(240);
    ASSERT_EQ(flow->state(), Flow::State::Playing);
    compare("play");

    for (BrickModel* brick : flow->game->bricks) brick->setHits(0);
    frames(60);
    ASSERT_EQ(flow->state(), Flow::State::Won);
    compare("win");

    frames(7 * 64 + 60);  // the next level starts; then lose it
    ASSERT_EQ(flow->state(), Flow::State::Playing);
    Game& game = *flow->game;
    game.setLives(1);
    for (BallModel* ball : game.balls) game.board->removeChild(ball);
    game.balls.clear();
    frames(90);
    ASSERT_EQ(flow->state(), Flow::State::Lost);
    compare("gameover");
}

}  // namespace

}  // namespace bricks
