// The game screen's heads-up display in play, on a real GL context: the pieces fade in at each
// level start, the spare-ball icons follow the lives, the score text follows the score; and a
// screen that lacks pieces (or is missing altogether) still gives a playable game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/GameEvents.h"
#include "game/play/GameScreen.h"
#include "game/play/GameScreenDocument.h"
#include "game/powerups/PowerupModel.h"
#include "tests/game/PlayTestSupport.h"
#include "zel/behaviours/Delay.h"
#include "zel/core/Log.h"
#include "zel/display/TextField.h"

namespace bricks {

using gametest::PlayTest;

namespace {

constexpr const char* LifePicture = "assets/flash/LIBRARY/png/life.png";
constexpr const char* Font = "assets/fonts/Neuropol-Regular.ttf";

// Where the test screen puts icon K and the score, in the game's space (origin at the centre).
float iconX(int32_t icon) { return -468.0f + 30.0f * static_cast<float>(icon); }
constexpr float IconY = -380.0f;
constexpr float ScoreX = 154.0f, ScoreY = -378.0f;

// Three outcomes of looking up "score": a text field, a child with that name but another type, or
// no child at all.
enum class ScorePiece { Field, NotAField, None };

// The defaults describe a complete screen, so makeScreen({}) leaves nothing out. With borders
// false, icons and score are ignored, because both would sit inside "borders".
struct ScreenShape {
    bool borders = true;
    std::vector<int32_t> icons = {0, 1, 2, 3, 4};
    ScorePiece score = ScorePiece::Field;
};

// Hands back the same object so that creating, naming and adding fit in one expression. The result
// is a plain DisplayObject, so text field settings are made through the caller's own pointer.
zel::DisplayObject* named(zel::DisplayObject* obj, const std::string& name) {
    obj->name = name;
    return obj;
}

// A screen as the game screen document builds it: a container with "borders", which holds the
// icons, the score and a piece of decoration.
zel::DisplayObject* makeScreen(const ScreenShape& shape) {
    auto* screen = named(new zel::DisplayObject(), "screen");
    if (!shape.borders) {
        // The screen still has a child, so the search for "borders" fails on the name and not on
        // an empty container.
        screen->addChild(named(new zel::DisplayObject(), "frame"));
        return screen;
    }
    auto* borders = named(new zel::DisplayObject(), "borders");
    screen->addChild(borders);
    borders->addChild(named(new zel::Bitmap("assets/flash/LIBRARY/png/frame_top.png"), "frame"));
    for (int32_t icon : shape.icons) {
        auto* life = named(new zel::Bitmap(LifePicture), lifeIconName(icon));
        life->setPosition(iconX(icon), IconY);
        borders->addChild(life);
    }
    if (shape.score == ScorePiece::Field) {
        auto* score = new zel::TextField(Font, 20.0f, 0.0f);
        score->width = 320.0f;
        score->setPosition(ScoreX, ScoreY);
        borders->addChild(named(score, "score"));
    } else if (shape.score == ScorePiece::NotAField) {
        borders->addChild(named(new zel::DisplayObject(), "score"));
    }
    return screen;
}

// Null when either "borders" or the named child is absent; the screen itself must not be null.
zel::DisplayObject* piece(zel::DisplayObject* screen, const std::string& name) {
    zel::DisplayObject* borders = screen->getChildByName("borders");
    return borders ? borders->getChildByName(name) : nullptr;
}

}  // namespace

// Changes lives and score through the game's own rules, so the display is tested by what reaches
// it from the game and not by direct calls.
class GameScreenTest : public PlayTest {
  protected:
    // The only ball falls below the loss line; the next update counts the life.
    void loseBall() {
        ASSERT_FALSE(game->balls.empty());
        // Every ball goes, since one left in play would keep the life from being counted.
        for (BallModel* ball : game->balls) {
            ball->state =
                BallModel::State::InPlay;  // an orbiting ball would be put back on its circle
            ball->vx = ball->vy = 0.0f;
            // y grows downwards and a ball is lost only beyond 25, so 26 is just past the line.
            ball->y = 26.0f;
        }
        frame();
    }
    void catchBonus() {
        // No falling or catching is needed: the game gets the event directly, and the call returns
        // before this local powerup goes out of scope.
        PowerupModel bonus(&game->paddle);
        bonus.type = PowerupModel::Bonus;
        zel::events::Event deploy(PowerupDeploy);
        deploy.target = &bonus;
        game->handleEvent(PowerupDeploy, &deploy);
    }
};

TEST_F(GameScreenTest, PiecesFadeInIconsFollowTheLivesAndTheTextTheScore) {
    zel::DisplayObject* screen = makeScreen({});
    play(screen);
    ASSERT_EQ(game->children.front(), screen);
    game->startLevel(gametest::bricksAt({{0, 0, 0}}));

    zel::DisplayObject* borders = screen->getChildByName("borders");
    // Checked before any frame has run: each piece, decoration included, starts fully transparent
    // with a Delay as its last child holding back the fade.
    for (zel::DisplayObject* p : borders->children) {
        SCOPED_TRACE(p->name);
        EXPECT_EQ(p->color.a, 0.0f);
        ASSERT_FALSE(p->children.empty());
        EXPECT_NE(dynamic_cast<zel::behaviours::Delay*>(p->children.back()), nullptr);
    }
    // A level starts with 3 lives, and the icons show the spares: 3 - 1 = 2, so life0 and life1.
    const bool visibleAtStart[] = {true, true, false, false, false};
    for (int32_t icon = 0; icon < 5; ++icon) {
        EXPECT_EQ(piece(screen, lifeIconName(icon))->visible, visibleAtStart[icon]) << icon;
    }
    auto* score = dynamic_cast<zel::TextField*>(piece(screen, "score"));
    ASSERT_NE(score, nullptr);

    // The text is written during the update, not by the level start, so one frame must pass first.
    frame();
    EXPECT_EQ(score->text, "Score: 0");
    // Every piece has appeared by 0.5 + 0.5 + 0.15 seconds.
    frames(75);
    for (zel::DisplayObject* p : borders->children) EXPECT_EQ(p->color.a, 1.0f) << p->name;

    // The expected colour comes from the picture itself, at the same offset of 12, 12 that is
    // added to the icon's corner below.
    const uint32_t icon = picturePixel(LifePicture, 12, 12);
    draw();
    // Game space is centred on 512, 384, so icon 1 at -438, -380 is sampled at pixel 86, 16.
    EXPECT_EQ(
        pixel(512 + static_cast<int32_t>(iconX(1)) + 12, 384 + static_cast<int32_t>(IconY) + 12),
        icon);
    // Icon 2 would cover pixel 116, 16; it is hidden, so the background shows.
    EXPECT_EQ(
        pixel(512 + static_cast<int32_t>(iconX(2)) + 12, 384 + static_cast<int32_t>(IconY) + 12),
        Black);
    // Counts non-black pixels in the 320 by 20 area whose corner is the field's position; it
    // proves that something is drawn, not which letters.
    int lit = 0;
    for (int32_t x = 0; x < 320; ++x) {
        for (int32_t y = 0; y < 20; ++y) lit += pixel(512 + 154 + x, 384 - 378 + y) != Black;
    }
    EXPECT_GT(lit, 0) << "the score is drawn";

    loseBall();
    EXPECT_EQ(game->lives(), 2);
    EXPECT_TRUE(piece(screen, "life0")->visible);
    EXPECT_FALSE(piece(screen, "life1")->visible);

    catchBonus();
    frame();
    EXPECT_EQ(score->text, "Score: 25");

    // Lives go from 2 to 1 to 0. Each call runs a frame, so the replacement ball exists before the
    // second call moves it.
    loseBall();
    loseBall();
    EXPECT_FALSE(game->playing());
    EXPECT_FALSE(piece(screen, "life0")->visible);
    // The score no longer changes, so rewriting the same text would go unnoticed; a marker string
    // reveals any write.
    score->text = "kept";
    frame();
    EXPECT_EQ(score->text, "kept") << "an ended game leaves the text alone";
}

TEST_F(GameScreenTest, AScreenMissingPiecesStillPlaysAndSaysOnceWhatIsMissing) {
    struct Case {
        const char* name;
        bool hasScreen;
        ScreenShape shape;
        std::vector<std::string> missing;  // the pieces the log names
    };
    // Without "borders" a single line is expected: the icons and score inside it are not reported
    // separately. The strings stand in the order in which the log must name them.
    const Case cases[] = {
        {"no screen at all", false, {}, {"\"borders\""}},
        {"no borders", true, {false, {}, ScorePiece::Field}, {"\"borders\""}},
        {"no life1 and no score",
         true,
         {true, {0, 2, 3, 4}, ScorePiece::None},
         {"\"life1\" in \"borders\"", "\"score\" text field in \"borders\""}},
        {"a score that is not a text field",
         true,
         {true, {0, 1, 2, 3, 4}, ScorePiece::NotAField},
         {"\"score\" text field in \"borders\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        // Other log lines are ignored. The sink refers to this pass's local vector, so it is taken
        // out before the vector goes.
        zel::Log::setLineSink([&lines](const std::string& line) {
            if (line.find("The game screen has no") != std::string::npos) lines.push_back(line);
        });
        zel::DisplayObject* screen = c.hasScreen ? makeScreen(c.shape) : nullptr;
        play(screen);
        gametest::EventRecord record;
        game->addEventListener(GameOver, &record);

        // A whole level's worth of heads-up changes: fade-in, score, two lost lives, a bonus.
        game->startLevel(gametest::bricksAt({{0, 0, 0}}));
        frames(3);
        loseBall();
        catchBonus();
        frames(3);
        loseBall();
        loseBall();
        frames(75);  // past the fade-in
        EXPECT_EQ(record.count(GameOver), 1);
        // The record is local to this pass, so it must stop listening before it is destroyed.
        game->removeEventListener(GameOver, &record);
        zel::Log::setLineSink(nullptr);

        // Equal counts show that each gap is logged once despite all the frames and changes above,
        // and keep the index into c.missing in range.
        ASSERT_EQ(lines.size(), c.missing.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NE(lines[i].find(c.missing[i]), std::string::npos) << lines[i];
        }
        // What is there is still kept up to date.
        if (c.hasScreen && c.shape.borders) {
            // Every case with borders includes life0, so the pointer is not null here; with no
            // lives left it must be hidden.
            EXPECT_FALSE(piece(screen, "life0")->visible);
            EXPECT_EQ(piece(screen, "life0")->color.a, 1.0f);
            if (c.shape.score == ScorePiece::NotAField) {
                EXPECT_EQ(piece(screen, "score")->color.a, 1.0f) << "it still fades in";
            }
        }
        // The next case gets a fresh game.
        stage.removeChild(game);
        // Removal only queues the old game; this pass deletes it, after which the pointer must be
        // replaced before use.
        zel::DisplayObject::deleteRemoved();
        game = new Game();
        game->setPosition(512.0f, 384.0f);
        stage.addChild(game);
    }
}

TEST_F(GameScreenTest, TheScreenGoesUnderTheBoardWhenAttachedAfterALevelStarted) {
    game->startLevel(gametest::bricksAt({{0, 0, 0}}));
    zel::DisplayObject* board = game->board;
    const size_t before = game->children.size();
    // The board already exists, so a screen merely appended would cover it; the checks below
    // require it at the front.
    attachPlayViews(*game, nullptr);
    EXPECT_EQ(game->children.size(), before) << "no screen, nothing added";

    zel::DisplayObject* screen = makeScreen({});
    attachPlayViews(*game, screen);
    ASSERT_EQ(game->children.size(), before + 1);
    EXPECT_EQ(game->children.front(), screen);
    EXPECT_EQ(game->children.back(), board);
}

TEST_F(GameScreenTest, TheShippedGameScreenHasEveryPiece) {
    std::vector<std::string> missing;
    zel::Log::setLineSink([&missing](const std::string& line) {
        if (line.find("The game screen has no") != std::string::npos) missing.push_back(line);
    });
    // Uses the real document instead of makeScreen, so its piece names must match those the game
    // looks up.
    zel::DisplayObject* screen = loadGameScreen();
    ASSERT_NE(screen, nullptr);
    play(screen);
    game->startLevel(gametest::bricksAt({{0, 0, 0}}));
    frame();
    zel::Log::setLineSink(nullptr);

    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    const bool visible[] = {true, true, false, false, false};
    for (int32_t icon = 0; icon < 5; ++icon) {
        zel::DisplayObject* life = piece(screen, lifeIconName(icon));
        ASSERT_NE(life, nullptr) << icon;
        EXPECT_EQ(life->visible, visible[icon]) << icon;
    }
    auto* score = dynamic_cast<zel::TextField*>(piece(screen, "score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->text, "Score: 0");
    // The hand-built screens have no "total" and the cases above expect no log line for it, so its
    // presence is checked here directly.
    auto* total = dynamic_cast<zel::TextField*>(piece(screen, "total"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->text, "Total: 0");
}

}  // namespace bricks
