// The ball's frame: orbit and launch, the pull toward the paddle and the braking, the bounces
// off walls and bricks, the steering off the paddle. Every case runs with the exact frame step.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/ball/BallModel.h"
#include "game/board/BrickModel.h"
#include "game/board/Walls.h"
#include "game/paddle/PaddleModel.h"
#include "game/play/SoundEffects.h"
#include "tests/game/GameTestSupport.h"

namespace bricks {

using gametest::Step;

namespace {

class BallModelTest : public gametest::ModelTest {
  protected:
    Walls walls;  // the field's walls, as the game lists them
};

float degreesOf(float vx, float vy) { return std::atan2(vx, -vy) * 180.0f / 3.14159265f; }

}  // namespace

// Walls and bricks, no paddle (so no pull): where the ball ends, how it bounces, what it hits.
TEST_F(BallModelTest, BouncesOffWallsAndBricks) {
    struct Brick {
        int column, row, hits;
    };
    struct Case {
        const char* name;
        zel::Vec2 position, velocity;
        std::vector<Brick> bricks;
        bool walls;
        zel::Vec2 expectedPosition, expectedVelocity;
        int sounds;
        std::vector<int> hitsLeft;
    };
    const Case cases[] = {
        {"no colliders: moves by v * dt",
         {10, 10},
         {6.4f, -3.2f},
         {},
         false,
         {10.1f, 9.95f},
         {6.4f, -3.2f},
         0,
         {}},
        {"a brick's corner reverses only vy",
         {1.75f, 1.75f},
         {16, 16},
         {{1, 2, 1}},
         false,
         {1.75f, 1.75f},
         {16, -16},
         1,
         {0}},
        {"one step across two bricks hits both",
         {1.5f, 2.5f},
         {320, 0},
         {{1, 2, 1}, {2, 2, 1}},
         false,
         {1.5f, 2.5f},
         {-320, 0},
         2,
         {0, 0}},
        {"along a brick's top edge: no contact on it",
         {2.5f, 2},
         {64, 0},
         {{1, 2, 1}},
         false,
         {3.5f, 2},
         {64, 0},
         0,
         {1}},
        {"along the top edge's line into the brick: its corner",
         {1, 2},
         {128, 0},
         {{1, 2, 1}},
         false,
         {1, 2},
         {128, -0.0f},
         1,
         {0}},
        {"a destroyed brick is not hit",
         {3, 1},
         {0, 96},
         {{1, 2, 0}},
         false,
         {3, 2.5f},
         {0, 96},
         0,
         {0}},
        {"the left wall reverses vx", {0.5f, 10}, {-64, 0}, {}, true, {0.5f, 10}, {64, 0}, 1, {}},
        {"the right wall reverses vx",
         {29.5f, 10},
         {64, 32},
         {},
         true,
         {29.5f, 10},
         {-64, 32},
         1,
         {}},
        // Rising balls below speed 10, so that no braking changes the velocity first.
        {"the top wall reverses vy",
         {10, 0.0625f},
         {6, -8},
         {},
         true,
         {10, 0.0625f},
         {6, 8},
         1,
         {}},
        {"the field's top-left corner: both walls, only vy reverses",
         {0.0625f, 0.0625f},
         {-6, -6},
         {},
         true,
         {0.0625f, 0.0625f},
         {-6, 6},
         2,
         {}},
        {"no bottom wall", {15, 29.5f}, {0, 64}, {}, true, {15, 30.5f}, {0, 64}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::SoundRecord sounds;
        std::vector<std::unique_ptr<BrickModel>> bricks;
        std::vector<Collider*> colliders;
        if (c.walls) {
            colliders = {&walls.left, &walls.right, &walls.top};
        }
        for (const Brick& b : c.bricks) {
            bricks.push_back(std::make_unique<BrickModel>(b.column, b.row, 1, 0));
            bricks.back()->setHits(b.hits);
            colliders.push_back(bricks.back().get());
        }
        BallModel ball(true);
        ball.x = c.position.x;
        ball.y = c.position.y;
        ball.vx = c.velocity.x;
        ball.vy = c.velocity.y;
        ball.setColliders(colliders);
        ball.onUpdate();

        EXPECT_FLOAT_EQ(ball.x, c.expectedPosition.x);
        EXPECT_FLOAT_EQ(ball.y, c.expectedPosition.y);
        EXPECT_FLOAT_EQ(ball.vx, c.expectedVelocity.x);
        EXPECT_FLOAT_EQ(ball.vy, c.expectedVelocity.y);
        EXPECT_EQ(sounds.played.size(), static_cast<size_t>(c.sounds));
        for (const std::string& path : sounds.played) EXPECT_EQ(path, SoundEffects::Blip);
        for (size_t i = 0; i < c.hitsLeft.size(); ++i) EXPECT_EQ(bricks[i]->hits(), c.hitsLeft[i]);
    }
}

// In play with no colliders: the pull of 20 toward the paddle's middle while falling, the
// braking of 30 while rising faster than 10. Values are exact with the power-of-two step.
TEST_F(BallModelTest, PullAndBraking) {
    const float pull = 20.0f * Step;   // 0.3125
    const float brake = 30.0f * Step;  // 0.46875
    struct Case {
        const char* name;
        zel::Vec2 position, velocity, expected;
    };
    const Case cases[] = {
        {"falling above the paddle's middle: pulled down", {15, 10}, {0, 5}, {0, 5 + pull}},
        {"falling fast: pulled, never braked", {15, 10}, {0, 30}, {0, 30 + pull}},
        {"falling beside the paddle: pulled toward its middle", {5, 21}, {0, 1}, {pull, 1}},
        // Below the paddle's line the ball was missed: it falls away, whichever way it moves.
        {"falling below the paddle line: pulled down", {15, 23}, {0, 1}, {0, 1 + pull}},
        {"rising below the paddle line: pulled down", {15, 23}, {0, -1}, {0, -1 + pull}},
        {"beside the paddle below its line: pulled down", {5, 21.5f}, {2, 1}, {2, 1 + pull}},
        {"rising at speed 10: not braked", {15, 10}, {0, -10}, {0, -10}},
        {"rising at speed 20: braked", {15, 10}, {0, -20}, {0, -20 + brake}},
        {"rising diagonally: braked against the velocity",
         {15, 10},
         {12, -16},
         {12 - 0.6f * brake, -16 + 0.8f * brake}},
        {"level flight: neither", {15, 10}, {40, 0}, {40, 0}},
    };
    PaddleModel paddle;  // the middle of its top edge is (15, 21)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallModel ball(true);
        ball.setPaddle(&paddle);
        ball.x = c.position.x;
        ball.y = c.position.y;
        ball.vx = c.velocity.x;
        ball.vy = c.velocity.y;
        ball.onUpdate();
        EXPECT_FLOAT_EQ(ball.vx, c.expected.x);
        EXPECT_FLOAT_EQ(ball.vy, c.expected.y);
        EXPECT_FLOAT_EQ(ball.x, c.position.x + c.expected.x * Step);
        EXPECT_FLOAT_EQ(ball.y, c.position.y + c.expected.y * Step);
    }
}

// The turn a contact gives: 0 in the middle, 45 degrees at the ends, speed 25 always.
TEST(PaddleSteering, AnglesAlongThePaddle) {
    const zel::Rect paddle{13.0f, 21.0f, 4.0f, 0.0f};
    struct Case {
        const char* name;
        float contactX;
        zel::Vec2 velocity;
        float degrees;  // direction after the bounce, 0 straight up, positive to the right
    };
    const Case cases[] = {
        {"middle, straight fall", 15.0f, {0, 10}, 0.0f},
        {"right end, straight fall", 17.0f, {0, 10}, 45.0f},
        {"left end, straight fall", 13.0f, {0, 10}, -45.0f},
        {"halfway to the right end", 16.0f, {0, 10}, 22.5f},
        {"middle, slanted fall keeps its slant", 15.0f, {3, 4}, 36.869898f},
        // Turned beyond 80 degrees from the vertical: held at 80, still upwards.
        {"right end, slanted fall: held at 80 degrees", 17.0f, {3, 4}, 80.0f},
        {"shallow fall 1.5 right of the middle: held at 80 degrees", 16.5f, {15, 8}, 80.0f},
        {"shallow fall from the right onto the left end: held at 80", 13.0f, {-15, 8}, -80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zel::Vec2 v = steerOffPaddle(c.velocity, {c.contactX, 21.0f}, paddle);
        EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 25.0f, 1e-4f);
        // The bounce negates vy afterwards.
        EXPECT_NEAR(degreesOf(v.x, -v.y), c.degrees, 1e-3f);
    }
}

// Every incoming direction of a falling ball, at every contact point along the paddle, leaves
// upwards, at most 80 degrees from the vertical, at speed 25.
TEST(PaddleSteering, EveryContactLeavesUpwards) {
    const zel::Rect paddle{13.0f, 21.0f, 4.0f, 0.0f};
    float widest = 0.0f;
    for (int incoming = -89; incoming <= 89; ++incoming) {  // degrees from straight down
        const float a = static_cast<float>(incoming) * 3.14159265f / 180.0f;
        const zel::Vec2 velocity{10.0f * std::sin(a), 10.0f * std::cos(a)};
        for (int step = 0; step <= 40; ++step) {
            const float contactX = paddle.x + paddle.width * static_cast<float>(step) / 40.0f;
            const zel::Vec2 v = steerOffPaddle(velocity, {contactX, 21.0f}, paddle);
            const float outgoing = degreesOf(v.x, -v.y);  // after the bounce negates vy
            ASSERT_GT(v.y, 0.0f) << incoming << " degrees at x " << contactX;
            ASSERT_LE(std::fabs(outgoing), 80.0f + 1e-3f) << incoming << " at " << contactX;
            ASSERT_NEAR(std::hypot(v.x, v.y), 25.0f, 1e-3f);
            widest = std::max(widest, std::fabs(outgoing));
        }
    }
    EXPECT_GT(widest, 79.9f) << "the limit is reached, not only stayed under";
}

// A slow ball that just missed the paddle stays below its line and goes to the loss line within
// a bounded time (once it hung there for ever: pulled up under the paddle, turned down by its
// underside, pulled up again).
TEST_F(BallModelTest, AMissedBallIsLostSoon) {
    struct Case {
        const char* name;
        zel::Vec2 position, velocity;
        float paddleBefore, paddleAfter;  // the paddle's left end, then moved under the ball
    };
    const Case cases[] = {
        {"falling at 6 just left of the paddle, then the paddle under it",
         {15.5f, 20.9f},
         {0, 6},
         15.6f,
         13.5f},
        {"creeping down under the paddle", {15.0f, 21.01f}, {0, 0.01f}, 13.0f, 13.0f},
        {"rising under the paddle", {15.0f, 21.5f}, {1, -6}, 13.0f, 13.0f},
        {"drifting sideways below the line", {2.0f, 21.2f}, {9, 0.1f}, 20.0f, 26.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::SoundRecord sounds;
        PaddleModel paddle;
        paddle.x = c.paddleBefore;
        BallModel ball(true);
        ball.setPaddle(&paddle);
        ball.setColliders({&walls.left, &walls.right, &walls.top, &paddle});
        ball.x = c.position.x;
        ball.y = c.position.y;
        ball.vx = c.velocity.x;
        ball.vy = c.velocity.y;
        int frames = 0;
        for (; frames < 2 * 64 && ball.y <= 25.0f; ++frames) {
            ball.onUpdate();
            if (frames == 8) paddle.x = c.paddleAfter;
        }
        EXPECT_GT(ball.y, 25.0f) << "still in the field after " << frames << " frames";
    }
}

// A straight fall onto the middle leaves straight up at 25 and slows to 10 while rising; onto
// the right end it leaves at 45 degrees up and right. Rising through the line is not steered.
TEST_F(BallModelTest, PaddleContacts) {
    struct Case {
        const char* name;
        float step;
        zel::Vec2 position, velocity;
        float expectedDegrees, expectedSpeed;
    };
    const Case cases[] = {
        {"straight fall onto the middle", Step, {15, 20.9f}, {0, 10}, 0.0f, 25.0f},
        // A short step so the pull toward the middle hardly slants the fall.
        {"straight fall onto the right end", 1.0f / 1024.0f, {17, 20.995f}, {0, 10}, 45.0f, 25.0f},
        {"straight fall onto the left end", 1.0f / 1024.0f, {13, 20.995f}, {0, 10}, -45.0f, 25.0f},
        // Below the line the ball is pulled down first (vy -8 + 20/64), then the step still
        // reaches the line.
        {"rising through the line: bounced back, not steered",
         Step,
         {14, 21.05f},
         {6, -8},
         180.0f - 37.970f,
         9.7518f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zel::FrameStepper::setStep(c.step);
        gametest::SoundRecord sounds;
        PaddleModel paddle;
        BallModel ball(true);
        ball.setPaddle(&paddle);
        ball.setColliders({&paddle});
        ball.x = c.position.x;
        ball.y = c.position.y;
        ball.vx = c.velocity.x;
        ball.vy = c.velocity.y;
        ball.onUpdate();
        EXPECT_EQ(sounds.played.size(), 1u);
        EXPECT_EQ(ball.x, c.position.x) << "a step with a contact does not move the ball";
        EXPECT_EQ(ball.y, c.position.y);
        EXPECT_NEAR(ball.speed(), c.expectedSpeed, 1e-4f);
        EXPECT_NEAR(degreesOf(ball.vx, ball.vy), c.expectedDegrees, 0.25f);
    }

    // After the middle contact the ball brakes back to 10 on its way up and then keeps that.
    zel::FrameStepper::setStep(Step);
    PaddleModel paddle;
    BallModel ball(true);
    ball.setPaddle(&paddle);
    ball.setColliders({&paddle});
    ball.x = 15.0f;
    ball.y = 20.9f;
    ball.vy = 10.0f;
    ball.onUpdate();
    ASSERT_FLOAT_EQ(ball.vy, -25.0f);
    float previous = ball.speed();
    for (int frame = 0; frame < 48; ++frame) {  // 0.75 s: 15 units/s of braking needs 0.5 s
        ball.onUpdate();
        EXPECT_LE(ball.speed(), previous);
        previous = ball.speed();
    }
    EXPECT_EQ(ball.vx, 0.0f);
    EXPECT_LE(ball.speed(), 10.0f);
    EXPECT_GT(ball.speed(), 10.0f - 30.0f * Step);
    const float settled = ball.speed();
    ball.onUpdate();
    EXPECT_EQ(ball.speed(), settled);
}

// The orbit around (15, 15) and the launch once 2.5 s have passed and the tangent is steeper
// than 45 degrees; a shallow tangent still moves the ball by this frame's step.
TEST_F(BallModelTest, OrbitAndLaunch) {
    const float turn = 2.0f * 3.14159265f / 10.0f;  // game time of one full circle
    struct Case {
        const char* name;
        float gameTime;
        bool launched;
        zel::Vec2 velocity;  // approximate
        float tolerance;
    };
    const Case cases[] = {
        {"before 2.5 s: circling, no velocity", 2.4f, false, {0, 0}, 0.0f},
        {"after 2.5 s, heading straight down: launches", 4 * turn, true, {0, 10}, 0.1f},
        // Rising at a hair above speed 10 after the normalisation may be braked a little.
        {"after 2.5 s, heading straight up: launches", 4.5f * turn, true, {0, -10}, 0.5f},
        {"after 2.5 s, heading left: keeps circling", 4.25f * turn, false, {-10, 0}, 0.1f},
        {"tangent at 40 degrees: launches", 4 * turn + 0.07f, true, {-6.48f, 7.62f}, 0.05f},
        {"tangent at 46 degrees: keeps circling", 4 * turn + 0.08f, false, {-7.21f, 6.93f}, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zel::FrameStepper::setGameTime(0.0f);
        BallModel ball(false);
        zel::FrameStepper::setGameTime(c.gameTime);
        ball.onUpdate();
        EXPECT_EQ(ball.isInPlay(), c.launched);
        EXPECT_NEAR(ball.vx, c.velocity.x, c.tolerance);
        EXPECT_NEAR(ball.vy, c.velocity.y, c.tolerance);
        const float angle = 10.0f * c.gameTime;
        EXPECT_FLOAT_EQ(ball.x, std::cos(angle) + 15.0f + ball.vx * Step);
        EXPECT_FLOAT_EQ(ball.y, std::sin(angle) + 15.0f + ball.vy * Step);
        if (!c.launched) {  // the next frame puts it back on the circle
            zel::FrameStepper::setGameTime(zel::FrameTime::current().gameTime + Step);
            ball.onUpdate();
            const float next = 10.0f * zel::FrameTime::current().gameTime;
            EXPECT_NEAR(
                std::hypot(ball.x - std::cos(next) - 15.0f, ball.y - std::sin(next) - 15.0f),
                std::hypot(ball.vx, ball.vy) * Step, 1e-4f);
        }
    }
}

// Balls created at different times circle at the same phase.
TEST_F(BallModelTest, OrbitPhaseComesFromTheGameTime) {
    BallModel first(false);
    zel::FrameStepper::setGameTime(1.3f);
    BallModel second(false);
    zel::FrameStepper::setGameTime(1.7f);
    first.onUpdate();
    second.onUpdate();
    EXPECT_EQ(first.x, second.x);
    EXPECT_EQ(first.y, second.y);
    EXPECT_FLOAT_EQ(first.x, std::cos(17.0f) + 15.0f);
}

}  // namespace bricks
