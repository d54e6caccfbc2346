// A shipped level played to its end with every view in place and the paddle steered by arrow-key
// window messages: at every frame each living brick, ball and falling powerup has exactly one
// view and nothing else does; the level is won and its drawing never stops.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/ball/BallView.h"
#include "game/board/BrickView.h"
#include "game/play/GameEvents.h"
#include "game/powerups/PowerupModel.h"
#include "game/powerups/PowerupView.h"
#include "tests/game/PlayTestSupport.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace bricks {

namespace wm = zel::events::wm;
using gametest::PlayTest;
using gametest::sendKey;

namespace {

template <typename T>
int countOf(const zel::DisplayObject* parent) {
    int n = 0;
    for (const zel::DisplayObject* child : parent->children)
        n += dynamic_cast<const T*>(child) != nullptr;
    return n;
}

// Holds the arrow keys the way a player would to keep the paddle under the lowest falling ball,
// meeting it a little off the middle so it leaves at an angle; the side changes every few
// seconds so the ball visits the whole field. Sends a message only when a key changes.
struct KeyboardPlayer {
    bool left = false, right = false;
    void press(bool& held, bool want, uint32_t key) {
        if (held == want) return;
        sendKey(want ? wm::WM_KEYDOWN : wm::WM_KEYUP, key);
        held = want;
    }
    void steer(const Game& game, int frame) {
        const BallModel* lowest = nullptr;
        for (const BallModel* ball : game.balls) {
            if (ball->vy > 0.0f && ball->y < 21.0f && (!lowest || ball->y > lowest->y))
                lowest = ball;
        }
        bool wantLeft = false, wantRight = false;
        if (lowest) {
            const float side = (frame / 400) % 2 == 0 ? 1.0f : -1.0f;
            const float offset = side * (0.6f + 0.1f * static_cast<float>((frame / 90) % 10));
            const float target = lowest->x - game.paddle.width * 0.5f - offset;
            const float move = game.paddle.speed * gametest::Step;
            wantLeft = game.paddle.x > target + move * 0.5f;
            wantRight = game.paddle.x < target - move * 0.5f;
        }
        press(left, wantLeft, wm::VK_LEFT);
        press(right, wantRight, wm::VK_RIGHT);
    }
};

}  // namespace

TEST_F(PlayTest, AShippedLevelPlayedByKeyboardKeepsOneViewPerObjectAndIsWon) {
    play();
    gametest::EventRecord ends;
    game->addEventListener(GameWon, &ends);
    game->addEventListener(GameOver, &ends);
    game->startLevel(0);
    ASSERT_FALSE(game->bricks.empty());

    KeyboardPlayer player;
    int frame = 0, bursts = 0, caught = 0;
    // A brick's view sees its model's last hit point in its next update, one frame after the
    // ball took it: the views of a frame are those of the bricks alive before it.
    int livingBefore = static_cast<int>(game->bricks.size());
    const int maxFrames = 64 * 60 * 20;
    for (; frame < maxFrames && game->playing(); ++frame) {
        player.steer(*game, frame);
        this->frame();
        if (frame % 240 == 0) draw();

        ASSERT_EQ(countOf<BrickView>(game->board), livingBefore) << "frame " << frame;
        livingBefore = 0;
        for (const BrickModel* brick : game->bricks) livingBefore += brick->hits() > 0;
        for (const BallModel* ball : game->balls) ASSERT_EQ(countOf<BallView>(ball), 1);
        for (const zel::DisplayObject* child : game->board->children) {
            if (dynamic_cast<const PowerupModel*>(child)) {
                ASSERT_EQ(countOf<PowerupView>(child), 1);
            }
        }
        bursts = std::max(bursts, countOf<zel::particles::EmitterFireAndForget>(game->board));
        caught = static_cast<int>(game->score() / Game::BonusPoints);
    }
    player.steer(*game, 0);
    EXPECT_EQ(ends.count(GameWon), 1) << "after " << frame << " frames";
    EXPECT_EQ(ends.count(GameOver), 0);
    this->frame();
    EXPECT_EQ(countOf<BrickView>(game->board), 0);
    EXPECT_GT(bursts, 0);
    std::printf("level 0 with its views: won in %d frames, %d bonus caught\n", frame, caught);
    game->removeEventListener(GameWon, &ends);
    game->removeEventListener(GameOver, &ends);
}

}  // namespace bricks
