// The paddle's moves under the arrow keys, its clamps at the walls, and its zero-height bounds.

#include <gtest/gtest.h>

#include "game/paddle/PaddleModel.h"
#include "tests/game/GameTestSupport.h"

namespace bricks {

TEST(PaddleModel, SteeringAndClamps) {
    const float move = 12.5f * gametest::Step;  // 0.1953125, exact
    struct Case {
        const char* name;
        float startX;
        bool left, right;
        float expectedX;
    };
    // The rows with both keys held fix the order inside steer: left moves and clamps first, then
    // right. From 0.1 the left move stops at 0 and the right one ends at 0.1953125; a single clamp
    // after both moves would give 0.1.
    const Case cases[] = {
        {"no key", 13.0f, false, false, 13.0f},
        {"left", 13.0f, true, false, 13.0f - move},
        {"right", 13.0f, false, true, 13.0f + move},
        {"left stops at 0", 0.1f, true, false, 0.0f},
        {"right stops at 26", 25.9f, false, true, 26.0f},
        {"both held: back where it started", 13.0f, true, true, 13.0f},
        {"both held at the left wall: the clamp cut the left move", 0.1f, true, true, move},
        {"both held at the right wall", 26.0f, true, true, 26.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaddleModel paddle;
        paddle.x = c.startX;
        paddle.steer(c.left, c.right, gametest::Step);
        EXPECT_FLOAT_EQ(paddle.x, c.expectedX);
    }
}

TEST(PaddleModel, BoundsFollowTheLeftEndAndResetReturnsToTheMiddle) {
    PaddleModel paddle;
    EXPECT_EQ(paddle.getBounds(), (zel::Rect{13.0f, 21.0f, 4.0f, 0.0f}));
    // Each step covers 12.5 * 0.05 = 0.625, so the 13 units to the limit take 21 steps and the
    // rest push against the clamp. At x 26 the right end is at 30.
    for (int i = 0; i < 200; ++i) paddle.steer(false, true, 0.05f);
    EXPECT_EQ(paddle.getBounds(), (zel::Rect{26.0f, 21.0f, 4.0f, 0.0f}));
    // Changed so that the reset has to restore the width as well as x.
    paddle.width = 6.0f;
    paddle.reset();
    EXPECT_EQ(paddle.getBounds(), (zel::Rect{13.0f, 21.0f, 4.0f, 0.0f}));
    EXPECT_EQ(paddle.speed, 12.5f);
}

}  // namespace bricks
