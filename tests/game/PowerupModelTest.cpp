// A powerup's fall, its strict catch window on the zero-height paddle, and its type draw.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/paddle/PaddleModel.h"
#include "game/play/GameEvents.h"
#include "game/powerups/PowerupModel.h"
#include "tests/game/GameTestSupport.h"

namespace bricks {

namespace {

class PowerupModelTest : public gametest::ModelTest {};

}  // namespace

TEST_F(PowerupModelTest, CaughtOnlyWhileItsBoxOverlapsThePaddle) {
    const float fall = 4.0f * gametest::Step;  // 0.0625 a frame
    struct Case {
        const char* name;
        float x, yAfterStep;
        bool caught;
    };
    const Case cases[] = {
        {"top edge reaches 20: not yet", 14.0f, 20.0f, false},
        {"just past 20: caught", 14.0f, 20.0625f, true},
        {"halfway through the line: caught", 14.0f, 20.5f, true},
        {"top edge at 21: passed", 14.0f, 21.0f, false},
        {"below the line: passed", 14.0f, 22.0f, false},
        {"over the right end by half a unit: caught", 16.5f, 20.5f, true},
        {"touching the right end only: not caught", 17.0f, 20.5f, false},
        {"touching the left end only: not caught", 12.0f, 20.5f, false},
        {"beside the paddle: not caught", 20.0f, 20.5f, false},
    };
    PaddleModel paddle;  // x from 13 to 17
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::SoundRecord sounds;
        gametest::EventRecord record;
        zel::DisplayObject board;
        auto* powerup = new PowerupModel(&paddle);
        powerup->x = c.x;
        powerup->y = c.yAfterStep - fall;
        powerup->addEventListener(PowerupDeploy, &record);
        board.addChild(powerup);
        board.update();

        EXPECT_FLOAT_EQ(powerup->y, c.yAfterStep);
        EXPECT_EQ(record.count(PowerupDeploy), c.caught ? 1 : 0);
        if (c.caught) {
            EXPECT_EQ(record.targets.at(0), powerup);
        }
        EXPECT_EQ(sounds.played, c.caught ? std::vector<std::string>{SoundEffects::Powerup}
                                          : std::vector<std::string>{});
        // A caught powerup leaves the board (and is deleted at the end of the frame).
        const bool onBoard = std::count(board.children.begin(), board.children.end(), powerup) > 0;
        EXPECT_EQ(onBoard, !c.caught);
        zel::DisplayObject::deleteRemoved();
        for (zel::DisplayObject* child : std::vector<zel::DisplayObject*>(board.children)) {
            board.removeChild(child);
        }
        zel::DisplayObject::deleteRemoved();
    }
}

// Released at the top of its brick's cell, it falls 4 units a second and meets the paddle line
// at y = 20 after 17 / 4 seconds (272 frames) from row 3; the next frame catches it.
TEST_F(PowerupModelTest, FallsFourUnitsASecondUntilCaught) {
    PaddleModel paddle;
    gametest::EventRecord record;
    zel::DisplayObject board;
    auto* powerup = new PowerupModel(&paddle);
    powerup->x = 14.0f;
    powerup->y = 3.0f;
    powerup->addEventListener(PowerupDeploy, &record);
    board.addChild(powerup);
    int frames = 0;
    while (record.count(PowerupDeploy) == 0 && frames < 64 * 30) {
        board.update();
        ++frames;
    }
    EXPECT_EQ(frames, 272 + 1) << "the first frame with 20 < y";
    EXPECT_TRUE(board.children.empty());
    zel::DisplayObject::deleteRemoved();
}

// About one powerup in ten splits the ball.
TEST_F(PowerupModelTest, TypeDrawGivesMostlyBonuses) {
    PaddleModel paddle;
    int multiBalls = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        PowerupModel powerup(&paddle);
        ASSERT_TRUE(powerup.type == PowerupModel::Bonus || powerup.type == PowerupModel::MultiBall);
        if (powerup.type == PowerupModel::MultiBall) ++multiBalls;
    }
    EXPECT_GT(multiBalls, draws / 20);
    EXPECT_LT(multiBalls, draws * 3 / 20);
}

}  // namespace bricks
