// What a level in play shows, on a real GL context with pixels read back: bricks in their
// colours at their cells, the paddle moved by arrow-key window messages, the ball with its
// trail, powerups falling and caught, and the bursts destroyed bricks and caught powerups leave.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameEvents.h"
#include "game/controllers/PaddleController.h"
#include "game/models/BallModel.h"
#include "game/models/BoardCoordinates.h"
#include "game/models/PowerupModel.h"
#include "game/models/SoundEffects.h"
#include "game/views/BallView.h"
#include "game/views/BrickView.h"
#include "game/views/PaddleView.h"
#include "game/views/PowerupView.h"
#include "tests/game/PlayTestSupport.h"
#include "zel/events/EventTypes.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace wm = zel::platform;
using gametest::Cell;
using gametest::PlayTest;
using gametest::sendKey;

namespace {

template <typename T>
std::vector<T*> childrenOf(zel::DisplayObject* parent) {
    std::vector<T*> found;
    for (zel::DisplayObject* child : parent->children) {
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    }
    return found;
}

// Window pixel of a point in the game's space (the game sits at the stage centre).
int32_t windowX(float gameX) { return static_cast<int32_t>(gameX + 512.0f); }

}  // namespace

TEST_F(PlayTest, BricksShowTheirColourAtTheirCellEachRightAfterItsModel) {
    // The corner cell, the right edge and one brick of each colour; (1, 0) stays empty.
    const std::vector<Cell> cells = {{0, 0, 0}, {14, 0, 1}, {3, 2, 2}, {7, 4, 3}, {10, 6, 4}, {5, 9, 5}};
    // Two points of each picture, off its centre line, so a shifted or mirrored picture differs.
    struct Probe { int32_t x, y; };
    const Probe probes[] = {{10, 6}, {54, 25}};
    std::vector<std::vector<uint32_t>> reference(6);
    for (int32_t colour = 0; colour < 6; ++colour) {
        for (const Probe& p : probes) reference[colour].push_back(picturePixel(brickPicture(colour), p.x, p.y));
    }

    play();
    game->startLevel(gametest::bricksAt(cells));
    frame();
    draw();

    for (const Cell& c : cells) {
        SCOPED_TRACE("column " + std::to_string(c.column) + " row " + std::to_string(c.row));
        const int32_t left = c.column * 64 + 32, top = c.row * 32 + 32;  // window pixels
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(pixel(left + probes[i].x, top + probes[i].y), reference[c.colour][i]);
        }
    }
    EXPECT_EQ(pixel(64 + 32 + 32, 32 + 16), Black) << "an empty cell shows nothing";

    ASSERT_GE(game->board->children.size(), 2 * cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(game->board->children[2 * i], game->bricks[i]);
        auto* view = dynamic_cast<BrickView*>(game->board->children[2 * i + 1]);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->model, game->bricks[i]);
    }
    auto* corner = dynamic_cast<BrickView*>(game->board->children[1]);
    EXPECT_EQ(corner->x, -480.0f);
    EXPECT_EQ(corner->y, -352.0f);
}

TEST_F(PlayTest, ADestroyedBrickLeavesSmokeAndReleasesAPowerupWithItsView) {
    play();
    game->startLevel(gametest::bricksAt({{7, 3, 4}, {0, 0, 0}}));
    frame();
    BrickModel* brick = game->bricks[0];
    brick->onCollision({0.0f, 0.0f});

    // The game answered "BrickDestroyed" at once: the powerup falls from the brick's cell.
    auto powerups = childrenOf<PowerupModel>(game->board);
    ASSERT_EQ(powerups.size(), 1u);
    EXPECT_EQ(powerups[0]->x, 14.0f);
    EXPECT_EQ(powerups[0]->y, 3.0f);
    auto views = childrenOf<PowerupView>(powerups[0]);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->model, powerups[0]);

    frame();
    auto brickViews = childrenOf<BrickView>(game->board);
    ASSERT_EQ(brickViews.size(), 1u) << "only the living brick keeps its picture";
    EXPECT_EQ(brickViews[0]->model, game->bricks[1]);
    EXPECT_EQ(brick->parent, game->board) << "the model stays, with empty bounds";
    auto bursts = childrenOf<particles::EmitterFireAndForget>(game->board);
    ASSERT_EQ(bursts.size(), 1u);
    // The view's corner (7 * 64 - 480, (3 - 11) * 32) plus 32 on both axes.
    EXPECT_EQ(bursts[0]->x, 0.0f);
    EXPECT_EQ(bursts[0]->y, -224.0f);
}

TEST_F(PlayTest, PowerupsShowTheirDiamondAndBurstWhenCaught) {
    struct Case {
        int32_t type;
        const char* picture;
        const char* other;
    };
    const Case cases[] = {
        {PowerupModel::Bonus, "assets/flash/LIBRARY/png/element_yellow_diamond.png",
         "assets/flash/LIBRARY/png/element_red_diamond.png"},
        {PowerupModel::MultiBall, "assets/flash/LIBRARY/png/element_red_diamond.png",
         "assets/flash/LIBRARY/png/element_yellow_diamond.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(powerupPicture(c.type), c.picture);
        zel::Bitmap probe(c.picture);
        const int32_t w = static_cast<int32_t>(probe.width), h = static_cast<int32_t>(probe.height);
        const uint32_t expected = picturePixel(c.picture, w / 2, h / 2);
        ASSERT_NE(expected, picturePixel(c.other, w / 2, h / 2)) << "the two diamonds must differ";

        play();
        game->startLevel(gametest::bricksAt({{0, 0, 0}}));
        frame();
        // Over the paddle's middle (13 to 17), one unit above the paddle line.
        auto* powerup = new PowerupModel(&game->paddle);
        powerup->type = c.type;
        powerup->x = 14.0f;
        powerup->y = 19.0f;
        auto* view = new PowerupView(powerup);
        powerup->addChild(view);
        powerup->addEventListener(events::PowerupDeploy, game);
        game->board->addChild(powerup);

        // Drawn centred on board (x + 1, y + 0.5): game pixel (0, 272).
        EXPECT_EQ(view->x, 0.0f);
        EXPECT_EQ(view->y, 272.0f);
        draw();
        EXPECT_EQ(pixel(512, 384 + 272), expected);

        frame();
        EXPECT_EQ(view->rotation, 360.0f - 360.0f * gametest::Step) << "a turn a second, backwards";
        // 4 units a second: caught in the frame its top edge passes 20 (17 frames of 1/64 s).
        sounds.played.clear();
        frames(15);
        ASSERT_EQ(powerup->parent, game->board);
        const size_t ballsBefore = game->balls.size();
        frame();
        EXPECT_EQ(childrenOf<PowerupModel>(game->board).size(), 0u);
        EXPECT_EQ(sounds.played, std::vector<std::string>{SoundEffects::Powerup});
        auto bursts = childrenOf<particles::EmitterFireAndForget>(game->board);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->x, 0.0f);
        EXPECT_EQ(bursts[0]->y, 20.0625f * 32.0f - 384.0f + 48.0f);
        if (c.type == PowerupModel::Bonus) {
            EXPECT_EQ(game->score, 25);
            EXPECT_EQ(game->balls.size(), ballsBefore);
        } else {
            EXPECT_EQ(game->score, 0);
            ASSERT_EQ(game->balls.size(), ballsBefore + 2);
            for (BallModel* ball : game->balls) {
                EXPECT_EQ(childrenOf<BallView>(ball).size(), 1u) << "every split ball is shown";
            }
        }
        game->startLevel(gametest::bricksAt({}));
        frame();
    }
}

TEST_F(PlayTest, ArrowKeyMessagesMoveThePaddleAndItsPicture) {
    const float move = 12.5f * gametest::Step;
    struct Message { int frame; uint32_t message, key; };
    struct Case {
        const char* name;
        std::vector<Message> messages;
        float expectedX;
    };
    const Case cases[] = {
        {"right held", {{0, wm::WM_KEYDOWN, wm::VK_RIGHT}}, 13.0f + 16 * move},
        {"left held", {{0, wm::WM_KEYDOWN, wm::VK_LEFT}}, 13.0f - 16 * move},
        {"both held", {{0, wm::WM_KEYDOWN, wm::VK_LEFT}, {0, wm::WM_KEYDOWN, wm::VK_RIGHT}}, 13.0f},
        {"right released after 6 frames",
         {{0, wm::WM_KEYDOWN, wm::VK_RIGHT}, {6, wm::WM_KEYUP, wm::VK_RIGHT}}, 13.0f + 6 * move},
        {"another key", {{0, wm::WM_KEYDOWN, wm::VK_UP}}, 13.0f},
        {"a mouse message with the right arrow's number", {{0, wm::WM_LBUTTONDOWN, wm::VK_RIGHT}}, 13.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play();
        game->startLevel(gametest::bricksAt({{0, 0, 0}}));
        for (int f = 0; f < 16; ++f) {
            for (const Message& m : c.messages) {
                if (m.frame == f) sendKey(m.message, m.key);
            }
            frame();
        }
        EXPECT_EQ(game->paddle.x, c.expectedX);
        sendKey(wm::WM_KEYUP, wm::VK_LEFT);
        sendKey(wm::WM_KEYUP, wm::VK_RIGHT);
    }

    // The picture follows (the view is updated before the controller moves the model, so it
    // shows the position of the frame before).
    auto views = childrenOf<PaddleView>(game->board);
    ASSERT_EQ(views.size(), 1u);
    game->paddle.x = 20.0f;
    frame();
    EXPECT_EQ(views[0]->x, BoardCoordinates::toPixelX(20.0f));
    EXPECT_EQ(views[0]->y, 320.0f);
    const uint32_t middle = picturePixel(PaddleView::Picture, 64, 12);
    draw();
    const int32_t left = windowX(BoardCoordinates::toPixelX(20.0f));
    EXPECT_EQ(pixel(left + 64, 704 + 12), middle);
    EXPECT_EQ(pixel(windowX(BoardCoordinates::toPixelX(13.0f)) + 64, 704 + 12), Black)
        << "nothing left at the start position";
}

TEST_F(PlayTest, AKeyHeldAcrossALevelStartCountsAsReleasedAndOldControllersStopListening) {
    play();
    game->startLevel(gametest::bricksAt({{0, 0, 0}}));
    sendKey(wm::WM_KEYDOWN, wm::VK_RIGHT);
    frames(4);
    ASSERT_GT(game->paddle.x, 13.0f);

    game->startLevel(gametest::bricksAt({{0, 0, 0}}));
    frames(4);  // the old board and its controller are deleted after the first of these
    EXPECT_EQ(game->paddle.x, 13.0f);
    EXPECT_EQ(childrenOf<PaddleController>(game->board).size(), 1u);

    sendKey(wm::WM_KEYDOWN, wm::VK_LEFT);
    frame();
    EXPECT_EQ(game->paddle.x, 13.0f - 12.5f * gametest::Step) << "one controller moves it, once";
    sendKey(wm::WM_KEYUP, wm::VK_LEFT);

    stage.removeChild(game);
    zel::DisplayObject::deleteRemoved();
    game = nullptr;
    EXPECT_FALSE(wm::WinUtils::instance().hasEventListener(events::WinEventType))
        << "a deleted controller no longer listens to window messages";
}

TEST_F(PlayTest, TheBallIsDrawnCentredOnItsPositionWithATrailBehindIt) {
    play();
    game->startLevel(gametest::bricksAt({{0, 0, 0}}));
    BallModel* ball = game->balls.at(0);
    auto views = childrenOf<BallView>(ball);
    ASSERT_EQ(views.size(), 1u);
    BallView* view = views[0];
    ASSERT_NE(view->trail, nullptr);
    EXPECT_EQ(view->trail->parent, ball) << "the trail sits beside the view, under the ball";

    frames(20);  // orbiting: the trail is shed along the circle
    // The view was placed before the ball moved in this frame; one more frame of the view alone.
    view->update();
    const float px = BoardCoordinates::toPixelX(ball->x), py = BoardCoordinates::toPixelY(ball->y);
    EXPECT_EQ(view->x, px);
    EXPECT_EQ(view->y, py);
    EXPECT_EQ(view->trail->x, px);
    EXPECT_EQ(view->trail->y, py);

    zel::Bitmap probe(BallView::Picture);
    const int32_t w = static_cast<int32_t>(probe.width), h = static_cast<int32_t>(probe.height);
    const uint32_t centre = picturePixel(BallView::Picture, w / 2, h / 2);
    // Place the ball on whole pixels so the picture maps onto the window one to one.
    ball->x = 15.0f;
    ball->y = 15.0f;
    view->update();
    draw();
    EXPECT_EQ(pixel(512, 512), centre) << "the picture's centre is on the ball's position";
    EXPECT_GT(view->trail->drawnCount, 0) << "the trail drew its particles";
}
