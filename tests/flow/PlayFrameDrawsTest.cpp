// What a play frame of level 0 costs in draws, counted at the GL entry points: the small pictures
// of the board (bricks, powerups, lives, paddle, ball) come from one atlas page and share a draw,
// so the whole frame is a handful of draws however many bricks the level has.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "game/flow/Flow.h"
#include "game/flow/Menu.h"
#include "game/play/Game.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/display/Bitmap.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"

namespace bricks {

namespace {

using flowtest::Step;

// The pictures of the bitmaps under obj that are in the display tree, by texture name.
void texturesOfBitmaps(zel::DisplayObject* obj, std::set<uint32_t>& textures, int& bitmaps) {
    if (!obj->visible) return;
    if (auto* bitmap = dynamic_cast<zel::Bitmap*>(obj)) {
        textures.insert(bitmap->image->texture);
        ++bitmaps;
    }
    for (zel::DisplayObject* child : obj->children) texturesOfBitmaps(child, textures, bitmaps);
}

class PlayFrameDrawsTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        zel::Renderer::instance().initialize();
        zel::DisplayObject::deleteRemoved();
        flow = new Flow();
        stage.addChild(flow);
    }
    void TearDown() override {
        stage.removeChild(flow);
        zel::DisplayObject::deleteRemoved();
        GlTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(zel::ResourceManager::instance().waitUntilLoaded(10000));
            zel::ResourceManager::instance().update();
            driver.frame(stage, Step);
            render();
        }
    }
    void render() {
        stage.render(zel::Color{});
        zel::Renderer::instance().batch.flush();
    }

    zel::DisplayObject stage;
    Flow* flow = nullptr;
    testsupport::FrameDriver driver;
    flowtest::MusicRecord music;
};

TEST_F(PlayFrameDrawsTest, APlayFrameOfLevelZeroIsAHandfulOfDraws) {
    frames(30);
    zel::DisplayObject* start = flow->menu->button(Menu::StartButton);
    ASSERT_NE(start, nullptr);
    zel::events::TouchEvent tap(zel::events::TouchTap);
    tap.target = start;
    start->dispatchEvent(tap);
    frames(240);
    ASSERT_EQ(flow->state(), Flow::State::Playing);

    std::set<uint32_t> textures;
    int bitmaps = 0;
    texturesOfBitmaps(flow->game->board, textures, bitmaps);
    EXPECT_GT(bitmaps, 20) << "level 0's bricks, the paddle and the ball";
    EXPECT_EQ(textures.size(), 1u) << "every picture of the board in one atlas page";

    gltest::reset();
    render();
    const int draws = gltest::count("glDrawArrays") + gltest::count("glDrawElements");
    std::printf("a play frame of level 0: %d draws for %d bitmaps of the board\n", draws, bitmaps);
    // The backdrop's band (2) and layer (1), the three frame pieces, a picture of the game
    // screen, the two HUD texts with their shadows (4), the board (1), the ball's trail (1):
    // 13. Without the atlas the board alone is a draw for each change of picture: 31 in all.
    EXPECT_LE(draws, 14) << gltest::summary();
}

}  // namespace

}  // namespace bricks
