// Level files: the text format, the cells that are not bricks, a missing file, and the four
// levels the game ships.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/board/LevelFile.h"
#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/core/StringUtils.h"

namespace bricks {

namespace {

struct Cell {
    int column, row, colour;
    bool operator==(const Cell&) const = default;
};

std::vector<Cell> cells(const std::vector<std::unique_ptr<BrickModel>>& bricks) {
    std::vector<Cell> out;
    for (const auto& b : bricks) {
        EXPECT_EQ(b->hits(), 1);
        out.push_back({b->column, b->row, b->colour});
    }
    return out;
}

std::string describe(const std::vector<Cell>& list) {
    std::string s;
    for (const Cell& c : list) {
        s += "(" + std::to_string(c.column) + "," + std::to_string(c.row) + "," +
             std::to_string(c.colour) + ")";
    }
    return s;
}

// Keeps the log lines and boxes of one test.
struct LogRecord {
    std::vector<std::string> lines, boxes;
    LogRecord() {
        zel::Log::setLineSink([this](const std::string& line) { lines.push_back(line); });
        zel::Log::setBoxSink(
            [this](const std::string&, const std::string& text) { boxes.push_back(text); });
    }
    ~LogRecord() {
        zel::Log::setLineSink(nullptr);
        zel::Log::setBoxSink(nullptr);
    }
};

}  // namespace

TEST(LevelFile, TextBecomesBricksInFileOrder) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Cell> bricks;
    };
    const Case cases[] = {
        {"a third line of two spaces, four digits and two spaces",
         "\n\n  0123  ",
         {{2, 2, 0}, {3, 2, 1}, {4, 2, 2}, {5, 2, 3}}},
        {"row by row, left to right", "54\n32", {{0, 0, 5}, {1, 0, 4}, {0, 1, 3}, {1, 1, 2}}},
        {"a blank line pushes the later rows down", "0\n\n1", {{0, 0, 0}, {0, 2, 1}}},
        {"a final line feed", "0 1\n 2\n", {{0, 0, 0}, {2, 0, 1}, {1, 1, 2}}},
        {"CRLF reads like LF", "0 1\r\n\r\n 2\r\n", {{0, 0, 0}, {2, 0, 1}, {1, 2, 2}}},
        {"ragged and short lines", "0\n   1\n2  \n", {{0, 0, 0}, {3, 1, 1}, {0, 2, 2}}},
        {"cells past the right wall hold no brick", "              455", {{14, 0, 4}}},
        {"rows on and below the paddle's line hold no brick",
         std::string(20, '\n') + "1\n2\n3",
         {{0, 20, 1}}},
        {"characters other than a space or a brick's are empty cells", "g6/\t9Z-1", {{7, 0, 1}}},
        {"zero bytes of a short read are empty cells",
         std::string("0\0\0"
                     "1",
                     4),
         {{0, 0, 0}, {3, 0, 1}}},
        {"an empty text", "", {}},
        {"only line ends", "\n\r\n\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(cells(parseLevel(c.text))), describe(c.bricks));
    }
}

// The brick kinds beyond the six colours, each with its own character.
TEST(LevelFile, KindCharactersMakeToughSteelAndMarkedBricks) {
    using Kind = BrickModel::Kind;
    struct Case {
        char c;
        Kind kind;
        int hits, colour;
        bool marked, breakable;
    };
    const Case cases[] = {
        {'3', Kind::Colour, 1, 3, false, true}, {'a', Kind::Colour, 1, 0, true, true},
        {'f', Kind::Colour, 1, 5, true, true},  {'t', Kind::Tough, 2, 0, false, true},
        {'T', Kind::Tough, 3, 0, false, true},  {'#', Kind::Steel, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        LogRecord log;
        const auto bricks = parseLevel(std::string(" ") + c.c);
        ASSERT_EQ(bricks.size(), 1u);
        EXPECT_TRUE(log.lines.empty());
        const BrickModel& b = *bricks[0];
        EXPECT_EQ(b.column, 1);
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_EQ(b.hits(), c.hits);
        EXPECT_EQ(b.colour, c.colour);
        EXPECT_EQ(b.marked, c.marked);
        EXPECT_EQ(b.isBreakable(), c.breakable);
        EXPECT_EQ(b.releasesLastingPowerup(), c.marked || c.kind == Kind::Tough);
    }
}

// A typo in a level must not pass unseen, nor fill the log with a line per cell.
TEST(LevelFile, CellsThatAreNotBricksAreReportedOncePerText) {
    LogRecord log;
    (void)parseLevel("00\n0x\n?y", "assets/level_7.txt");  // what it logs is the point
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("assets/level_7.txt"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("3 cell"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("line 2, column 2"), std::string::npos) << log.lines[0];

    log.lines.clear();
    (void)parseLevel("012 345\n");
    EXPECT_TRUE(log.lines.empty());
}

// A brick outside the field could never be hit, so the level could never be won: it is left
// out, and the level says so once, naming where the first one lies.
TEST(LevelFile, BricksOutsideTheFieldAreReportedOnce) {
    LogRecord log;
    const std::string text = "0               1\n" + std::string(20, '\n') + "22";
    EXPECT_EQ(describe(cells(parseLevel(text, "assets/level_9.txt"))), describe({{0, 0, 0}}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(
        log.lines[0].find("assets/level_9.txt: 3 brick(s) lie outside the field of 15 columns "
                          "and 21 rows and are left out; the first at line 1, column 17"),
        std::string::npos)
        << log.lines[0];
}

TEST(LevelFile, MissingFileIsAnEmptyLevel) {
    LogRecord log;
    EXPECT_TRUE(loadLevel("assets/level_missing.txt").empty());
    ASSERT_EQ(log.boxes.size(), 1u);
    EXPECT_EQ(log.boxes[0], "Error opening file 'assets/level_missing.txt'");
}

// An empty or blank file is a level won before it is seen: the log says why.
TEST(LevelFile, FileWithoutBricksIsReported) {
    const std::string path = "/tmp/zel-level-" + std::to_string(::getpid()) + ".txt";
    for (const char* text : {"", " \n\n", "xyz"}) {
        SCOPED_TRACE(text);
        { std::ofstream(path, std::ios::binary) << text; }
        LogRecord log;
        EXPECT_TRUE(loadLevel(path).empty());
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [&](const std::string& l) {
                                    return l.find(path + ": no brick in the level") !=
                                           std::string::npos;
                                }),
                  1);
    }
    std::remove(path.c_str());
    LogRecord log;
    EXPECT_FALSE(loadLevel(levelPath(0)).empty());
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find("no brick"), std::string::npos) << line;
}

TEST(LevelFile, PathHasNoLeadingZeros) {
    EXPECT_EQ(levelPath(0), "assets/level_0.txt");
    EXPECT_EQ(levelPath(12), "assets/level_12.txt");
}

// The campaign's levels: each loads, fills the 15 columns of the field and no more, holds only
// spaces and colour digits (another character would silently become an empty cell), and uses
// every colour.
TEST(LevelFile, TheFirstFourLevelsKeepTheirBricks) {
    // The bricks of each of the game's first four levels: how many, all one-hit colour bricks.
    const size_t counts[] = {25, 55, 61, 101};
    for (int level = 0; level < 4; ++level) {
        SCOPED_TRACE(levelPath(level));
        const auto bricks = loadLevel(levelPath(level));
        EXPECT_EQ(bricks.size(), counts[level]);
        for (const auto& b : bricks) {
            EXPECT_EQ(b->kind, BrickModel::Kind::Colour);
            EXPECT_EQ(b->hits(), 1);
            EXPECT_FALSE(b->releasesLastingPowerup());
        }
    }
}

// Every level of the campaign loads, fits the 15 columns of the field, leaves the waiting
// ball's circle free, holds only level characters and at least one brick that breaks; the first
// four use every colour and nothing but colours.
TEST(LevelFile, ShippedLevelsLoadAndFitTheField) {
    for (int level = 0; level < 24; ++level) {
        SCOPED_TRACE(levelPath(level));
        const std::string text = zel::readFile(levelPath(level));
        ASSERT_FALSE(text.empty());
        size_t widest = 0;
        for (const std::string& line : zel::split(zel::removeChar(text, '\r'), '\n')) {
            widest = std::max(widest, line.size());
            EXPECT_EQ(line.find_first_not_of(level < 4 ? " 012345" : " 012345abcdeftT#"),
                      std::string::npos)
                << line;
        }
        EXPECT_EQ(widest, 15u);

        const auto bricks = loadLevel(levelPath(level));
        ASSERT_FALSE(bricks.empty());
        std::set<int> colours;
        int breakable = 0;
        for (const auto& b : bricks) {
            EXPECT_LT(b->column, 15);
            EXPECT_LT(b->row, 13) << "bricks must leave the waiting ball's circle free";
            if (b->kind == BrickModel::Kind::Colour) colours.insert(b->colour);
            breakable += b->isBreakable() ? 1 : 0;
        }
        EXPECT_GT(breakable, 0);
        if (level < 4) {
            EXPECT_EQ(colours.size(), 6u);
        }
    }
}

}  // namespace bricks
