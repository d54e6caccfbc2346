// The high scores in the flow, frame by frame: the table from the menu and back, a lost game
// whose total enters the table (the name typed through WM_CHAR messages, the row marked, kept in
// the player's data folder), a total that does not enter, and the keys of the name entry. The
// player's folders are a temporary folder of the test's.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/flow/Flow.h"
#include "game/flow/Menu.h"
#include "game/flow/Music.h"
#include "game/meta/GameSettings.h"
#include "game/meta/HighScoreScreen.h"
#include "game/meta/HighScoreStore.h"
#include "game/meta/NameEntryScreen.h"
#include "game/meta/Scoreboard.h"
#include "game/meta/WindowMessages.h"
#include "game/play/Game.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/Touch.h"
#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/events/EventDispatcher.h"
#include "zel/events/WinMessageCodes.h"

namespace bricks {

namespace {

namespace fs = std::filesystem;
namespace wm = zel::events::wm;

class ScoreboardTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zel-scores-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home = pattern;
        setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        applyGameSettings();
        setWindowMessages(&hub);
        zel::setContentLoader(&files);
        FlowFixture::SetUp();
    }
    void TearDown() override {
        FlowFixture::TearDown();
        setWindowMessages(nullptr);
        zel::setContentLoader(nullptr);
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }

    void send(uint32_t message, uint32_t wParam) {
        zel::events::WinEvent event(zel::events::WinEventType, nullptr, message, wParam, 0);
        hub.dispatchEvent(event);
    }
    void typeText(const std::u32string& text) {
        for (char32_t c : text) send(wm::WM_CHAR, static_cast<uint32_t>(c));
    }
    void press(uint32_t key) {
        send(wm::WM_KEYDOWN, key);
        send(wm::WM_KEYUP, key);
    }
    void tapBack() {
        zel::DisplayObject* back = flow->scoreboard->table->backButton();
        ASSERT_NE(back, nullptr);
        testsupport::tap(back);
    }
    // A game lost in its first level with this many points.
    void loseWith(int32_t points) {
        tap(Menu::StartButton);
        frames(64);
        Game& game = *flow->game;
        game.addPoints(points);
        game.setLives(1);
        for (BallModel* ball : game.balls) game.board->removeChild(ball);
        game.balls.clear();
        frames(5 * 64 + 4);  // the lose sequence
    }
    std::string rowName(int row) const { return flow->scoreboard->table->rowText(row, "name"); }

    fs::path home;
    zel::events::EventDispatcher hub;
    DefaultContentLoader files;  // the data root's lockit.xml
};

TEST_F(ScoreboardTest, HighScoresFromTheMenuShowsTheTableAndBackReturns) {
    {
        HighScoreStore store;
        store.add({"Ann", 300, 2, "2026-12-30T10:00:00Z"});
        store.add({"Bob", 500, 4, "2026-12-31T11:00:00Z"});
    }
    tap(Menu::HighScoresButton);
    frames(32);
    EXPECT_EQ(flow->state(), Flow::State::Scores);
    EXPECT_EQ(flow->scoreboard->mode(), Scoreboard::Mode::Table);
    EXPECT_TRUE(flow->scoreboard->visible && flow->scoreboard->table->visible);
    EXPECT_FALSE(flow->scoreboard->entry->visible);
    EXPECT_EQ(flow->menu->color.a, 0.0f);
    EXPECT_EQ(rowName(0), "Bob");
    EXPECT_EQ(flow->scoreboard->table->rowText(0, "score"), "500");
    EXPECT_EQ(flow->scoreboard->table->rowText(0, "level"), "4");
    EXPECT_EQ(flow->scoreboard->table->rowText(0, "date"), "2026-12-31");
    EXPECT_EQ(rowName(1), "Ann");
    EXPECT_FALSE(flow->scoreboard->table->row(2)->visible);
    EXPECT_EQ(flow->scoreboard->markedRow(), -1);

    tap(Menu::StartButton);  // the menu is still in the tree: its Start must not start a game
    EXPECT_EQ(flow->state(), Flow::State::Scores);

    tapBack();
    tap(Menu::StartButton);  // the same click reaches the scaled-up Start under Back
    EXPECT_EQ(flow->state(), Flow::State::Scores);
    frames(64);
    EXPECT_EQ(flow->state(), Flow::State::Menu);
    EXPECT_EQ(flow->game->board, nullptr);
    EXPECT_FALSE(flow->scoreboard->visible);
    EXPECT_EQ(flow->menu->color.a, 1.0f);
    EXPECT_EQ(flow->menu->scaleX, 1.0f);
    EXPECT_EQ(music.changes, std::vector<std::string>{Music::MenuTrack})
        << "the menu music plays on";
}

TEST_F(ScoreboardTest, ALostGameWithATotalTakesANameAndMarksItsRow) {
    {
        HighScoreStore store;
        store.add({"Ann", 300, 2, "2026-12-30T10:00:00Z"});
    }
    loseWith(300);
    ASSERT_EQ(flow->state(), Flow::State::Scores);
    ASSERT_TRUE(flow->scoreboard->typing());
    EXPECT_TRUE(flow->scoreboard->entry->visible);
    EXPECT_EQ(music.changes.back(), Music::MenuTrack);

    typeText(U"Zoë x");
    press(wm::VK_BACK);
    press(wm::VK_BACK);
    typeText(U"\u00e9\u65e5");
    EXPECT_EQ(flow->scoreboard->entry->shownName(), "Zo\u00eb\u00e9\u65e5");
    press(wm::VK_RETURN);
    frames(32);

    EXPECT_EQ(flow->scoreboard->mode(), Scoreboard::Mode::Table);
    EXPECT_EQ(flow->scoreboard->markedRow(), 1) << "an equal total goes below the earlier game";
    EXPECT_EQ(rowName(0), "Ann");
    EXPECT_EQ(rowName(1), "Zo\u00eb\u00e9\u65e5");
    EXPECT_EQ(flow->scoreboard->table->rowText(1, "level"), "1");
    zel::DisplayObject* marker0 = flow->scoreboard->table->row(0)->getChildByName("marker");
    zel::DisplayObject* marker1 = flow->scoreboard->table->row(1)->getChildByName("marker");
    ASSERT_TRUE(marker0 && marker1);
    EXPECT_FALSE(marker0->visible);
    EXPECT_TRUE(marker1->visible);

    HighScoreStore stored;
    ASSERT_EQ(stored.load().rows().size(), 2u);
    EXPECT_EQ(stored.table().rows()[1].name, "Zo\u00eb\u00e9\u65e5");
    Settings settings;
    EXPECT_TRUE(settings.load());
    EXPECT_EQ(settings.name, "Zo\u00eb\u00e9\u65e5") << "the name is offered next time";

    // The Enter that ended the entry went up: the next one closes the table.
    press(wm::VK_RETURN);
    frames(64);
    EXPECT_EQ(flow->state(), Flow::State::Menu);

    // The next game that enters offers the last name.
    loseWith(400);
    ASSERT_TRUE(flow->scoreboard->typing());
    EXPECT_EQ(flow->scoreboard->entry->shownName(), "Zo\u00eb\u00e9\u65e5");
}

TEST_F(ScoreboardTest, AGameThatDoesNotEnterReturnsToTheMenu) {
    {
        HighScoreStore store;
        for (int i = 0; i < 10; ++i) store.add({"P" + std::to_string(i), 1000, 1, "d"});
    }
    for (int32_t points : {0, 1000}) {
        loseWith(points);
        EXPECT_EQ(flow->state(), Flow::State::Menu) << points;
        EXPECT_FALSE(flow->scoreboard->visible) << points;
        frames(64);
    }
}

TEST_F(ScoreboardTest, TheNameEntryTakesSixteenCharactersAndNoControls) {
    loseWith(25);
    ASSERT_TRUE(flow->scoreboard->typing());
    press(wm::VK_RETURN);  // an empty name waits
    EXPECT_TRUE(flow->scoreboard->typing());
    typeText(U"\t\x7f\u0085\u2028");
    send(wm::WM_CHAR, 0xD800);
    send(wm::WM_CHAR, 0x110000);
    EXPECT_EQ(flow->scoreboard->entry->shownName(), "");
    typeText(U"ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(flow->scoreboard->entry->shownName(), "ABCDEFGHIJKLMNOP");
    typeText(U"MS");  // letters of the setting keys go into the name, not to the settings
    EXPECT_TRUE(Music::enabled());
    press(wm::VK_RETURN);
    EXPECT_EQ(flow->scoreboard->mode(), Scoreboard::Mode::Table);
    EXPECT_EQ(rowName(0), "ABCDEFGHIJKLMNOP");
}

}  // namespace

}  // namespace bricks
