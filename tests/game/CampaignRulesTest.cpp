// The campaign's rules: tough and steel bricks, the lasting powerups with their durations and
// ends, the sticky paddle, the extra life's cap, the difficulty table, and that the first four
// levels still drop what they always dropped for the same random draws.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/board/BrickView.h"
#include "game/board/LevelFile.h"
#include "game/paddle/PaddleController.h"
#include "game/play/Difficulty.h"
#include "game/play/Game.h"
#include "game/play/GameEvents.h"
#include "tests/game/GameTestSupport.h"
#include "zel/core/Random.h"
#include "zel/events/EventTypes.h"
#include "zel/events/WinMessageCodes.h"

namespace bricks {

namespace {

namespace wm = zel::events::wm;

class CampaignTest : public gametest::ModelTest {
  protected:
    void TearDown() override {
        if (game.board) game.removeChild(game.board);
        ModelTest::TearDown();
    }
    void frame() {
        tick();
        game.update();
        zel::DisplayObject::deleteRemoved();
    }
    void start(const std::string& level, int32_t number = 0) {
        game.level = number;
        game.startLevel(parseLevel(level));
    }
    void catchPowerup(PowerupModel::Type type) {
        PowerupModel powerup(&game.paddle);
        powerup.type = type;
        zel::events::Event deploy(PowerupDeploy);
        deploy.target = &powerup;
        game.handleEvent(PowerupDeploy, &deploy);
    }
    // Frames until the seconds have passed (the step is exact).
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64.0f + 0.5f); ++i) frame();
    }
    // The ball falls straight onto the paddle's middle and touches it in the next step.
    BallModel* dropOntoPaddle() {
        BallModel* ball = game.balls[0];
        ball->state = BallModel::State::InPlay;
        ball->x = game.paddle.x + game.paddle.width * 0.5f;
        ball->y = 20.9f;
        ball->vx = 0.0f;
        ball->vy = 10.0f;
        return ball;
    }

    Game game;
};

const char* picture(const char* file) {
    static std::string path;
    path = std::string("assets/flash/LIBRARY/png/") + file;
    return path.c_str();
}

}  // namespace

// Each hit takes one point; the picture cracks further after each hit; a tough brick that holds
// clanks, the last hit destroys it as any brick (once); steel rings and never breaks.
TEST(BrickKinds, HitPointsPicturesAndSounds) {
    struct Hit {
        int hitsLeft;
        std::string picture;  // after the hit, while alive
        std::vector<std::string> sounds;
        int destroyed;
    };
    struct Case {
        char character;
        std::string before;
        std::vector<Hit> hits;
    };
    const std::string clank = BrickModel::ToughSound, ting = BrickModel::SteelSound;
    const Case cases[] = {
        {'t',
         picture("element_tough2_rectangle.png"),
         {{1, picture("element_tough2_cracked1.png"), {clank}, 0}, {0, "", {}, 1}}},
        {'T',
         picture("element_tough3_rectangle.png"),
         {{2, picture("element_tough3_cracked1.png"), {clank}, 0},
          {1, picture("element_tough3_cracked2.png"), {clank}, 0},
          {0, "", {}, 1},
          {0, "", {}, 1}}},  // a call after the end changes nothing
        {'#',
         picture("element_steel_rectangle.png"),
         {{1, picture("element_steel_rectangle.png"), {ting}, 0},
          {1, picture("element_steel_rectangle.png"), {ting}, 0},
          {1, picture("element_steel_rectangle.png"), {ting}, 0}}},
        {'2', picture("element_grey_rectangle.png"), {{0, "", {}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.character));
        auto bricks = parseLevel(std::string(1, c.character));
        ASSERT_EQ(bricks.size(), 1u);
        BrickModel& brick = *bricks[0];
        EXPECT_EQ(brickPicture(brick), c.before);
        gametest::EventRecord record;
        brick.addEventListener(BrickDestroyed, &record);
        for (size_t i = 0; i < c.hits.size(); ++i) {
            SCOPED_TRACE("hit " + std::to_string(i + 1));
            gametest::SoundRecord sounds;
            const zel::Rect before = brick.getBounds();
            brick.onCollision({0.0f, 0.0f});
            EXPECT_EQ(brick.hits(), c.hits[i].hitsLeft);
            EXPECT_EQ(sounds.played, c.hits[i].sounds);
            EXPECT_EQ(record.count(BrickDestroyed), c.hits[i].destroyed);
            if (brick.hits() > 0) {
                EXPECT_EQ(brickPicture(brick), c.hits[i].picture);
                EXPECT_EQ(brick.getBounds().width, before.width) << "still there to be hit";
            } else {
                EXPECT_EQ(brick.getBounds().width, 0.0f);
            }
        }
        brick.removeEventListener(BrickDestroyed, &record);
    }
}

// Steel does not count for clearing: a level of steel and one colour brick is won in the frame
// that brick goes, with the steel still standing; a level of steel alone is won at once.
TEST_F(CampaignTest, SteelDoesNotCountForClearing) {
    gametest::EventRecord ends;
    game.addEventListener(GameWon, &ends);
    start("###\n #\n  3");
    frame();
    EXPECT_FALSE(game.isCleared());
    EXPECT_EQ(ends.count(GameWon), 0);
    game.bricks.back()->onCollision({0.0f, 0.0f});
    frame();
    EXPECT_EQ(ends.count(GameWon), 1);
    for (size_t i = 0; i + 1 < game.bricks.size(); ++i) EXPECT_EQ(game.bricks[i]->hits(), 1);

    start("# #");
    frame();
    EXPECT_EQ(ends.count(GameWon), 2);
    game.removeEventListener(GameWon, &ends);
}

// A ball that hits steel while running straight up or down (or across) leaves a little off that
// axis, so it cannot bounce between steel and a wall for ever; any other path is left as it is.
TEST_F(CampaignTest, SteelTurnsABallOffAnAxisPath) {
    start("\n\n\n\n\n       #");  // steel at x 14 to 16, y 5 to 6
    struct Case {
        const char* name;
        float x, y, vx, vy;
        bool turned;
    };
    const Case cases[] = {
        {"straight up, left of the middle", 14.5f, 6.05f, 0.0f, -10.0f, true},
        {"straight up, right of the middle", 15.5f, 6.05f, 0.0f, -10.0f, true},
        {"steep but past the limit", 14.5f, 6.05f, 2.4f, -9.3f, false},
        {"straight across", 13.95f, 5.5f, 10.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallModel& ball = *game.balls[0];
        ball.state = BallModel::State::InPlay;
        ball.x = c.x;
        ball.y = c.y;
        ball.vx = c.vx;
        ball.vy = c.vy;
        game.refreshColliders();
        const float speedBefore = ball.speed();
        tick();
        ball.update();
        EXPECT_NEAR(ball.speed(), speedBefore, 1e-3f);
        const bool reversed = c.vy != 0.0f ? ball.vy * c.vy < 0.0f : ball.vx * c.vx < 0.0f;
        EXPECT_TRUE(reversed);
        if (c.turned && c.vx == 0.0f) {
            // Leans toward the middle: from the left to the right and the other way.
            EXPECT_GT(ball.vx * (15.0f - c.x), 0.0f);
        } else if (c.turned) {
            EXPECT_GT(ball.vy, 0.0f) << "tilted down toward the paddle";
        } else {
            EXPECT_EQ(ball.vx, c.vx);
        }
    }
}

// The lasting powerups: each one's effect, its time and what comes back when it runs out.
TEST_F(CampaignTest, LastingEffectsRunOutAfterTheirTime) {
    struct Case {
        PowerupModel::Type type;
        float seconds;
        float width, speed;
        bool sticky;
    };
    const Case cases[] = {
        {PowerupModel::Wider, LastingEffects::SizeSeconds, 6.0f, 1.0f, false},
        {PowerupModel::Narrower, LastingEffects::SizeSeconds, 2.5f, 1.0f, false},
        {PowerupModel::Slower, LastingEffects::SpeedSeconds, 4.0f, 0.7f, false},
        {PowerupModel::Faster, LastingEffects::SpeedSeconds, 4.0f, 1.35f, false},
        {PowerupModel::Sticky, LastingEffects::StickySeconds, 4.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        start("3");
        BallModel* ball = game.balls[0];
        ball->state =
            BallModel::State::InPlay;  // held still in the field: no life is lost meanwhile
        ball->x = 5.0f;
        ball->y = 10.0f;
        frame();
        catchPowerup(c.type);
        EXPECT_EQ(game.paddle.width, c.width);
        EXPECT_FLOAT_EQ(game.balls[0]->speedScale, c.speed);
        EXPECT_EQ(game.balls[0]->sticky, c.sticky);
        play(c.seconds - 0.25f);
        EXPECT_EQ(game.paddle.width, c.width) << "still on just before its time";
        EXPECT_GT(game.effects.slot(*LastingEffects::slotOf(c.type)).fraction(), 0.0f);
        play(0.5f);
        EXPECT_EQ(game.paddle.width, 4.0f) << "back once the time is up";
        EXPECT_FLOAT_EQ(game.balls[0]->speedScale, 1.0f);
        EXPECT_FALSE(game.balls[0]->sticky);
        EXPECT_FALSE(game.effects.slot(*LastingEffects::slotOf(c.type)).active());
    }
}

// A second powerup of the same kind extends the time (up to twice its duration) and does not
// double the effect; the opposite one of the kind takes over with a fresh time.
TEST(LastingEffects, SameKindExtendsOppositeReplaces) {
    struct Case {
        const char* name;
        std::vector<PowerupModel::Type> caught;  // one second apart
        PowerupModel::Type type;
        float remaining;
        float width, speed;
    };
    using P = PowerupModel;
    const Case cases[] = {
        {"wider twice", {P::Wider, P::Wider}, P::Wider, 29.0f, 6.0f, 1.0f},
        {"wider three times: capped", {P::Wider, P::Wider, P::Wider}, P::Wider, 30.0f, 6.0f, 1.0f},
        {"narrower after wider", {P::Wider, P::Narrower}, P::Narrower, 15.0f, 2.5f, 1.0f},
        {"faster twice", {P::Faster, P::Faster}, P::Faster, 23.0f, 4.0f, 1.35f},
        {"slower after faster", {P::Faster, P::Slower}, P::Slower, 12.0f, 4.0f, 0.7f},
        {"different kinds side by side", {P::Wider, P::Slower}, P::Slower, 12.0f, 6.0f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LastingEffects effects;
        for (size_t i = 0; i < c.caught.size(); ++i) {
            if (i > 0) effects.advance(1.0f);
            effects.start(c.caught[i]);
        }
        const LastingEffects::Effect& slot = effects.slot(*LastingEffects::slotOf(c.type));
        EXPECT_EQ(slot.type, c.type);
        EXPECT_FLOAT_EQ(slot.remaining, c.remaining);
        EXPECT_EQ(effects.paddleWidth(4.0f), c.width);
        EXPECT_FLOAT_EQ(effects.speedFactor(), c.speed);
    }
}

// A paddle that changes width keeps its middle and stays between the walls.
TEST(PaddleModel, ResizeKeepsTheMiddleAndClampsAtTheWalls) {
    struct Case {
        const char* name;
        float x, width, newWidth, expectedX;
    };
    const Case cases[] = {
        {"wider in the middle", 13.0f, 4.0f, 6.0f, 12.0f},
        {"wider at the left wall", 0.0f, 4.0f, 6.0f, 0.0f},
        {"wider at the right wall", 26.0f, 4.0f, 6.0f, 24.0f},
        {"narrower at the right wall", 26.0f, 4.0f, 2.5f, 26.75f},
        {"back from wide at the right wall", 24.0f, 6.0f, 4.0f, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaddleModel paddle;
        paddle.x = c.x;
        paddle.width = c.width;
        paddle.resize(c.newWidth);
        EXPECT_EQ(paddle.width, c.newWidth);
        EXPECT_FLOAT_EQ(paddle.x, c.expectedX);
        EXPECT_GE(paddle.x, 0.0f);
        EXPECT_LE(paddle.x + paddle.width, 30.0f);
    }
}

// Speeds stay within the ball's bounds whatever the level and the speed powerup: the factor of
// the launch, of the braking limit and of the paddle's outgoing speed.
TEST_F(CampaignTest, BallSpeedFollowsTheLevelAndStaysInItsBounds) {
    struct Case {
        int32_t level;
        std::optional<PowerupModel::Type> powerup;
        float factor;
    };
    const Case cases[] = {
        {0, std::nullopt, 1.0f},
        {3, std::nullopt, 1.0f},
        {4, std::nullopt, 1.05f},
        {23, std::nullopt, 1.25f},
        {0, PowerupModel::Slower, 0.7f},
        {23, PowerupModel::Faster, Difficulty::MaxBallSpeed},
        {23, PowerupModel::Slower, 0.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " powerup " +
                     (c.powerup ? std::to_string(static_cast<int>(*c.powerup)) : "none"));
        start("3", c.level);
        if (c.powerup) catchPowerup(*c.powerup);
        frame();
        BallModel* ball = dropOntoPaddle();
        game.refreshColliders();
        frame();
        EXPECT_FLOAT_EQ(ball->speedScale, c.factor);
        EXPECT_NEAR(ball->speed(), BallModel::PaddleSpeed * c.factor, 1e-3f);
        EXPECT_GE(ball->speedScale, Difficulty::MinBallSpeed);
        EXPECT_LE(ball->speedScale, Difficulty::MaxBallSpeed);
    }
}

TEST(Difficulty, TableRisesFromTheFifthLevelAndKeepsTheFirstFour) {
    for (int32_t level = 0; level < 4; ++level) {
        EXPECT_EQ(difficultyOf(level).ballSpeed, 1.0f) << level;
    }
    for (int32_t level = 1; level < 30; ++level) {
        SCOPED_TRACE(level);
        EXPECT_GE(difficultyOf(level).ballSpeed, difficultyOf(level - 1).ballSpeed);
        EXPECT_GE(difficultyOf(level).badShare, difficultyOf(level - 1).badShare);
        EXPECT_LE(difficultyOf(level).ballSpeed, Difficulty::MaxBallSpeed);
        EXPECT_LT(difficultyOf(level).badShare, 1.0f);
    }
    EXPECT_GT(difficultyOf(23).ballSpeed, difficultyOf(4).ballSpeed);
    EXPECT_GT(difficultyOf(23).badShare, difficultyOf(4).badShare);
}

// The lasting powerup of a draw: the bad ones below the level's share, then the good ones by
// their weights (wider 3, slower 3, sticky 3, extra life 1).
TEST(LastingPowerup, DrawFollowsTheShareAndTheWeights) {
    using P = PowerupModel;
    struct Case {
        float r, share;
        P::Type type;
    };
    const Case cases[] = {
        {0.0f, 0.2f, P::Narrower}, {0.09f, 0.2f, P::Narrower},  {0.11f, 0.2f, P::Faster},
        {0.19f, 0.2f, P::Faster},  {0.2f, 0.2f, P::Wider},      {0.43f, 0.2f, P::Wider},
        {0.45f, 0.2f, P::Slower},  {0.67f, 0.2f, P::Slower},    {0.69f, 0.2f, P::Sticky},
        {0.91f, 0.2f, P::Sticky},  {0.93f, 0.2f, P::ExtraLife}, {1.0f, 0.2f, P::ExtraLife},
        {0.3f, 0.4f, P::Faster},   {0.3f, 0.2f, P::Wider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + " of " + std::to_string(c.share));
        EXPECT_EQ(lastingPowerup(c.r, c.share), c.type);
        EXPECT_EQ(P::isBad(c.type), c.r < c.share);
    }
}

// The extra life adds a ball up to the five spare-ball icons (6 lives), and the icons show it.
TEST_F(CampaignTest, ExtraLifeUpToTheCap) {
    struct Record : GameViews {
        int32_t shown = -1;
        void showLives(Game&, int32_t lives) override { shown = lives; }
    };
    auto views = std::make_unique<Record>();
    Record* record = views.get();
    game.setViews(std::move(views));
    start("3");
    const int32_t expected[] = {4, 5, 6, 6, 6};
    for (int32_t lives : expected) {
        catchPowerup(PowerupModel::ExtraLife);
        EXPECT_EQ(game.lives(), lives);
        EXPECT_EQ(record->shown, lives);
    }
    EXPECT_TRUE(lifeIconVisible(Game::LifeIcons - 1, game.lives())) << "the fifth spare shows";
    game.setViews(nullptr);
}

// The sticky paddle holds a falling ball where it touched and carries it along; Space or a
// left click launches it with the bounce it got, and so does the end of the effect.
TEST_F(CampaignTest, StickyPaddleHoldsTheBallUntilLaunched) {
    struct Case {
        const char* name;
        uint32_t message, wParam;  // 0: the effect runs out instead
        bool launches;
    };
    const Case cases[] = {
        {"Space", wm::WM_KEYDOWN, wm::VK_SPACE, true},
        {"left click", wm::WM_LBUTTONDOWN, 1, true},
        {"another key", wm::WM_KEYDOWN, 'A', false},
        {"the effect's end", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("3");
        PaddleController controller(&game.paddle);
        controller.onLaunch = [this] { game.launchHeldBalls(); };
        frame();
        catchPowerup(PowerupModel::Sticky);
        BallModel* ball = dropOntoPaddle();
        game.refreshColliders();
        frame();
        ASSERT_TRUE(ball->isHeld());
        EXPECT_FLOAT_EQ(ball->y, 21.0f - BallModel::HeldHeight);
        const float offset = ball->x - game.paddle.x;
        game.paddle.x = 3.0f;
        frame();
        EXPECT_FLOAT_EQ(ball->x, 3.0f + offset) << "rides on the paddle";
        frame();
        EXPECT_TRUE(ball->isHeld()) << "waits for the player";

        if (c.message != 0) {
            zel::events::WinEvent message(zel::events::WinEventType, nullptr, c.message, c.wParam,
                                          0);
            controller.handleEvent(zel::events::WinEventType, &message);
        } else {
            for (int i = 0; i < 64 * 16 && ball->isHeld(); ++i) frame();
        }
        EXPECT_EQ(ball->isHeld(), !c.launches);
        if (c.launches) {
            EXPECT_LT(ball->vy, 0.0f) << "leaves upward";
            EXPECT_NEAR(ball->speed(), BallModel::PaddleSpeed, 1e-3f);
        }
    }
}

// The first four levels drop exactly what they always did: one random draw per destroyed brick,
// multi-ball when it is at least 0.9. The source's state is found from three of its outputs (it
// is the C library's classic generator), so each brick's draw is known before it is destroyed.
TEST_F(CampaignTest, FirstFourLevelsDropWhatTheyAlwaysDropped) {
    auto output = [](uint32_t state) { return static_cast<int32_t>((state / 65536u) % 32768u); };
    auto next = [](uint32_t state) { return state * 1103515245u + 12345u; };
    const int32_t a = zel::random15(), b = zel::random15(), c = zel::random15();
    uint32_t state = 0;
    int found = 0;
    for (uint32_t high = 0; high < 2; ++high) {
        for (uint32_t low = 0; low < 65536u; ++low) {
            const uint32_t s = (high << 31) | (static_cast<uint32_t>(a) << 16) | low;
            if (output(next(s)) == b && output(next(next(s))) == c) {
                state = next(next(s));
                ++found;
            }
        }
    }
    ASSERT_GE(found, 1);
    for (int32_t level = 0; level < 4; ++level) {
        SCOPED_TRACE(level);
        game.startLevel(level);
        // startLevel draws too (the heads-up fade-in of the views): none here.
        for (BrickModel* brick : game.bricks) {
            state = next(state);
            const float r = static_cast<float>(output(state)) / 32767.0f;
            const PowerupModel::Type expected =
                r >= 0.9f ? PowerupModel::MultiBall : PowerupModel::Bonus;
            brick->onCollision({0.0f, 0.0f});
            auto* powerup = dynamic_cast<PowerupModel*>(game.board->children.back());
            ASSERT_NE(powerup, nullptr);
            EXPECT_EQ(powerup->type, expected);
        }
    }
}

}  // namespace bricks
