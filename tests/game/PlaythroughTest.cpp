// Whole levels played by a simple steering rule, frame by frame with the exact step: the balls
// never leave the field through a wall, and every shipped level can be cleared.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/play/Game.h"
#include "game/play/GameEvents.h"
#include "tests/game/GameTestSupport.h"

namespace bricks {

namespace {

class PlaythroughTest : public gametest::ModelTest {};

// Keeps the paddle under the lowest falling ball, meeting it a little off the middle so that
// it leaves at an angle; the side changes every few seconds so the ball visits the whole field.
void steerUnderTheBall(Game& game, int frame) {
    const BallModel* lowest = nullptr;
    for (const BallModel* ball : game.balls) {
        if (ball->vy > 0.0f && ball->y < 21.0f && (!lowest || ball->y > lowest->y)) lowest = ball;
    }
    if (!lowest) return;
    const float side = (frame / 400) % 2 == 0 ? 1.0f : -1.0f;
    const float offset = side * (0.6f + 0.1f * static_cast<float>((frame / 90) % 10));
    const float target = lowest->x - game.paddle.width * 0.5f - offset;
    const float move = game.paddle.speed * gametest::Step;
    const bool left = game.paddle.x > target + move * 0.5f;
    const bool right = game.paddle.x < target - move * 0.5f;
    game.paddle.steer(left, right, gametest::Step);
}

}  // namespace

TEST_F(PlaythroughTest, ShippedLevelsStayInsideTheWallsAndCanBeCleared) {
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        Game game;
        gametest::EventRecord ends;
        game.addEventListener(GameWon, &ends);
        game.addEventListener(GameOver, &ends);
        game.startLevel(level);
        const size_t bricks = game.bricks.size();
        int frame = 0;
        const int maxFrames = 64 * 60 * 20;  // twenty minutes of play
        for (; frame < maxFrames && game.playing(); ++frame) {
            steerUnderTheBall(game, frame);
            tick();
            game.update();
            zel::DisplayObject::deleteRemoved();
            for (const BallModel* ball : game.balls) {
                ASSERT_TRUE(ball->x >= 0.0f && ball->x <= 30.0f && ball->y >= 0.0f)
                    << "ball at (" << ball->x << ", " << ball->y << ") in frame " << frame;
            }
        }
        size_t left = 0;
        for (const BrickModel* b : game.bricks) left += b->hits() > 0 ? 1 : 0;
        EXPECT_EQ(ends.count(GameWon), 1) << left << " of " << bricks << " bricks left after "
                                          << frame << " frames, lives " << game.lives();
        EXPECT_EQ(ends.count(GameOver), 0);
        std::printf("level %d: %zu bricks cleared in %d frames (%.0f s), %d lives left\n", level,
                    bricks, frame, frame / 64.0, game.lives());
        game.removeEventListener(GameWon, &ends);
        game.removeEventListener(GameOver, &ends);
        game.removeChild(game.board);
        zel::DisplayObject::deleteRemoved();
    }
}

}  // namespace bricks
