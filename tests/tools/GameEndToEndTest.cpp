// The whole game end to end in the headless runner, with a fixed frame step: the autoplayer
// clicks Start, clears level 0, the win sequence plays and level 1 follows without the menu; a
// level played without input loses its three balls, "GAME OVER" shows and the menu returns. One
// command writes the screenshots of the menu, a level in play, the win sequence and GAME OVER,
// and the pictures are checked for what each must show. The runner's log says what happened
// and when ("zel-run: frame N: ...").

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/RunSupport.h"

namespace fs = std::filesystem;

namespace {

using runsupport::Picture;

struct Event {
    int frame;
    std::string what;
};

// The runner's progress lines, in order.
std::vector<Event> progress(const std::string& log) {
    std::vector<Event> events;
    const std::string mark = "zel-run: frame ";
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
        const size_t colon = log.find(": ", at + mark.size());
        const size_t end = log.find('\n', at);
        if (colon == std::string::npos || end == std::string::npos || colon > end) continue;
        events.push_back(
            {std::atoi(log.c_str() + at + mark.size()), log.substr(colon + 2, end - colon - 2)});
    }
    return events;
}

std::string describe(const std::vector<Event>& events) {
    std::string text;
    for (const Event& e : events) text += std::to_string(e.frame) + " " + e.what + "\n";
    return text;
}

// Pixels inside the box (design units of the 1024 x 768 stage, drawn at `scale`) that pass.
template <class Test>
int count(const Picture& p, float scale, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = static_cast<int>(y0 * scale); y < static_cast<int>(y1 * scale); ++y) {
        for (int x = static_cast<int>(x0 * scale); x < static_cast<int>(x1 * scale); ++x) {
            const uint8_t* c = p.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            n += test(c[0], c[1], c[2]) ? 1 : 0;
        }
    }
    return n;
}

bool green(int r, int g, int b) { return g > 120 && g > r + 50 && g > b + 30; }
bool red(int r, int g, int b) { return r > 150 && r > g + 80 && r > b + 80; }
bool blue(int r, int /*g*/, int b) { return b > 150 && b > r + 60; }
bool white(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }

class GameEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-game-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Ten games no run here can beat: a lost game goes on to the menu, as these tests
        // follow it (HighScoresEndToEndTest follows a game into the table).
        const fs::path scores = fs::path(std::getenv("XDG_DATA_HOME")) / "zel-bricks";
        fs::create_directories(scores);
        std::ofstream table(scores / "scores.json");
        table << "{\"version\": 1, \"scores\": [";
        for (int i = 0; i < 10; ++i) {
            table << (i ? ", " : "") << "{\"name\": \"best\", \"score\": 1000000000, \"level\": 4, "
                  << "\"date\": \"2026-01-01T00:00:00Z\"}";
        }
        table << "]}\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A data root that is the staged one but for level 0: one short row of bricks, so a level
    // is cleared in well under a minute of game time (or the level text given).
    fs::path quickDataRoot(const std::string& level0 = "\n\n\n     11111\n") const {
        return runsupport::dataRootWithLevelZero(dir, level0);
    }

    runsupport::RunResult run(const std::vector<std::string>& args) const {
        return runsupport::runProgram(std::string(ZEL_BIN_DIR) + "/zel-run", args, dir);
    }

    fs::path dir;
};

TEST_F(GameEndToEndTest, AutoplayClearsLevelZeroCelebratesThenLevelOneLostWithoutInput) {
    const fs::path data = quickDataRoot();
    // Level 0 played by the autoplayer; level 1 left alone, so it is lost. (The menu is back
    // after about 2,160 frames; the rest of the frames leave room for builds that round
    // differently.)
    const runsupport::RunResult r =
        run({"--data", data.string(), "--size", "512x384", "--autoplay-levels", "1", "--frames",
             "3000", "--log", "run.log", "--shot-on", "menu+2=menu.png", "--shot-on",
             "play+120=play.png", "--shot-on", "won+90=win.png", "--shot-on", "lost+90=over.png"});
    const std::string log = runsupport::readText(dir / "run.log");
    ASSERT_EQ(r.status, 0) << r.err << log;
    const std::vector<Event> events = progress(log);
    const std::vector<std::string> expected = {"menu",        "play level 0, 3 lives",
                                               "won level 0", "play level 1, 3 lives",
                                               "lives 2",     "lives 1",
                                               "lost",        "menu"};
    ASSERT_EQ(events.size(), expected.size()) << describe(events);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events[i].what, expected[i]) << describe(events);
    EXPECT_NE(log.find("autoplay clicks Start"), std::string::npos);
    // The win sequence lasts 7 seconds and the next level follows it at once; the lose sequence
    // 5 seconds before the menu (60 frames a second; the timers see the frame at or after it).
    EXPECT_GE(events[3].frame - events[2].frame, 420);
    EXPECT_LE(events[3].frame - events[2].frame, 421);
    EXPECT_GE(events[7].frame - events[6].frame, 300);
    EXPECT_LE(events[7].frame - events[6].frame, 301);

    const float scale = 0.5f;  // 512 x 384 for the 1024 x 768 stage
    Picture menu, play, win, over;
    ASSERT_TRUE(runsupport::readPng(dir / "menu.png", menu));
    ASSERT_TRUE(runsupport::readPng(dir / "play.png", play));
    ASSERT_TRUE(runsupport::readPng(dir / "win.png", win));
    ASSERT_TRUE(runsupport::readPng(dir / "over.png", over));
    for (const Picture* p : {&menu, &play, &win, &over}) {
        EXPECT_EQ(p->width, 512u);
        EXPECT_EQ(p->height, 384u);
    }
    // The menu: the Start button at the stage's centre, a little below it.
    EXPECT_GT(count(menu, scale, 400, 395, 624, 440, blue), 2000);
    // In play: the five green bricks of row 3 (columns 5 to 9), the paddle on its line.
    EXPECT_GT(count(play, scale, 352, 130, 672, 158, green), 1500);
    EXPECT_GT(count(play, scale, 0, 706, 1024, 726, red), 200);
    // The win: every brick gone.
    EXPECT_LT(count(win, scale, 352, 130, 672, 158, green), 20);
    // GAME OVER across the middle, where the level in play shows nothing that bright.
    EXPECT_GT(count(over, scale, 380, 350, 644, 445, white), 300);
    EXPECT_LT(count(play, scale, 380, 350, 644, 445, white), 100);
}

TEST_F(GameEndToEndTest, LosingEverySecondLevelGoesFromGameOverBackIntoANewGame) {
    // Level 0 (five bricks) won, level 1 left alone and lost, Start clicked again, level 0 won
    // again: the course a soak run repeats. (The second win comes after about 3,300 frames.)
    const fs::path data = quickDataRoot();
    const runsupport::RunResult r =
        run({"--data", data.string(), "--size", "128x96", "--autoplay-lose-every", "2", "--frames",
             "5400", "--log", "run.log"});
    const std::string log = runsupport::readText(dir / "run.log");
    ASSERT_EQ(r.status, 0) << r.err << log;
    const std::vector<Event> events = progress(log);
    const std::vector<std::string> expected = {"menu",
                                               "play level 0, 3 lives",
                                               "won level 0",
                                               "play level 1, 3 lives",
                                               "lives 2",
                                               "lives 1",
                                               "lost",
                                               "menu",
                                               "play level 0, 3 lives",
                                               "won level 0",
                                               "play level 1, 3 lives"};
    ASSERT_GE(events.size(), expected.size()) << describe(events);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events[i].what, expected[i]) << describe(events);
}

// A level without bricks is won in the frame it starts: the log still names it as played and
// won (it said "won level -1" and never "play level 0").
TEST_F(GameEndToEndTest, ALevelWithoutBricksIsPlayedAndWonUnderItsNumber) {
    const fs::path data = quickDataRoot("");
    const runsupport::RunResult r =
        run({"--data", data.string(), "--size", "128x96", "--autoplay-levels", "1", "--frames",
             "500", "--log", "run.log"});
    const std::string log = runsupport::readText(dir / "run.log");
    ASSERT_EQ(r.status, 0) << r.err << log;
    const std::vector<Event> events = progress(log);
    const std::vector<std::string> expected = {"menu", "play level 0, 3 lives", "won level 0",
                                               "play level 1, 3 lives"};
    ASSERT_GE(events.size(), expected.size()) << describe(events);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events[i].what, expected[i]) << describe(events);
}

// Identical runs give identical pictures: the menu is clicked, the level starts and the same
// frame is shot, twenty times over (scripts/repeat-runs.sh does it a hundred times). Pictures
// finished by the loading thread a moment earlier or later once moved the click by a frame.
TEST_F(GameEndToEndTest, IdenticalRunsGiveIdenticalScreenshots) {
    const int runs = 20;
    std::string first;
    std::vector<int> differing;
    for (int i = 0; i < runs; ++i) {
        const std::string shot = "shot" + std::to_string(i) + ".png";
        const runsupport::RunResult r = run({"--size", "128x96", "--autoplay-levels", "1",
                                             "--frames", "240", "--shot", "240=" + shot});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string bytes = runsupport::readText(dir / shot);
        ASSERT_FALSE(bytes.empty());
        if (i == 0) first = bytes;
        if (bytes != first) differing.push_back(i);
    }
    EXPECT_TRUE(differing.empty())
        << differing.size() << " of " << runs << " runs differ from the first";
}

TEST_F(GameEndToEndTest, WithoutInputTheThreeBallsAreLostGameOverShowsAndTheMenuReturns) {
    // The shipped levels; the autoplayer only clicks Start. (The menu is back after 1,100 to
    // 3,200 frames: the frame of the click, which waits for the pictures to load, moves the
    // random draws and with them the powerups, and a multi-ball caught while the ball still
    // orbits plays on by itself for a while; the rest leaves room for builds that round
    // differently.)
    const runsupport::RunResult r = run(
        {"--size", "256x192", "--autoplay-levels", "0", "--frames", "4000", "--log", "run.log"});
    const std::string log = runsupport::readText(dir / "run.log");
    ASSERT_EQ(r.status, 0) << r.err << log;
    const std::vector<Event> events = progress(log);
    const std::vector<std::string> expected = {
        "menu", "play level 0, 3 lives", "lives 2", "lives 1", "lost", "menu"};
    ASSERT_EQ(events.size(), expected.size()) << describe(events);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events[i].what, expected[i]) << describe(events);
    EXPECT_GE(events[5].frame - events[4].frame, 300);
    EXPECT_LE(events[5].frame - events[4].frame, 301);
}

// Pause end to end: P, and the window losing its focus, hold the whole picture still for 300
// frames (the ball, its trail, the aura), dimmed under "PAUSED"; P and a click go on.
TEST_F(GameEndToEndTest, APausedGameStandsStillForThreeHundredFramesThenGoesOn) {
    std::ofstream(dir / "pause.script") << "# paused by P, on by P\n"
                                           "200 keydown P\n201 keyup P\n"
                                           "540 keydown P\n541 keyup P\n"
                                           "# paused by the focus going, on by a click\n"
                                           "700 focusout\n"
                                           "1040 click 100 300\n";
    const runsupport::RunResult r = run({"--size",
                                         "512x384",
                                         "--autoplay-levels",
                                         "0",
                                         "--script",
                                         "pause.script",
                                         "--frames",
                                         "1070",
                                         "--log",
                                         "run.log",
                                         "--shot",
                                         "199=playing.png",
                                         "--shot",
                                         "230=p-early.png",
                                         "--shot",
                                         "530=p-late.png",
                                         "--shot",
                                         "560=p-on.png",
                                         "--shot",
                                         "730=f-early.png",
                                         "--shot",
                                         "1030=f-late.png",
                                         "--shot",
                                         "1060=f-on.png"});
    ASSERT_EQ(r.status, 0) << r.err << runsupport::readText(dir / "run.log");
    std::vector<Picture> shots(7);
    const char* names[] = {"playing", "p-early", "p-late", "p-on", "f-early", "f-late", "f-on"};
    for (size_t i = 0; i < shots.size(); ++i) {
        ASSERT_TRUE(runsupport::readPng(dir / (std::string(names[i]) + ".png"), shots[i]))
            << names[i];
    }
    const Picture &playing = shots[0], &pEarly = shots[1], &pLate = shots[2], &pOn = shots[3];
    const Picture &fEarly = shots[4], &fLate = shots[5], &fOn = shots[6];
    // (The first frames of a pause still finish the backdrop's cached layer, drawn in bands.)
    EXPECT_TRUE(pEarly.rgba == pLate.rgba) << "300 frames paused by P changed the picture";
    EXPECT_TRUE(fEarly.rgba == fLate.rgba) << "300 frames paused by the focus changed the picture";
    EXPECT_FALSE(pLate.rgba == pOn.rgba) << "P did not go on";
    EXPECT_FALSE(fLate.rgba == fOn.rgba) << "the click did not go on";

    auto brightness = [](const Picture& p) {
        long sum = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
        return sum;
    };
    const float scale = 0.5f;
    for (const Picture* paused : {&pLate, &fLate}) {
        EXPECT_LT(brightness(*paused), brightness(playing) * 3 / 4) << "dimmed";
        // "PAUSED" across the middle, where the level in play shows nothing that bright.
        EXPECT_GT(count(*paused, scale, 380, 330, 644, 385, white), 300);
    }
    EXPECT_LT(count(playing, scale, 380, 330, 644, 385, white), 100);
}

}  // namespace

namespace {

// The whole campaign from the menu: every level won in turn (each made one brick here, so the
// run stays short), the finale after the last, and the menu again with the counter back at the
// first level. One "won level N" line per level.
TEST_F(GameEndToEndTest, AutoplayPlaysTheWholeCampaignThroughTheFinaleBackToTheMenu) {
    const fs::path data = quickDataRoot();
    for (int level = 1; level < 24; ++level) {
        const fs::path file = data / "assets" / ("level_" + std::to_string(level) + ".txt");
        fs::remove(file);
        std::ofstream(file) << "\n\n\n       3\n";
    }
    // About 21,300 frames: 24 short levels, 23 win sequences of 7 s and the finale of 10 s.
    const runsupport::RunResult r =
        run({"--data", data.string(), "--size", "128x96", "--autoplay-levels", "24", "--frames",
             "24000", "--log", "run.log"});
    const std::string log = runsupport::readText(dir / "run.log");
    ASSERT_EQ(r.status, 0) << r.err << log;
    std::vector<Event> events;
    for (const Event& e : progress(log)) {
        if (e.what.rfind("lives ", 0) != 0) events.push_back(e);
    }
    std::vector<std::string> expected = {"menu"};
    for (int level = 0; level < 24; ++level) {
        expected.push_back("play level " + std::to_string(level) + ", 3 lives");
        expected.push_back("won level " + std::to_string(level));
    }
    expected.push_back("menu");
    ASSERT_EQ(events.size(), expected.size()) << describe(events);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(events[i].what, expected[i]) << describe(events);
    // The finale lasts 10 s before the menu comes back (60 frames a second).
    EXPECT_GE(events.back().frame - events[events.size() - 2].frame, 600);
    EXPECT_LE(events.back().frame - events[events.size() - 2].frame, 601);
}

}  // namespace
