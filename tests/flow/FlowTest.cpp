// The flow between the menu and the levels, frame by frame with an exact step: what start-up
// shows, the tweens of each screen change at their end values, the music changes, the level
// counter after wins and losses, the end of a campaign, and the taps the flow must ignore.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/LevelFile.h"
#include "game/flow/FinaleSequence.h"
#include "game/flow/Flow.h"
#include "game/flow/LoseSequence.h"
#include "game/flow/Menu.h"
#include "game/flow/Music.h"
#include "game/flow/Pause.h"
#include "game/flow/WinSequence.h"
#include "game/meta/HighScoreStore.h"
#include "game/meta/Scoreboard.h"
#include "game/meta/WindowMessages.h"
#include "game/play/Game.h"
#include "game/play/GameEvents.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/Touch.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/display/TextField.h"
#include "zel/events/EventDispatcher.h"
#include "zel/events/WinMessageCodes.h"
#include "zel/particles/EmitterFireAndForget.h"
#include "zel/render/Renderer.h"

namespace bricks {

namespace {

using flowtest::Step;

class FlowTest : public flowtest::FlowFixture {
  protected:
    // Every brick loses its hit points; the game finds the level cleared in its next update.
    void clearLevel() {
        for (BrickModel* brick : flow->game->bricks) brick->setHits(0);
    }
    // The last ball goes and no life is left to replace it: the game reports the loss in its
    // next update.
    void loseLastBall() {
        Game& game = *flow->game;
        game.setLives(1);
        for (BallModel* ball : game.balls) game.board->removeChild(ball);
        game.balls.clear();
    }
    size_t bricksOf(int level) { return loadLevel(levelPath(level)).size(); }
    // Celebration bursts on the game (brick smoke and explosions go to the board).
    int bursts() {
        int n = 0;
        for (zel::DisplayObject* c : flow->game->children) {
            n += dynamic_cast<zel::particles::EmitterFireAndForget*>(c) != nullptr ? 1 : 0;
        }
        return n;
    }
    int childrenOfType(zel::DisplayObject* parent, const std::string& name) {
        int n = 0;
        for (zel::DisplayObject* c : parent->children) n += c->name == name ? 1 : 0;
        return n;
    }
};

TEST_F(FlowTest, StartsOnTheMenuWithTheMenuMusicAndAnIdleHiddenGame) {
    ASSERT_EQ(flow->children.size(), 6u);
    // The picture and the aura, drawn through the backdrop's cached layer.
    EXPECT_EQ(flow->children[0]->name, "Backdrop");
    zel::DisplayObject* content = flow->children[0]->getChildByName("BackdropContent");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->children.size(), 2u);
    EXPECT_EQ(content->children[0]->name, "Background");
    EXPECT_EQ(content->children[1]->name, "Aura");
    EXPECT_EQ(flow->children[1], flow->menu);
    EXPECT_EQ(flow->children[2], flow->game);
    EXPECT_EQ(flow->children[3], flow->scoreboard);  // the high scores, hidden
    EXPECT_FALSE(flow->scoreboard->visible);
    EXPECT_EQ(flow->children[4]->name, "SettingKeys");
    EXPECT_EQ(flow->children[5], static_cast<zel::DisplayObject*>(flow->pause))
        << "last: a pause's overlay lies over everything";
    for (zel::DisplayObject* screen : {static_cast<zel::DisplayObject*>(flow->menu),
                                       static_cast<zel::DisplayObject*>(flow->game)}) {
        EXPECT_EQ(screen->x, 512.0f);
        EXPECT_EQ(screen->y, 384.0f);
    }
    EXPECT_EQ(flow->state(), Flow::State::Menu);
    EXPECT_FALSE(flow->game->visible);
    EXPECT_EQ(flow->game->scaleX, 0.0f);
    EXPECT_EQ(flow->game->scaleY, 0.0f);
    EXPECT_EQ(flow->game->board, nullptr);
    EXPECT_EQ(music.changes, std::vector<std::string>{Music::MenuTrack});
    EXPECT_EQ(buttonText(Menu::StartButton), "Start");
    EXPECT_EQ(buttonText(Menu::HighScoresButton), "High Scores");

    frames(60);
    EXPECT_EQ(flow->game->board, nullptr);
    EXPECT_FALSE(flow->game->playing());
}

TEST_F(FlowTest, StartPlaysLevelZeroAndTheTweensEndOneSecondAfterTheTap) {
    tap(Menu::StartButton);
    EXPECT_EQ(flow->state(), Flow::State::Playing);
    EXPECT_TRUE(flow->game->visible);
    ASSERT_NE(flow->game->board, nullptr);
    EXPECT_EQ(flow->game->bricks.size(), bricksOf(0));
    EXPECT_EQ(music.changes, (std::vector<std::string>{Music::MenuTrack, Music::GameTrack}));

    // Half a second in, the game's tweens still wait in their delays.
    frames(31);
    EXPECT_EQ(flow->game->scaleX, 0.0f);
    // One second after the tap, and one frame: the alpha delay sits behind the scale delay, and
    // when that one removes itself the walk passes over the alpha delay for that frame.
    frames(34);
    EXPECT_EQ(flow->menu->scaleX, 10.0f);
    EXPECT_EQ(flow->menu->scaleY, 10.0f);
    EXPECT_EQ(flow->menu->color.a, 0.0f);
    EXPECT_EQ(flow->game->scaleX, 1.0f);
    EXPECT_EQ(flow->game->scaleY, 1.0f);
    EXPECT_EQ(flow->game->color.a, 1.0f);
    EXPECT_EQ(tweensOn(flow->menu) + tweensOn(flow->game), 0);
}

// The menu faded out over the game issues no draw: a frame draws what it draws with the menu
// taken out of the walk altogether.
TEST_F(FlowTest, TheFadedOutMenuIssuesNoDraw) {
    zel::Renderer::instance().initialize();
    auto drawsOfAFrame = [this] {
        gltest::reset();
        stage.render(zel::Color{});
        zel::Renderer::instance().batch.flush();
        return gltest::count("glDrawArrays") + gltest::count("glDrawElements");
    };
    const int onTheMenu = drawsOfAFrame();
    tap(Menu::StartButton);
    frames(65);
    ASSERT_EQ(flow->menu->color.a, 0.0f);
    const int faded = drawsOfAFrame();
    flow->menu->visible = false;
    const int taken = drawsOfAFrame();
    flow->menu->visible = true;
    EXPECT_EQ(faded, taken);
    EXPECT_GT(onTheMenu, taken) << "the menu drew while it was shown";
}

// The flow answers "MenuOnHighlights" with the high-score table (ScoreboardTest has the rest).
TEST_F(FlowTest, HighScoresRaisesItsEventAndTheFlowShowsTheTable) {
    flowtest::EventRecord highlights;
    flow->menu->addEventListener(MenuOnHighlights, &highlights);
    flow->menu->addEventListener(MenuOnStart, &highlights);
    tap(Menu::HighScoresButton);
    frames(64);
    EXPECT_EQ(highlights.types, std::vector<std::string>{MenuOnHighlights});
    EXPECT_EQ(highlights.targets, std::vector<zel::DisplayObject*>{nullptr});
    EXPECT_EQ(flow->state(), Flow::State::Scores);
    EXPECT_TRUE(flow->scoreboard->visible);
    EXPECT_EQ(flow->game->board, nullptr);
    EXPECT_EQ(flow->menu->scaleX, 10.0f);
    EXPECT_EQ(flow->menu->color.a, 0.0f);
    EXPECT_EQ(music.changes.size(), 1u);
    flow->menu->removeEventListener(MenuOnHighlights, &highlights);
    flow->menu->removeEventListener(MenuOnStart, &highlights);
}

// The menu stays in the tree during play, so any click would tap "Start" again; so would the
// second tap of a double click.
TEST_F(FlowTest, StartIsIgnoredUnlessTheMenuIsShown) {
    tap(Menu::StartButton);
    zel::DisplayObject* board = flow->game->board;
    tap(Menu::StartButton);  // the double click
    frames(120);
    tap(Menu::StartButton);  // a click in the level
    EXPECT_EQ(flow->game->board, board);
    EXPECT_EQ(music.changes.size(), 2u);
    EXPECT_EQ(flow->menu->scaleX, 10.0f);
    EXPECT_EQ(flow->menu->color.a, 0.0f);

    clearLevel();
    frames(2);
    ASSERT_EQ(flow->state(), Flow::State::Won);
    tap(Menu::StartButton);  // during the win sequence
    EXPECT_EQ(flow->state(), Flow::State::Won);
    EXPECT_EQ(flow->level(), 1);
}

TEST_F(FlowTest, AWinPlaysTheSequenceThenTheNextLevelWithoutTheMenu) {
    tap(Menu::StartButton);
    frames(64);
    clearLevel();
    frames(1);
    EXPECT_EQ(flow->state(), Flow::State::Won);
    EXPECT_EQ(flow->level(), 1);
    EXPECT_EQ(childrenOfType(flow->game, "WinSequence"), 1);
    zel::DisplayObject* wonBoard = flow->game->board;

    // The sequence lasts 7 seconds; the next level starts in the frame it ends.
    frames(7 * 64 - 2);
    EXPECT_EQ(flow->game->board, wonBoard);
    frames(2);
    EXPECT_EQ(flow->state(), Flow::State::Playing);
    EXPECT_NE(flow->game->board, wonBoard);
    EXPECT_EQ(flow->game->bricks.size(), bricksOf(1));
    EXPECT_TRUE(flow->game->playing());
    EXPECT_EQ(childrenOfType(flow->game, "WinSequence"), 0);
    EXPECT_EQ(flow->menu->color.a, 0.0f);
    EXPECT_EQ(flow->game->scaleX, 1.0f);
    EXPECT_EQ(music.changes.size(), 2u) << "the music does not change between levels";
}

TEST_F(FlowTest, ALossShowsGameOverReturnsToTheMenuAndTheNextStartIsLevelZero) {
    tap(Menu::StartButton);
    frames(64);
    clearLevel();
    frames(7 * 64 + 1);
    ASSERT_EQ(flow->level(), 1);
    ASSERT_EQ(flow->game->bricks.size(), bricksOf(1));

    loseLastBall();
    frames(1);
    EXPECT_EQ(flow->state(), Flow::State::Lost);
    EXPECT_EQ(flow->level(), 0);
    ASSERT_EQ(childrenOfType(flow->game, "LoseSequence"), 1);
    frames(5 * 64 - 2);
    EXPECT_EQ(flow->state(), Flow::State::Lost);
    frames(2);
    EXPECT_EQ(flow->state(), Flow::State::Menu);
    EXPECT_EQ(music.changes.back(), Music::MenuTrack);
    EXPECT_EQ(music.changes.size(), 3u);

    // Game away in 0.35 s, menu back after 0.5 s plus 0.35 s.
    frames(64);
    EXPECT_EQ(flow->game->scaleX, 0.0f);
    EXPECT_EQ(flow->game->color.a, 0.0f);
    EXPECT_EQ(flow->menu->scaleX, 1.0f);
    EXPECT_EQ(flow->menu->color.a, 1.0f);

    tap(Menu::StartButton);
    EXPECT_EQ(flow->state(), Flow::State::Playing);
    EXPECT_EQ(flow->game->bricks.size(), bricksOf(0));
}

// GAME OVER shows the game's total, the scores of every level of that game; the next Start
// begins a new game with a total of 0.
TEST_F(FlowTest, GameOverShowsTheTotalOfTheGameAndANewGameStartsAtZero) {
    Game& game = *flow->game;
    tap(Menu::StartButton);
    frames(64);
    game.addPoints(50);
    clearLevel();
    frames(7 * 64 + 1);
    ASSERT_EQ(flow->level(), 1);
    game.addPoints(25);
    EXPECT_EQ(game.total(), 75);

    loseLastBall();
    frames(1);
    ASSERT_EQ(flow->state(), Flow::State::Lost);
    LoseSequence* lose = nullptr;
    for (zel::DisplayObject* c : game.children) {
        if (auto* l = dynamic_cast<LoseSequence*>(c)) lose = l;
    }
    ASSERT_NE(lose, nullptr);
    ASSERT_NE(lose->total, nullptr);
    EXPECT_EQ(lose->total->text, "Total: 75");
    EXPECT_EQ(lose->text->text, "GAME OVER");

    // The total enters the (empty) high-score table: a name, Enter, the table, Enter.
    frames(5 * 64 + 64);
    ASSERT_EQ(flow->state(), Flow::State::Scores);
    EXPECT_EQ(game.total(), 75) << "kept for the screens after the game";
    for (const uint32_t message : {zel::events::wm::WM_CHAR, zel::events::wm::WM_KEYDOWN,
                                   zel::events::wm::WM_KEYUP, zel::events::wm::WM_KEYDOWN}) {
        zel::events::WinEvent event(
            zel::events::WinEventType, nullptr, message,
            message == zel::events::wm::WM_CHAR ? 'A' : zel::events::wm::VK_RETURN, 0);
        windowMessages().dispatchEvent(event);
    }
    frames(2);
    ASSERT_EQ(flow->state(), Flow::State::Menu);
    EXPECT_EQ(flow->scoreboard->store().table().rows().at(0).score, 75);
    frames(64);
    tap(Menu::StartButton);
    EXPECT_EQ(game.total(), 0);
}

// The menu by keyboard: Up and Down move a visible focus (Start has it first), Enter and Space
// press the focused button with the events of a tap; keys count only while the menu is shown.
TEST_F(FlowTest, TheMenuByKeyboard) {
    flowtest::EventRecord record;
    flow->menu->addEventListener(MenuOnHighlights, &record);
    auto press = [](uint32_t key) {
        zel::events::WinEvent down(zel::events::WinEventType, nullptr, zel::events::wm::WM_KEYDOWN,
                                   key, 0);
        windowMessages().dispatchEvent(down);
        zel::events::WinEvent up(zel::events::WinEventType, nullptr, zel::events::wm::WM_KEYUP, key,
                                 0);
        windowMessages().dispatchEvent(up);
    };
    auto label = [this](const char* button) {
        return flow->menu->button(button)->getChildByName("text")->color;
    };
    const zel::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_FALSE(flow->menu->isFocusShown());
    EXPECT_EQ(label(Menu::StartButton), white) << "no focus shown before a key";

    press(zel::events::wm::VK_DOWN);  // the first key shows the focus where it is
    EXPECT_TRUE(flow->menu->isFocusShown());
    EXPECT_EQ(flow->menu->focusedButton(), flow->menu->button(Menu::StartButton));
    EXPECT_EQ(label(Menu::StartButton), Menu::FocusColour);
    EXPECT_EQ(label(Menu::HighScoresButton), white);
    press(zel::events::wm::VK_DOWN);
    EXPECT_EQ(flow->menu->focusedButton(), flow->menu->button(Menu::HighScoresButton));
    EXPECT_EQ(label(Menu::StartButton), white);
    EXPECT_EQ(label(Menu::HighScoresButton), Menu::FocusColour);
    press(zel::events::wm::VK_DOWN);  // round again
    EXPECT_EQ(flow->menu->focusedButton(), flow->menu->button(Menu::StartButton));
    press(zel::events::wm::VK_UP);
    EXPECT_EQ(flow->menu->focusedButton(), flow->menu->button(Menu::HighScoresButton));

    press(zel::events::wm::VK_SPACE);
    EXPECT_EQ(record.types, std::vector<std::string>{MenuOnHighlights});
    EXPECT_EQ(flow->state(), Flow::State::Scores)
        << "Space on High Scores shows them, as a tap does";
    flow->menu->removeEventListener(MenuOnHighlights, &record);

    // A fresh flow: Enter on Start starts; in play the menu's keys do nothing.
    TearDown();
    SetUp();
    flow->menu->addEventListener(MenuOnHighlights, &record);
    press(zel::events::wm::VK_RETURN);
    EXPECT_EQ(flow->state(), Flow::State::Playing) << "Enter on Start starts, as a tap does";
    EXPECT_EQ(flow->game->bricks.size(), bricksOf(0));
    zel::DisplayObject* board = flow->game->board;
    frames(2);
    for (uint32_t key :
         {zel::events::wm::VK_RETURN, zel::events::wm::VK_SPACE, zel::events::wm::VK_DOWN}) {
        press(key);
    }
    EXPECT_EQ(flow->game->board, board);
    EXPECT_EQ(flow->state(), Flow::State::Playing);
    EXPECT_EQ(record.types.size(), 1u);
    flow->menu->removeEventListener(MenuOnHighlights, &record);
}

// A start while the menu is still coming back: the menu's pending fade-in must not bring it
// back over the level.
TEST_F(FlowTest, AStartDuringTheMenuFadeInKeepsTheMenuAway) {
    tap(Menu::StartButton);
    frames(64);
    loseLastBall();
    frames(5 * 64 + 1);
    ASSERT_EQ(flow->state(), Flow::State::Menu);
    frames(13);  // 0.2 s: the menu's tweens are still waiting in their delays
    tap(Menu::StartButton);
    frames(2 * 64);
    EXPECT_EQ(flow->menu->scaleX, 10.0f);
    EXPECT_EQ(flow->menu->color.a, 0.0f);
    EXPECT_EQ(flow->game->scaleX, 1.0f);
    EXPECT_EQ(flow->game->color.a, 1.0f);
}

// Winning the last level ends the campaign with the finale instead of a level's win sequence:
// the final score on screen; when it ends the total enters the high scores (a name, Enter, the
// table, Enter) and the menu returns, the counter back to 0 and no level started behind it.
TEST_F(FlowTest, TheLastWinPlaysTheFinaleThenTheMenu) {
    DefaultContentLoader dataRoot;  // the finale's texts come from the localisation table
    zel::setContentLoader(&dataRoot);
    tap(Menu::StartButton);
    for (int level = 0; level < Flow::CampaignLevels; ++level) {
        SCOPED_TRACE(level);
        ASSERT_EQ(flow->state(), Flow::State::Playing);
        ASSERT_EQ(flow->game->bricks.size(), bricksOf(level));
        frames(10);
        if (level == Flow::CampaignLevels - 1) flow->game->addPoints(175);
        clearLevel();
        frames(1);
        EXPECT_EQ(flow->state(), Flow::State::Won);
        if (level < Flow::CampaignLevels - 1) {
            EXPECT_EQ(flow->level(), level + 1);
            EXPECT_EQ(childrenOfType(flow->game, "FinaleSequence"), 0);
            frames(7 * 64 + 1);
        }
    }
    EXPECT_EQ(flow->level(), 0);
    EXPECT_EQ(childrenOfType(flow->game, "WinSequence"), 0);
    ASSERT_EQ(childrenOfType(flow->game, "FinaleSequence"), 1);
    for (zel::DisplayObject* child : flow->game->children) {
        if (auto* finale = dynamic_cast<FinaleSequence*>(child)) {
            EXPECT_EQ(finale->score->text, "Final score: 175");
        }
    }
    zel::DisplayObject* lastBoard = flow->game->board;
    tap(Menu::StartButton);  // the transparent menu is still in the tree: ignored
    EXPECT_EQ(flow->game->board, lastBoard);

    frames(10 * 64 + 1);
    ASSERT_EQ(flow->state(), Flow::State::Scores);
    for (const uint32_t message : {zel::events::wm::WM_CHAR, zel::events::wm::WM_KEYDOWN,
                                   zel::events::wm::WM_KEYUP, zel::events::wm::WM_KEYDOWN}) {
        zel::events::WinEvent event(
            zel::events::WinEventType, nullptr, message,
            message == zel::events::wm::WM_CHAR ? 'A' : zel::events::wm::VK_RETURN, 0);
        windowMessages().dispatchEvent(event);
    }
    frames(2);
    EXPECT_EQ(flow->state(), Flow::State::Menu);
    const auto& best = flow->scoreboard->store().table().rows().at(0);
    EXPECT_EQ(best.score, 175);
    EXPECT_EQ(best.level, Flow::CampaignLevels);
    EXPECT_EQ(childrenOfType(flow->game, "FinaleSequence"), 0);
    EXPECT_EQ(flow->game->board, lastBoard);
    EXPECT_FALSE(flow->game->playing());
    EXPECT_EQ(music.changes,
              (std::vector<std::string>{Music::MenuTrack, Music::GameTrack, Music::MenuTrack}));

    frames(64);
    tap(Menu::StartButton);
    EXPECT_EQ(flow->state(), Flow::State::Playing);
    EXPECT_EQ(flow->game->bricks.size(), bricksOf(0));
}

}  // namespace

namespace {

// The shipped flow: the menu of the scene document, the game with its screen.
TEST(ShippedFlowTest, TheMenuDocumentGivesTheButtonsTheirLabelsAndStartPlays) {
    testsupport::glContext();
    flowtest::MusicRecord music;
    testsupport::FrameDriver driver;
    zel::DisplayObject stage;
    auto* flow = new Flow();
    stage.addChild(flow);
    for (auto [name, label] : {std::pair{Menu::StartButton, "Start"},
                               std::pair{Menu::HighScoresButton, "High Scores"}}) {
        zel::DisplayObject* button = flow->menu->button(name);
        ASSERT_NE(button, nullptr) << name;
        auto* text = dynamic_cast<zel::TextField*>(button->getChildByName("text"));
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->text, label);
    }
    ASSERT_FALSE(flow->game->children.empty());
    EXPECT_NE(flow->game->children.front()->getChildByName("borders"), nullptr)
        << "the game screen is the game's first child";

    testsupport::tap(flow->menu->button(Menu::StartButton));
    driver.frame(stage, flowtest::Step);
    EXPECT_EQ(flow->state(), Flow::State::Playing);
    EXPECT_EQ(flow->game->bricks.size(), loadLevel(levelPath(0)).size());
    stage.removeChild(flow);
    zel::DisplayObject::deleteRemoved();
}

// A menu screen that lacks a piece still makes a menu: what is there is wired, nothing crashes.
TEST(MenuTest, AScreenMissingAPieceStillMakesAMenu) {
    testsupport::glContext();
    struct Case {
        const char* name;
        bool screen, start, startText, highScores;
    };
    for (const Case c : {Case{"no document", false, false, false, false},
                         Case{"no High Scores button", true, true, true, false},
                         Case{"Start without a text field", true, true, false, true},
                         Case{"no Start button", true, false, false, true}}) {
        SCOPED_TRACE(c.name);
        zel::DisplayObject* screen = nullptr;
        if (c.screen) {
            screen = flowtest::menuScreen();
            if (!c.highScores) screen->removeChild(screen->getChildByName(Menu::HighScoresButton));
            zel::DisplayObject* start = screen->getChildByName(Menu::StartButton);
            if (!c.startText) start->removeChild(start->getChildByName("text"));
            if (!c.start) screen->removeChild(start);
        }
        zel::DisplayObject stage;
        auto* menu = new Menu(screen);
        stage.addChild(menu);
        flowtest::EventRecord record;
        menu->addEventListener(MenuOnStart, &record);
        menu->addEventListener(MenuOnHighlights, &record);
        for (const char* name : {Menu::StartButton, Menu::HighScoresButton}) {
            if (zel::DisplayObject* button = menu->button(name)) testsupport::tap(button);
        }
        std::vector<std::string> expected;
        if (c.start) expected.push_back(MenuOnStart);
        if (c.highScores) expected.push_back(MenuOnHighlights);
        EXPECT_EQ(record.types, expected);
        stage.update();
        menu->removeEventListener(MenuOnStart, &record);
        menu->removeEventListener(MenuOnHighlights, &record);
        stage.removeChild(menu);
        zel::DisplayObject::deleteRemoved();
    }
}

}  // namespace

namespace {

// A new campaign started while the finale's last bursts still fly inside the game: they end
// with the Start, and the new first level goes on undisturbed.
TEST_F(FlowTest, ANewCampaignStartedAfterTheFinaleStartsClean) {
    tap(Menu::StartButton);
    for (int level = 0; level < Flow::CampaignLevels; ++level) {
        frames(10);
        clearLevel();
        frames(level < Flow::CampaignLevels - 1 ? 7 * 64 + 1 : 10 * 64 + 1);
    }
    ASSERT_EQ(flow->state(), Flow::State::Menu);
    frames(40);  // the menu is back; the finale's last bursts are still there
    ASSERT_GT(bursts(), 0);
    tap(Menu::StartButton);
    ASSERT_EQ(flow->state(), Flow::State::Playing);
    zel::DisplayObject* board = flow->game->board;
    ASSERT_EQ(flow->game->bricks.size(), bricksOf(0));
    for (int second = 0; second < 7; ++second) {
        frames(64);
        EXPECT_EQ(childrenOfType(flow->game, "FinaleSequence"), 0) << second;
        EXPECT_EQ(bursts(), 0) << second;
    }
    EXPECT_EQ(flow->game->board, board);
    EXPECT_EQ(flow->state(), Flow::State::Playing);
    EXPECT_EQ(flow->level(), 0);
}

// A lost game in the middle of the campaign sends the next start back to level 0, as before:
// the campaign's length changes nothing there.
TEST_F(FlowTest, ALostGameLaterInTheCampaignStartsAgainAtLevelZero) {
    tap(Menu::StartButton);
    for (int level = 0; level < 5; ++level) {
        frames(10);
        clearLevel();
        frames(7 * 64 + 2);
    }
    ASSERT_EQ(flow->level(), 5);
    ASSERT_EQ(flow->state(), Flow::State::Playing);
    loseLastBall();
    frames(1);
    EXPECT_EQ(flow->state(), Flow::State::Lost);
    EXPECT_EQ(flow->level(), 0);
    frames(5 * 64 + 1 + 64);
    ASSERT_EQ(flow->state(), Flow::State::Menu);
    tap(Menu::StartButton);
    EXPECT_EQ(flow->game->bricks.size(), bricksOf(0));
}

}  // namespace

}  // namespace bricks
