// What a level in play shows, on a real GL context with pixels read back: bricks in their
// colours at their cells, the paddle moved by arrow-key window messages, the ball with its
// trail, powerups falling and caught, and the bursts destroyed bricks and caught powerups leave.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ball/BallModel.h"
#include "game/ball/BallView.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/BrickView.h"
#include "game/board/LevelFile.h"
#include "game/paddle/PaddleController.h"
#include "game/paddle/PaddleView.h"
#include "game/play/GameEvents.h"
#include "game/play/LevelTitle.h"
#include "game/play/SoundEffects.h"
#include "game/powerups/PowerupLabel.h"
#include "game/powerups/PowerupModel.h"
#include "game/powerups/PowerupView.h"
#include "tests/game/PlayTestSupport.h"
#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Screen.h"
#include "zel/display/TextField.h"
#include "zel/events/EventTypes.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterFireAndForget.h"

namespace bricks {

namespace wm = zel::events::wm;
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

std::string picture(const char* file) { return std::string("assets/flash/LIBRARY/png/") + file; }

// Window pixel of a point in the game's space (the game sits at the stage centre).
int32_t windowX(float gameX) { return static_cast<int32_t>(gameX + 512.0f); }

}  // namespace

TEST_F(PlayTest, BricksShowTheirColourAtTheirCellEachRightAfterItsModel) {
    // The corner cell, the right edge and one brick of each colour; (1, 0) stays empty.
    const std::vector<Cell> cells = {{0, 0, 0}, {14, 0, 1}, {3, 2, 2},
                                     {7, 4, 3}, {10, 6, 4}, {5, 9, 5}};
    // Two points of each picture, off its centre line, so a shifted or mirrored picture differs.
    struct Probe {
        int32_t x, y;
    };
    const Probe probes[] = {{10, 6}, {54, 25}};
    std::vector<std::vector<uint32_t>> reference(6);
    for (int32_t colour = 0; colour < 6; ++colour) {
        for (const Probe& p : probes)
            reference[colour].push_back(picturePixel(brickPicture(colour), p.x, p.y));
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
    EXPECT_EQ(powerups[0]->x, 14.5f);
    EXPECT_EQ(powerups[0]->y, 3.0f);
    auto views = childrenOf<PowerupView>(powerups[0]);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->model, powerups[0]);

    frame();
    auto brickViews = childrenOf<BrickView>(game->board);
    ASSERT_EQ(brickViews.size(), 1u) << "only the living brick keeps its picture";
    EXPECT_EQ(brickViews[0]->model, game->bricks[1]);
    EXPECT_EQ(brick->parent, game->board) << "the model stays, with empty bounds";
    auto bursts = childrenOf<zel::particles::EmitterFireAndForget>(game->board);
    ASSERT_EQ(bursts.size(), 1u);
    // The view's corner (7 * 64 - 480, (3 - 11) * 32) plus 32 on both axes.
    EXPECT_EQ(bursts[0]->x, 0.0f);
    EXPECT_EQ(bursts[0]->y, -224.0f);
}

// What the player sees falling is what is caught: the catch box of a brick's powerup sits in
// the middle of the brick's cell, and the picture covers exactly that box, wherever the brick.
TEST_F(PlayTest, APowerupIsCaughtWhereItsPictureIs) {
    const Cell bricks[] = {{0, 0, 0}, {7, 3, 1}, {14, 5, 2}, {3, 10, 3}, {11, 17, 5}};
    play();
    std::vector<Cell> level(std::begin(bricks), std::end(bricks));
    game->startLevel(gametest::bricksAt(level));
    frame();
    for (size_t i = 0; i < std::size(bricks); ++i) {
        const Cell& cell = bricks[i];
        SCOPED_TRACE(std::to_string(cell.column) + "," + std::to_string(cell.row));
        game->bricks[i]->onCollision({0.0f, 0.0f});
        auto* powerup = dynamic_cast<PowerupModel*>(game->board->children.back());
        ASSERT_NE(powerup, nullptr);
        const zel::Rect box = powerup->catchBox();
        EXPECT_EQ(box.x + box.width * 0.5f, 2.0f * static_cast<float>(cell.column) + 1.0f);
        EXPECT_EQ(box.y + box.height * 0.5f, static_cast<float>(cell.row) + 0.5f);

        auto views = childrenOf<PowerupView>(powerup);
        ASSERT_EQ(views.size(), 1u);
        ASSERT_FALSE(views[0]->children.empty());
        const zel::DisplayObject* picture = views[0]->children.front();
        // The picture's corners in the game's pixels against the box's.
        EXPECT_EQ(views[0]->x + picture->x, BoardCoordinates::toPixelX(box.x));
        EXPECT_EQ(views[0]->y + picture->y, BoardCoordinates::toPixelY(box.y));
        EXPECT_EQ(picture->width, box.width * BoardCoordinates::UnitPixels);
        EXPECT_EQ(picture->height, box.height * BoardCoordinates::UnitPixels);
    }
}

TEST_F(PlayTest, PowerupsShowTheirDiamondAndBurstWhenCaught) {
    struct Case {
        PowerupModel::Type type;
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
        int32_t w = 0, h = 0;
        const std::vector<uint32_t> expected = picturePixels(c.picture, &w, &h);
        ASSERT_NE(expected, picturePixels(c.other, &w, &h)) << "the two diamonds must differ";
        ASSERT_EQ(w, 32) << "the diamond is the size of the 1 x 1 catch box";
        ASSERT_EQ(h, 32);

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
        powerup->addEventListener(PowerupDeploy, game);
        game->board->addChild(powerup);

        // Drawn centred on its catch box, board (x + 0.5, y + 0.5): game pixel (-16, 272).
        EXPECT_EQ(view->x, -16.0f);
        EXPECT_EQ(view->y, 272.0f);
        draw();
        // The picture covers the catch box (14, 19, 1, 1) exactly, window box (480, 640, 32, 32),
        // and nothing of the cell's right half.
        std::vector<uint32_t> drawn;
        for (int32_t py = 0; py < h; ++py) {
            for (int32_t px = 0; px < w; ++px) drawn.push_back(pixel(480 + px, 640 + py));
        }
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(litPixels(512, 640, 32, 32), 0);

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
        auto bursts = childrenOf<zel::particles::EmitterFireAndForget>(game->board);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_EQ(bursts[0]->x, -16.0f);
        EXPECT_EQ(bursts[0]->y, 20.0625f * 32.0f - 384.0f + 48.0f);
        if (c.type == PowerupModel::Bonus) {
            EXPECT_EQ(game->score(), 25);
            EXPECT_EQ(game->balls.size(), ballsBefore);
        } else {
            EXPECT_EQ(game->score(), 0);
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
    struct Message {
        int frame;
        uint32_t message, key;
    };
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
         {{0, wm::WM_KEYDOWN, wm::VK_RIGHT}, {6, wm::WM_KEYUP, wm::VK_RIGHT}},
         13.0f + 6 * move},
        {"another key", {{0, wm::WM_KEYDOWN, wm::VK_UP}}, 13.0f},
        {"a mouse message with the right arrow's number",
         {{0, wm::WM_LBUTTONDOWN, wm::VK_RIGHT}},
         13.0f},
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

    // The picture follows the model.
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
    EXPECT_FALSE(windowMessages().hasEventListener(zel::events::WinEventType))
        << "a deleted controller no longer listens to window messages";
}

// The window losing its focus releases every key held (their key-ups go to another window):
// the paddle stops, and the other arrow moves it at once, with no stuck key against it.
TEST_F(PlayTest, ALostFocusReleasesTheKeysHeld) {
    const float move = 12.5f * gametest::Step;
    struct Case {
        const char* name;
        std::vector<uint32_t> heldBefore;  // pressed before the focus goes
        uint32_t pressedAfter;             // 0: none
        float movesAfter;                  // in key moves over the 8 frames after the focus went
    };
    const Case cases[] = {
        {"Right held: the paddle stops", {wm::VK_RIGHT}, 0, 0.0f},
        {"Right held, then Left: Left alone moves it", {wm::VK_RIGHT}, wm::VK_LEFT, -8.0f},
        {"both held, then Right: Right alone moves it",
         {wm::VK_LEFT, wm::VK_RIGHT},
         wm::VK_RIGHT,
         8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play();
        game->startLevel(gametest::bricksAt({{0, 0, 0}}));
        for (uint32_t key : c.heldBefore) sendKey(wm::WM_KEYDOWN, key);
        frames(8);
        sendKey(wm::WM_KILLFOCUS, 0);
        if (c.pressedAfter != 0) sendKey(wm::WM_KEYDOWN, c.pressedAfter);
        const float before = game->paddle.x;
        frames(8);
        EXPECT_FLOAT_EQ(game->paddle.x, before + c.movesAfter * move);
        for (uint32_t key : {wm::VK_LEFT, wm::VK_RIGHT}) sendKey(wm::WM_KEYUP, key);
    }
}

// The mouse steers: the paddle glides toward being centred under the mouse's x, at most three
// times its key speed a frame, stops there, stays within the walls; an arrow key takes over
// until the mouse moves again.
TEST_F(PlayTest, TheMouseSteersThePaddleAndTheKeysStillWork) {
    const float reach = 3.0f * 12.5f * gametest::Step;
    play();
    game->startLevel(gametest::bricksAt({{0, 0, 0}}));
    auto mouseTo = [](float boardX) {
        const int32_t x = windowX(BoardCoordinates::toPixelX(boardX));
        zel::events::WinEvent move(zel::events::WinEventType, nullptr, wm::WM_MOUSEMOVE, 0,
                                   wm::makeLParam(x, 300));
        windowMessages().dispatchEvent(move);
    };
    struct Case {
        const char* name;
        float mouseX;
        float restX;  // the paddle's left end once it got there
    };
    const Case cases[] = {
        {"right of the paddle", 25.0f, 23.0f},
        {"left of it", 4.0f, 2.0f},
        {"beyond the right wall: stops at the wall", 40.0f, 26.0f},
        {"on the left wall: stops at the wall", 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mouseTo(c.mouseX);
        float previous = game->paddle.x;
        int frames = 0;
        for (; frames < 128 && game->paddle.x != c.restX; ++frames) {
            frame();
            EXPECT_LE(std::fabs(game->paddle.x - previous), reach * 1.0001f) << "frame " << frames;
            previous = game->paddle.x;
        }
        EXPECT_EQ(game->paddle.x, c.restX);
        frame();
        EXPECT_EQ(game->paddle.x, c.restX) << "it stays under the mouse";
    }

    // Left held: the keys move it, the mouse standing still does not pull it back.
    sendKey(wm::WM_KEYDOWN, wm::VK_LEFT);
    frames(4);
    sendKey(wm::WM_KEYUP, wm::VK_LEFT);
    EXPECT_EQ(game->paddle.x, 0.0f);
    mouseTo(15.0f);
    frames(4);
    EXPECT_FLOAT_EQ(game->paddle.x, 4.0f * reach) << "the mouse moved: it follows again";
    sendKey(wm::WM_KEYDOWN, wm::VK_RIGHT);
    const float atKey = game->paddle.x;
    frame();
    EXPECT_FLOAT_EQ(game->paddle.x, atKey + 12.5f * gametest::Step) << "a key takes over";
    sendKey(wm::WM_KEYUP, wm::VK_RIGHT);
    frames(4);
    EXPECT_FLOAT_EQ(game->paddle.x, atKey + 12.5f * gametest::Step) << "until the mouse moves";
}

// The mouse's window pixel to the board through the stage's scale and letterbox bars.
TEST(PaddleMouse, WindowPixelsToBoardUnits) {
    struct Case {
        int32_t width, height, windowX;
        float boardX;
    };
    const Case cases[] = {
        {1024, 768, 512, 15.0f}, {1024, 768, 32, 0.0f},
        {1024, 768, 992, 30.0f}, {2048, 1536, 1024, 15.0f},
        {512, 384, 16, 0.0f},    {1280, 768, 640, 15.0f},  // bars of 128 pixels either side
        {1280, 768, 160, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.windowX));
        zel::Screen::setRealSize(c.width, c.height);
        EXPECT_FLOAT_EQ(PaddleController::boardXOfWindowX(c.windowX), c.boardX);
    }
    zel::Screen::setRealSize(1024, 768);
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

TEST_F(PlayTest, ANewBallShowsNoPictureOrSparkAnywhereTheBallIsNot) {
    // Every new ball is made at (15, 20) and only its first step puts it where it is; that
    // point, window (512, 672), must stay dark. An orbiting ball is on its circle at the phase of
    // the game time from the start.
    const int32_t left = 512 - 24, top = 672 - 24, side = 48;
    struct Case {
        const char* name;
        std::function<BallModel*(Game&)> make;  // returns the new ball, before its first step
    };
    const Case cases[] = {
        {"the first ball of a level",
         [](Game& g) {
             g.startLevel(gametest::bricksAt({{0, 0, 0}}));
             return g.balls.at(0);
         }},
        {"the ball after a lost one",
         [this](Game& g) {
             BallModel* lost = g.balls.at(0);
             lost->state = BallModel::State::InPlay;
             lost->y = 26.0f;
             frame();  // the game removes it and puts a new one on the orbit
             EXPECT_NE(g.balls.at(0), lost);
             return g.balls.at(0);
         }},
        {"a split ball",
         [](Game& g) {
             BallModel* source = g.balls.at(0);
             source->state = BallModel::State::InPlay;
             source->x = 10.0f;
             source->y = 10.0f;
             source->vx = source->vy = 0.0f;
             return g.spawnSplitBall(*source, 15.0f);
         }},
    };
    play();
    game->startLevel(gametest::bricksAt({{0, 0, 0}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames(40);  // the sparks of earlier balls have died out
        BallModel* ball = c.make(*game);
        auto views = childrenOf<BallView>(ball);
        ASSERT_EQ(views.size(), 1u);
        BallView* view = views[0];
        zel::Vec2 at{ball->x, ball->y};
        if (!ball->isInPlay()) {
            const float phase = BallModel::OrbitRate * zel::FrameTime::current().gameTime;
            at = {15.0f + std::cos(phase), 15.0f + std::sin(phase)};
            EXPECT_EQ(view->x, BoardCoordinates::toPixelX(at.x)) << "placed when it is made";
            EXPECT_EQ(view->y, BoardCoordinates::toPixelY(at.y));
        }
        // A split ball is given its place after its view is made; drawing places the view.
        draw();
        EXPECT_EQ(view->x, BoardCoordinates::toPixelX(at.x));
        EXPECT_EQ(view->y, BoardCoordinates::toPixelY(at.y));
        EXPECT_EQ(litPixels(left, top, side, side), 0) << "before its first step";

        frame();
        draw();
        ASSERT_GT(view->trail->drawnCount, 0) << "the trail shed sparks";
        EXPECT_EQ(view->x, BoardCoordinates::toPixelX(ball->x));
        EXPECT_EQ(view->y, BoardCoordinates::toPixelY(ball->y));
        EXPECT_EQ(litPixels(left, top, side, side), 0) << "after its first step";
    }
}

TEST_F(PlayTest, PicturesShowWhereThisFramesStepLeftTheirModels) {
    play();
    game->startLevel(gametest::bricksAt({{0, 0, 0}}));
    frames(2);
    // A ball moving 2 units a frame along row 10, the paddle one frame of the right arrow short
    // of x = 13.78125 (window 473), and a powerup falling: each model moves after its view's
    // update in the frame, and all three end on whole pixels.
    BallModel* ball = game->balls.at(0);
    ball->state = BallModel::State::InPlay;
    ball->x = 8.0f;
    ball->y = 10.0f;
    ball->vx = 128.0f;
    ball->vy = 0.0f;
    game->paddle.x = 13.78125f - 12.5f * gametest::Step;
    auto* powerup = new PowerupModel(&game->paddle);
    powerup->x = 24.0f;
    powerup->y = 5.0f;
    auto* powerupView = new PowerupView(powerup);
    powerup->addChild(powerupView);
    game->board->addChild(powerup);
    sendKey(wm::WM_KEYDOWN, wm::VK_RIGHT);
    frame();
    sendKey(wm::WM_KEYUP, wm::VK_RIGHT);
    ASSERT_EQ(ball->x, 10.0f);
    ASSERT_EQ(game->paddle.x, 13.78125f);

    int32_t ballW = 0, ballH = 0, paddleW = 0, paddleH = 0;
    const std::vector<uint32_t> ballPicture = picturePixels(BallView::Picture, &ballW, &ballH);
    const std::vector<uint32_t> paddlePicture =
        picturePixels(PaddleView::Picture, &paddleW, &paddleH);
    draw();
    // The rows through the middle of each picture, where the models are now: the ball centred
    // on window (352, 352), the paddle's left end at window (473, 704).
    std::vector<uint32_t> ballRow, ballExpected, paddleRow, paddleExpected;
    for (int32_t px = 0; px < ballW; ++px) {
        ballRow.push_back(pixel(352 - ballW / 2 + px, 352));
        ballExpected.push_back(ballPicture[static_cast<size_t>((ballH / 2) * ballW + px)]);
    }
    for (int32_t px = 0; px < paddleW; ++px) {
        paddleRow.push_back(pixel(473 + px, 704 + paddleH / 2));
        paddleExpected.push_back(paddlePicture[static_cast<size_t>((paddleH / 2) * paddleW + px)]);
    }
    EXPECT_EQ(ballRow, ballExpected);
    EXPECT_EQ(paddleRow, paddleExpected);
    EXPECT_EQ(powerupView->x, BoardCoordinates::toPixelX(24.5f));
    EXPECT_EQ(powerupView->y, BoardCoordinates::toPixelY(powerup->y + 0.5f));
    EXPECT_EQ(powerup->y, 5.0f + 4.0f * gametest::Step);
}

// A tough brick shows its cracks after a hit, in its cell; a caught lasting powerup leaves its
// label flashing on the board, in the table's words.
TEST_F(PlayTest, ToughBricksCrackAndCaughtPowerupsShowTheirLabel) {
    DefaultContentLoader dataRoot;
    zel::setContentLoader(&dataRoot);
    play();
    game->startLevel(parseLevel("\n  T"));  // column 2, row 1: window (160, 64)
    frame();
    draw();
    // A point on the first crack of the picture (its groove runs through (27, 10)).
    const int32_t cx = 27, cy = 10;
    const uint32_t whole = picturePixel(picture("element_tough3_rectangle.png"), cx, cy);
    const uint32_t cracked = picturePixel(picture("element_tough3_cracked1.png"), cx, cy);
    ASSERT_NE(whole, cracked);
    draw();
    EXPECT_EQ(pixel(160 + cx, 64 + cy), whole);
    game->bricks[0]->onCollision({0.0f, 0.0f});
    frame();
    draw();
    EXPECT_EQ(pixel(160 + cx, 64 + cy), cracked);
    EXPECT_EQ(childrenOf<BrickView>(game->board).size(), 1u) << "a tough brick that holds stays";

    PowerupModel powerup(&game->paddle);
    powerup.type = PowerupModel::Wider;
    zel::events::Event deploy(PowerupDeploy);
    deploy.target = &powerup;
    game->handleEvent(PowerupDeploy, &deploy);
    const auto labels = childrenOf<PowerupLabel>(game->board);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text->text, "WIDER PADDLE");
    frames(64 * 2);
    EXPECT_TRUE(childrenOf<PowerupLabel>(game->board).empty()) << "gone after its time";
    zel::setContentLoader(nullptr);
}

// The level's title comes from the localisation table in the language set, numbered from 1.
TEST(LevelTitle, NumberAndNameInEachLanguage) {
    DefaultContentLoader dataRoot;
    zel::setContentLoader(&dataRoot);
    struct Case {
        const char* language;
        int32_t level;
        const char* title;
    };
    const Case cases[] = {
        {"en", 6, "Level 7 - The Castle"},       {"fr", 6, "Niveau 7 - Le Château"},
        {"de", 6, "Level 7 - Die Burg"},         {"en", 0, "Level 1 - First Light"},
        {"en", 23, "Level 24 - The Last Stand"}, {"en", 30, "Level 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.level));
        zel::setLanguage(c.language);
        EXPECT_EQ(levelTitle(c.level), c.title);
    }
    // Every level of the campaign has its name in every language of the table.
    for (const char* language : {"en", "fr", "de"}) {
        zel::setLanguage(language);
        for (int32_t level = 0; level < 24; ++level) {
            EXPECT_NE(levelTitle(level).find(" - "), std::string::npos) << language << " " << level;
        }
    }
    zel::setLanguage("en");
    zel::setContentLoader(nullptr);
}

// A wider or narrower paddle shows as wide as it is: its picture spans its width on the line.
TEST_F(PlayTest, ThePaddlePictureSpansTheWidthItHasNow) {
    play();
    for (const std::optional<PowerupModel::Type> type :
         {std::optional<PowerupModel::Type>{}, std::optional{PowerupModel::Wider},
          std::optional{PowerupModel::Narrower}}) {
        SCOPED_TRACE(type ? static_cast<int>(*type) : -1);
        game->startLevel(parseLevel("3"));
        if (type) {
            PowerupModel powerup(&game->paddle);
            powerup.type = *type;
            zel::events::Event deploy(PowerupDeploy);
            deploy.target = &powerup;
            game->handleEvent(PowerupDeploy, &deploy);
        }
        frame();
        draw();
        // The middle row of the picture (window y 704 + 12) from the left end to the right end.
        const int32_t left = windowX(BoardCoordinates::toPixelX(game->paddle.x));
        const int32_t right = left + static_cast<int32_t>(32.0f * game->paddle.width);
        EXPECT_NE(pixel(left + 4, 716), Black) << "the left end";
        EXPECT_NE(pixel(right - 4, 716), Black) << "the right end";
        EXPECT_EQ(pixel(right + 3, 716), Black) << "nothing past it";
        EXPECT_EQ(pixel(left - 3, 716), Black) << "nothing before it";
    }
}

}  // namespace bricks
