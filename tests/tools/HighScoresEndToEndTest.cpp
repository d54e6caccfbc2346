// The high scores end to end in the headless runner: a game played by the autoplayer and lost
// in its second level enters the table, the script types the name when the name entry shows,
// and the table shows the new row marked; a second run finds the row still there through the
// menu's "High Scores" and goes back with "Back". A run in French shows the menu's French texts.
// The player's folders are the test process's own (tests/support/TestHome.cpp).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/RunSupport.h"

namespace fs = std::filesystem;

namespace {

using runsupport::Picture;

// Pixels inside the box (design units of the 1024 x 768 stage, drawn at half size) that pass.
template <class Test>
int count(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0 / 2; y < y1 / 2; ++y) {
        for (int x = x0 / 2; x < x1 / 2; ++x) {
            const uint8_t* c = p.at(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            n += test(c[0], c[1], c[2]) ? 1 : 0;
        }
    }
    return n;
}

bool white(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
bool marker(int r, int /*g*/, int b) { return b > 170 && b > r + 80; }

class HighScoresEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-scores-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    runsupport::RunResult run(const std::vector<std::string>& args) const {
        return runsupport::runProgram(std::string(ZEL_BIN_DIR) + "/zel-run", args, dir);
    }
    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
    }
    std::string storedTable() const {
        return runsupport::readText(fs::path(std::getenv("XDG_DATA_HOME")) / "zel-bricks" /
                                    "scores.json");
    }

    fs::path dir;
};

// Rows of the table (design units): row_0 from y 148, rows 40 apart and 36 high; the name
// column from x 168 to 528.
constexpr int RowTop = 148;
constexpr int RowPitch = 40;

TEST_F(HighScoresEndToEndTest, ALostGameTakesATypedNameAndTheRowLastsIntoTheNextRun) {
    // Ten yellow bricks in level 0 for the points; level 1 is left alone and lost.
    const fs::path data = runsupport::dataRootWithLevelZero(dir, "\n\n\n     55555\n     55555\n");
    writeFile("name.script",
              "scores+30 text Ann Lée\n"
              "scores+45 keydown RETURN\n"
              "scores+46 keyup RETURN\n"
              "scores+130 close\n");  // the run ends once the table was shot
    const runsupport::RunResult first =
        run({"--data", data.string(), "--size", "512x384", "--autoplay-levels", "1", "--frames",
             "6000", "--script", "name.script", "--log", "first.log", "--shot-on",
             "scores+44=typed.png", "--shot-on", "scores+120=table.png"});
    const std::string log = runsupport::readText(dir / "first.log");
    ASSERT_EQ(first.status, 0) << first.err << log;
    ASSERT_NE(log.find("Scoreboard: Ann Lée entered the table at place 1"), std::string::npos)
        << log;
    EXPECT_NE(storedTable().find("\"name\": \"Ann Lée\""), std::string::npos) << storedTable();

    Picture typed, table;
    ASSERT_TRUE(runsupport::readPng(dir / "typed.png", typed));
    ASSERT_TRUE(runsupport::readPng(dir / "table.png", table));
    // The typed name in its field, below the prompt.
    EXPECT_GT(count(typed, 214, 402, 814, 446, white), 150);
    // The new row marked, the row below it empty.
    EXPECT_GT(count(table, 80, RowTop, 940, RowTop + 36, marker), 1500);
    EXPECT_GT(count(table, 168, RowTop, 528, RowTop + 36, white), 20);
    EXPECT_LT(count(table, 80, RowTop + RowPitch, 940, RowTop + RowPitch + 36, marker), 100);

    // Started again: High Scores from the menu shows the row (not marked), Back returns.
    writeFile("menu.script", "60 click 256 256\n200 click 256 306\n");
    const runsupport::RunResult second =
        run({"--size", "512x384", "--frames", "300", "--script", "menu.script", "--log",
             "second.log", "--shot", "180=again.png"});
    const std::string again = runsupport::readText(dir / "second.log");
    ASSERT_EQ(second.status, 0) << second.err << again;
    const size_t scores = again.find(": scores");
    ASSERT_NE(scores, std::string::npos) << again;
    EXPECT_NE(again.find(": menu", scores), std::string::npos) << again;
    EXPECT_EQ(again.find(": play"), std::string::npos) << "the click on Back starts no game\n"
                                                       << again;
    Picture shown;
    ASSERT_TRUE(runsupport::readPng(dir / "again.png", shown));
    EXPECT_GT(count(shown, 168, RowTop, 528, RowTop + 36, white), 20);
    EXPECT_LT(count(shown, 80, RowTop, 940, RowTop + 36, marker), 100);
}

// The leftmost window x of a pixel that passes in the rows from y0 to y1 (design units), or the
// picture's width when none does.
template <class Test>
uint32_t leftmost(const Picture& p, int y0, int y1, Test test) {
    uint32_t best = p.width;
    for (int y = y0 / 2; y < y1 / 2; ++y) {
        for (uint32_t x = 0; x < best; ++x) {
            const uint8_t* c = p.at(x, static_cast<uint32_t>(y));
            if (test(c[0], c[1], c[2])) best = x;
        }
    }
    return best;
}

TEST_F(HighScoresEndToEndTest, TheLanguageOfTheEnvironmentShowsOnTheMenu) {
    // LANG=fr_FR.UTF-8 gives the menu in French: the hint line under the buttons ("Les flèches
    // gauche et droite déplacent la raquette") and the subtitle are longer than the English
    // ones, so their centred lines start further left; "Jouer" stands in for "Start".
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(variable);
    for (const char* lang : {"C.UTF-8", "fr_FR.UTF-8"}) {
        setenv("LANG", lang, 1);
        const runsupport::RunResult r = run(
            {"--size", "512x384", "--frames", "30", "--shot", std::string("30=") + lang + ".png"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    unsetenv("LANG");
    Picture en, fr;
    ASSERT_TRUE(runsupport::readPng(dir / "C.UTF-8.png", en));
    ASSERT_TRUE(runsupport::readPng(dir / "fr_FR.UTF-8.png", fr));
    const auto light = [](int r, int g, int b) { return r > 150 && g > 170 && b > 190; };
    const uint32_t hintEn = leftmost(en, 680, 708, light), hintFr = leftmost(fr, 680, 708, light);
    EXPECT_LT(hintFr + 20, hintEn) << "English from x " << hintEn << ", French from " << hintFr;
    const uint32_t startEn = leftmost(en, 400, 432, white), startFr = leftmost(fr, 400, 432, white);
    EXPECT_NE(startEn, startFr) << "the Start button's label";
}

}  // namespace
