// The game's rules over whole frames: the board a level start builds, lost balls and lives,
// "GameOver" and "GameWon", powerups with the bonus and the split, and the heads-up rules.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/board/LevelFile.h"
#include "game/play/Game.h"
#include "game/play/GameEvents.h"
#include "tests/game/GameTestSupport.h"

namespace bricks {

namespace {

// Puts a named stand-in wherever a view would go and notes what the heads-up display is told.
struct RecordingViews : GameViews {
    std::vector<std::string>* calls;
    explicit RecordingViews(std::vector<std::string>* calls) : calls(calls) {}
    static zel::DisplayObject* named(const std::string& name) {
        auto* obj = new zel::DisplayObject();
        obj->name = name;
        return obj;
    }
    void levelStarting(Game&) override { calls->push_back("levelStarting"); }
    void brickAdded(Game& game, BrickModel&) override { game.board->addChild(named("brickView")); }
    void paddleReset(Game& game, PaddleModel&) override {
        game.board->addChild(named("paddleView"));
        game.board->addChild(named("paddleController"));
    }
    void ballAdded(Game&, BallModel& ball) override { ball.addChild(named("ballView")); }
    void powerupAdded(Game&, PowerupModel& powerup) override {
        powerup.addChild(named("powerupView"));
    }
    void showLives(Game&, int32_t lives) override {
        calls->push_back("lives " + std::to_string(lives));
    }
    void showScore(Game&, int32_t score) override { calls->push_back(scoreText(score)); }
    void showTotal(Game&, int32_t total) override { shownTotal = total; }
    int32_t shownTotal = -1;
};

class GameTest : public gametest::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        auto recording = std::make_unique<RecordingViews>(&calls);
        views = recording.get();
        game.setViews(std::move(recording));
        game.addEventListener(GameOver, &ends);
        game.addEventListener(GameWon, &ends);
    }
    void TearDown() override {
        game.removeEventListener(GameOver, &ends);
        game.removeEventListener(GameWon, &ends);
        if (game.board) game.removeChild(game.board);
        ModelTest::TearDown();
    }
    // One frame as the application runs it: the clock, the update walk, the deletion pass.
    void frame() {
        tick();
        game.update();
        zel::DisplayObject::deleteRemoved();
    }
    void start(const std::string& level) { game.startLevel(parseLevel(level)); }
    // What the game does when the paddle catches a powerup of the type.
    void catchPowerup(PowerupModel::Type type) {
        PowerupModel powerup(&game.paddle);
        powerup.type = type;
        zel::events::Event deploy(PowerupDeploy);
        deploy.target = &powerup;
        game.handleEvent(PowerupDeploy, &deploy);
    }
    // Holds the ball still in play where it is, so a frame does not move it.
    static void park(BallModel* ball, float x, float y) {
        ball->state = BallModel::State::InPlay;
        ball->x = x;
        ball->y = y;
        ball->vx = ball->vy = 0.0f;
    }
    static std::vector<std::string> childNames(const zel::DisplayObject* obj) {
        std::vector<std::string> names;
        for (const zel::DisplayObject* c : obj->children) names.push_back(c->name);
        return names;
    }

    Game game;
    std::vector<std::string> calls;
    RecordingViews* views = nullptr;  // owned by the game
    gametest::EventRecord ends;
};

}  // namespace

TEST_F(GameTest, LevelStartBuildsTheBoardInOrder) {
    game.paddle.x = 3.0f;
    start("  01\n2");
    ASSERT_NE(game.board, nullptr);
    EXPECT_EQ(game.children.back(), game.board);
    EXPECT_EQ(childNames(game.board),
              (std::vector<std::string>{"brick", "brickView", "brick", "brickView", "brick",
                                        "brickView", "paddleView", "paddleController", "ball"}));
    ASSERT_EQ(game.bricks.size(), 3u);
    EXPECT_EQ(game.bricks[0]->column, 2);
    EXPECT_EQ(game.bricks[2]->row, 1);
    for (BrickModel* brick : game.bricks) EXPECT_TRUE(brick->hasEventListener(BrickDestroyed));
    ASSERT_EQ(game.balls.size(), 1u);
    EXPECT_FALSE(game.balls[0]->isInPlay());
    EXPECT_EQ(game.balls[0]->paddle, &game.paddle);
    EXPECT_EQ(game.paddle.x, 13.0f);
    EXPECT_EQ(game.lives(), 3);
    EXPECT_EQ(game.score(), 0);
    EXPECT_TRUE(game.playing());
    EXPECT_EQ(calls, (std::vector<std::string>{"levelStarting", "lives 3"}));

    frame();
    EXPECT_EQ(calls.back(), "Score: 0");
}

TEST_F(GameTest, NextLevelReplacesTheWholeBoard) {
    start("000");
    zel::DisplayObject* old = game.board;
    BallModel* oldBall = game.balls[0];
    game.setLives(1);
    game.addPoints(50);
    start("1");
    EXPECT_NE(game.board, old);
    EXPECT_EQ(old->parent, nullptr);
    EXPECT_EQ(game.children.size(), 1u);
    EXPECT_EQ(game.bricks.size(), 1u);
    ASSERT_EQ(game.balls.size(), 1u);
    EXPECT_NE(game.balls[0], oldBall);
    EXPECT_EQ(game.lives(), 3);
    EXPECT_EQ(game.score(), 0);
    frame();  // the old board is deleted at the end of this frame
    EXPECT_EQ(zel::DisplayObject::pendingDeletionCount(), 0u);
    EXPECT_TRUE(game.playing());
}

TEST_F(GameTest, LevelNumbersReadTheShippedFiles) {
    game.startLevel(1);
    EXPECT_EQ(game.bricks.size(), loadLevel(levelPath(1)).size());
    EXPECT_FALSE(game.isCleared());

    // No file for this level: nothing to clear, won in the first update.
    game.startLevel(99);
    EXPECT_TRUE(game.bricks.empty());
    EXPECT_TRUE(game.isCleared());
    frame();
    EXPECT_EQ(ends.count(GameWon), 1);
    EXPECT_TRUE(game.balls.empty());
    EXPECT_FALSE(game.playing());
}

// A ball is lost only below y = 25; the last ball lost costs a life and brings a new one.
TEST_F(GameTest, LostBallsAndLives) {
    struct Case {
        const char* name;
        float y;
        int startLives;
        int splitBalls;  // extra balls kept in play above the line
        int livesAfter;
        size_t ballsAfter;
        int gameOvers;
    };
    const Case cases[] = {
        {"exactly on the line: kept", 25.0f, 3, 0, 3, 1, 0},
        {"just below the line: lost, a life goes, a new ball", std::nextafter(25.0f, 30.0f), 3, 0,
         2, 1, 0},
        {"lost with a split ball still in play: no life goes", 26.0f, 3, 1, 3, 1, 0},
        {"the last ball of the last life: game over", 26.0f, 1, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("0");
        ends.counts.clear();
        calls.clear();
        game.setLives(c.startLives);
        BallModel* first = game.balls[0];
        park(first, 15.0f, c.y);
        // Held where it is: below the paddle's line a ball is pulled down, which would carry
        // the one on the loss line over it in this frame.
        first->setPaddle(nullptr);
        for (int i = 0; i < c.splitBalls; ++i) {
            BallModel* split = game.spawnSplitBall(*first, 0.0f);
            park(split, 15.0f, 10.0f);
            split->vy = -10.0f;  // rising: a still split ball would go with the last other ball
        }
        // The frame by hand: a lost ball is deleted by the deletion pass, so whether it left
        // the board is read before that pass.
        tick();
        game.update();
        const bool detached = first->parent == nullptr;
        zel::DisplayObject::deleteRemoved();
        EXPECT_EQ(game.lives(), c.livesAfter);
        ASSERT_EQ(game.balls.size(), c.ballsAfter);
        EXPECT_EQ(ends.count(GameOver), c.gameOvers);
        EXPECT_EQ(game.playing(), c.gameOvers == 0);
        const bool lost = c.y > 25.0f;
        EXPECT_EQ(detached, lost);
        if (c.livesAfter != c.startLives && c.livesAfter > 0) {
            EXPECT_NE(game.balls[0], first);
            EXPECT_FALSE(game.balls[0]->isInPlay()) << "the new ball waits on its orbit";
            EXPECT_EQ(calls.front(), "lives " + std::to_string(c.livesAfter));
        }
    }
}

TEST_F(GameTest, GameOverIsReportedOnceAndThenTheGameIsIdle) {
    start("0");
    game.setLives(1);
    park(game.balls[0], 15.0f, 30.0f);
    frame();
    ASSERT_EQ(ends.count(GameOver), 1);
    const std::string lastScore = calls.back();
    calls.clear();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(ends.count(GameOver), 1);
    EXPECT_EQ(ends.count(GameWon), 0);
    EXPECT_TRUE(game.balls.empty());
    EXPECT_TRUE(calls.empty()) << "the score text keeps its last value: " << lastScore;
}

// The game owns its lives and score: lives stay within 0 and MaxLives whoever sets them, a
// last ball lost with no life left still ends the game once without going below 0, and only
// scoring (points above 0) raises the score and with it the total.
TEST_F(GameTest, LivesAndScoreKeepTheirRules) {
    start("0");
    const struct {
        int32_t set, kept;
    } lives[] = {{-2, 0},
                 {0, 0},
                 {2, 2},
                 {Game::MaxLives, Game::MaxLives},
                 {Game::MaxLives + 3, Game::MaxLives}};
    for (const auto& c : lives) {
        game.setLives(c.set);
        EXPECT_EQ(game.lives(), c.kept) << c.set;
    }

    game.setLives(0);
    park(game.balls[0], 15.0f, 30.0f);
    frame();
    EXPECT_EQ(game.lives(), 0);
    EXPECT_EQ(ends.count(GameOver), 1);

    start("0");
    game.beginGame();
    for (const int32_t points : {0, -25, Game::BonusPoints, -1, Game::BonusPoints}) {
        game.addPoints(points);
    }
    EXPECT_EQ(game.score(), 2 * Game::BonusPoints);
    EXPECT_EQ(game.total(), 2 * Game::BonusPoints);
}

// The ball's step destroys the last brick and the game reports the win in the same frame; the
// balls leave the board at its end, bricks and paddle stay.
TEST_F(GameTest, LastBrickWinsInTheSameFrame) {
    start("\n\n\n\n\n\n\n0");  // one brick, column 0, row 7: x 0 to 2, y 7 to 8
    BallModel* ball = game.balls[0];
    park(ball, 1.0f, 9.0f);
    frame();  // the game hands the ball its colliders
    ASSERT_EQ(ends.count(GameWon), 0);
    ball->vy = -96.0f;  // reaches the brick's bottom edge within this step, braking and all
    tick();
    game.update();
    EXPECT_EQ(game.bricks[0]->hits(), 0);
    EXPECT_EQ(ends.count(GameWon), 1);
    EXPECT_FALSE(game.playing());
    EXPECT_TRUE(game.balls.empty());
    EXPECT_EQ(ball->parent, nullptr) << "removed from the board";
    zel::DisplayObject::deleteRemoved();
    EXPECT_EQ(game.board->children.front(), game.bricks[0]);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(ends.count(GameWon), 1);
}

// A destroyed brick releases one powerup at its cell; it falls onto the paddle and is caught
// between the lines 20 and 21; a bonus scores 25, a multi-ball nothing.
TEST_F(GameTest, PowerupsFromBricksAreCaughtAndScored) {
    struct Case {
        const char* name;
        PowerupModel::Type type;
        int scoreAfter;
        size_t ballsAfter;
    };
    const Case cases[] = {
        {"bonus", PowerupModel::Bonus, 25, 1},
        {"multi-ball", PowerupModel::MultiBall, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("       0\n\n\n       1");  // bricks in column 7 of rows 0 and 3
        park(game.balls[0], 5.0f, 10.0f);
        game.bricks[1]->onCollision({14.0f, 3.0f});
        auto* powerup = dynamic_cast<PowerupModel*>(game.board->children.back());
        ASSERT_NE(powerup, nullptr);
        EXPECT_EQ(powerup->x, 14.5f) << "the catch box in the middle of the cell";
        EXPECT_EQ(powerup->y, 3.0f);
        EXPECT_EQ(childNames(powerup), std::vector<std::string>{"powerupView"});
        powerup->type = c.type;

        float yWhenCaught = 0.0f;
        int frames = 0;
        while (powerup->parent != nullptr && frames < 64 * 10) {
            yWhenCaught = powerup->y + 4.0f * gametest::Step;
            tick();
            game.update();
            ++frames;
        }
        EXPECT_GT(yWhenCaught, 20.0f);
        EXPECT_LT(yWhenCaught, 21.0f);
        EXPECT_EQ(game.score(), c.scoreAfter);
        EXPECT_EQ(game.balls.size(), c.ballsAfter);
        zel::DisplayObject::deleteRemoved();
        frame();
        EXPECT_EQ(calls.back(), scoreText(c.scoreAfter));
    }
}

TEST_F(GameTest, OneStepThroughTwoBricksReleasesTwoPowerups) {
    gametest::SoundRecord sounds;
    start("\n\n\n\n\n 00");  // columns 1 and 2 of row 5: x 2 to 6
    BallModel* ball = game.balls[0];
    park(ball, 1.0f, 5.5f);
    frame();
    sounds.played.clear();
    ball->vx = 384.0f;  // 6 units in one step, across both
    tick();
    game.update();
    EXPECT_EQ(game.bricks[0]->hits(), 0);
    EXPECT_EQ(game.bricks[1]->hits(), 0);
    EXPECT_EQ(sounds.played.size(), 2u);
    int powerups = 0;
    for (zel::DisplayObject* child : game.board->children) {
        if (dynamic_cast<PowerupModel*>(child)) ++powerups;
    }
    EXPECT_EQ(powerups, 2);
}

// The multi-ball splits the first ball at -15 and +15 degrees; from an orbiting ball still
// waiting for its launch (no velocity yet) they leave at 15 degrees to either side of its
// direction of travel on the circle, at the launch speed, and fly off.
TEST_F(GameTest, MultiBallSplitsTheFirstBall) {
    struct Case {
        const char* name;
        bool moving;
    };
    for (const Case& c : {Case{"a ball in flight", true}, Case{"an orbiting ball", false}}) {
        SCOPED_TRACE(c.name);
        start("0");
        BallModel* first = game.balls[0];
        if (c.moving) {
            park(first, 12.0f, 12.0f);
            first->vy = -10.0f;
        } else {
            frame();  // on its orbit, still inside its first 2.5 s
        }
        catchPowerup(PowerupModel::MultiBall);

        ASSERT_EQ(game.balls.size(), 3u);
        EXPECT_EQ(game.balls[0], first);
        EXPECT_EQ(game.score(), 0);
        for (int i = 1; i < 3; ++i) {
            BallModel* split = game.balls[i];
            EXPECT_TRUE(split->isInPlay());
            EXPECT_EQ(split->x, first->x);
            EXPECT_EQ(split->y, first->y);
            EXPECT_EQ(split->parent, game.board);
            EXPECT_EQ(childNames(split), std::vector<std::string>{"ballView"});
        }
        if (c.moving) {
            // Up is -y; -15 degrees turns the rising ball to the left, +15 to the right.
            EXPECT_NEAR(game.balls[1]->vx, -10.0f * std::sin(15.0f * 3.14159265f / 180.0f), 1e-4f);
            EXPECT_NEAR(game.balls[2]->vx, 10.0f * std::sin(15.0f * 3.14159265f / 180.0f), 1e-4f);
            for (int i = 1; i < 3; ++i) EXPECT_NEAR(game.balls[i]->speed(), 10.0f, 1e-4f);
        } else {
            // On the circle around (15, 15) the direction of travel is the tangent (-sin, cos),
            // taken as the launch takes it: the chord 0.01 radians on.
            const float phase = 10.0f * zel::FrameTime::current().gameTime;
            for (int i = 1; i < 3; ++i) {
                BallModel* split = game.balls[i];
                EXPECT_NEAR(split->speed(), 10.0f, 1e-3f);
                const float turn = (i == 1 ? -15.0f : 15.0f) * 3.14159265f / 180.0f;
                const float tx = -std::sin(phase + 0.005f), ty = std::cos(phase + 0.005f);
                EXPECT_NEAR(split->vx, 10.0f * (tx * std::cos(turn) - ty * std::sin(turn)), 1e-2f);
                EXPECT_NEAR(split->vy, 10.0f * (ty * std::cos(turn) + tx * std::sin(turn)), 1e-2f);
            }
            const zel::Vec2 where{first->x, first->y};
            for (int f = 0; f < 30; ++f) frame();
            for (int i = 1; i < 3; ++i) {
                EXPECT_GT(std::hypot(game.balls[i]->x - where.x, game.balls[i]->y - where.y), 1.0f)
                    << "split ball " << i << " moved away";
            }
        }
    }
}

// Still balls (split off a ball in play with no velocity) go when the last other ball is lost:
// the life is lost and a new ball comes, instead of a level held for ever by two balls that
// never move.
TEST_F(GameTest, StillSplitBallsGoWithTheLastOtherBall) {
    start("0");
    BallModel* first = game.balls[0];
    park(first, 12.0f, 12.0f);  // in play with no velocity: its splits have none either
    catchPowerup(PowerupModel::MultiBall);
    ASSERT_EQ(game.balls.size(), 3u);
    calls.clear();

    park(first, 15.0f, 30.0f);  // below the field: lost in the next frame
    frame();
    ASSERT_EQ(game.balls.size(), 1u);
    EXPECT_FALSE(game.balls[0]->splitOff);
    EXPECT_FALSE(game.balls[0]->isInPlay());  // the new ball, on its orbit
    EXPECT_EQ(game.lives(), 2);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "lives 2");
    int ballsOnBoard = 0;
    for (zel::DisplayObject* child : game.board->children) {
        if (dynamic_cast<BallModel*>(child)) ++ballsOnBoard;
    }
    EXPECT_EQ(ballsOnBoard, 1);

    // A split ball that moves keeps the level going on its own, as a ball in play does.
    park(game.balls[0], 12.0f, 12.0f);
    game.balls[0]->vy = -10.0f;
    catchPowerup(PowerupModel::MultiBall);
    ASSERT_EQ(game.balls.size(), 3u);
    park(game.balls[0], 15.0f, 30.0f);
    frame();
    EXPECT_EQ(game.balls.size(), 2u);
    EXPECT_EQ(game.lives(), 2);
}

TEST_F(GameTest, MultiBallWithNoBallDoesNothing) {
    start("0");
    game.setLives(1);
    park(game.balls[0], 15.0f, 30.0f);
    frame();
    ASSERT_TRUE(game.balls.empty());
    catchPowerup(PowerupModel::MultiBall);
    EXPECT_TRUE(game.balls.empty());
}

// The game's total runs over the levels of one game: each level start adds the score of the
// level it replaces, a new game starts from 0, and a game that has ended keeps its total.
TEST_F(GameTest, TheTotalAddsTheLevelsOfOneGame) {
    struct Step {
        const char* what;
        int bonuses;    // caught in the level started (or kept) by this step
        int32_t total;  // the game's total afterwards
        int32_t score;  // the level's score afterwards
    };
    auto bonusOnce = [this] { catchPowerup(PowerupModel::Bonus); };
    game.beginGame();
    start("0");
    const Step steps[] = {
        {"first level, two bonuses", 2, 50, 50},
        {"second level, one bonus", 1, 75, 25},
        {"third level, none", 0, 75, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].what);
        if (i > 0) start("0");
        for (int b = 0; b < steps[i].bonuses; ++b) bonusOnce();
        EXPECT_EQ(game.total(), steps[i].total);
        EXPECT_EQ(game.score(), steps[i].score);
    }
    frame();
    EXPECT_EQ(views->shownTotal, 75) << "the heads-up display shows the total";

    // The game is lost in the third level: the total stays until the next game begins.
    bonusOnce();
    game.setLives(1);
    park(game.balls[0], 15.0f, 30.0f);
    frame();
    ASSERT_EQ(ends.count(GameOver), 1);
    frame();
    EXPECT_EQ(game.total(), 100);

    game.beginGame();
    EXPECT_EQ(game.total(), 0);
    start("0");
    EXPECT_EQ(game.total(), 0) << "the lost game's last level is not carried into the new game";
    bonusOnce();
    EXPECT_EQ(game.total(), 25);
}

TEST(GameRules, ScoreText) {
    struct Case {
        int32_t score;
        const char* text;
    };
    const Case cases[] = {
        {0, "Score: 0"}, {25, "Score: 25"}, {-25, "Score: -25"}, {2147483647, "Score: 2147483647"}};
    for (const Case& c : cases) EXPECT_EQ(scoreText(c.score), c.text);
    EXPECT_EQ(totalText(0), "Total: 0");
    EXPECT_EQ(totalText(1250), "Total: 1250");
}

// The icons show the spare balls: lives - 1 of them, the first ones, at most five.
TEST(GameRules, LifeIcons) {
    for (int lives = 0; lives <= 8; ++lives) {
        SCOPED_TRACE(lives);
        std::string shown;
        for (int icon = 0; icon < Game::LifeIcons; ++icon) {
            shown += lifeIconVisible(icon, lives) ? '1' : '0';
        }
        const int spares = std::clamp(lives - 1, 0, 5);
        EXPECT_EQ(shown, std::string(spares, '1') + std::string(5 - spares, '0'));
    }
}

// A split ball moves in the same update walk that created it, before the game hands out the
// next collider lists: it must already collide, or a split next to a wall carries the new ball
// into the wall, where it bounces between the wall's own edges for ever.
TEST_F(GameTest, SplitBallCollidesInItsFirstStep) {
    start("0");
    BallModel* first = game.balls[0];
    park(first, 15.0f, 0.0625f);
    frame();  // the first ball now has this level's colliders
    first->vx = 0.0f;
    first->vy = -8.0f;  // rising below speed 10: no braking; one step would pass y = 0
    BallModel* split = game.spawnSplitBall(*first, 10.0f);
    tick();
    game.update();
    EXPECT_GE(split->y, 0.0f) << "the new ball went into the top wall";
    EXPECT_GT(split->vy, 0.0f) << "the top wall turned it down";
    EXPECT_GT(first->vy, 0.0f);
}

}  // namespace bricks
