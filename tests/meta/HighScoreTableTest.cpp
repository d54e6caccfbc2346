/*
 * Checks how the in-memory table ranks and limits its rows, how a date is written, and how a table
 * turns into JSON text and back. insert returns the index a row got, or -1 when it has no place,
 * and qualifies answers the same question for a score without changing anything. decodeHighScores
 * fills the table it is given, or returns false with an error text and leaves that table empty.
 * Decoded rows obey the same order and ten-row limit as inserted ones.
 */
#include "game/meta/HighScoreTable.h"

#include <gtest/gtest.h>

#include "game/meta/HighScoreFile.h"

namespace bricks {

namespace {

HighScore row(const std::string& name, int64_t score) {
    return {name, score, 2, "2026-12-31T17:50:00Z"};
}

// Lists the names from the top row down, so that one comparison checks the whole order.
std::vector<std::string> names(const HighScoreTable& table) {
    std::vector<std::string> out;
    for (const HighScore& r : table.rows()) out.push_back(r.name);
    return out;
}

TEST(HighScoreTable, InsertsByTotalAndKeepsTheEarlierOfEqualGamesAbove) {
    struct Case {
        const char* name;
        int64_t score;
        int index;
    };
    // After a, b and c the order is b, a, c. d with 200 goes between b and a; e ties b at 300 and
    // goes below it, giving b, e, d, a, c; f with 50 comes last at index 5.
    const Case cases[] = {
        {"a", 100, 0}, {"b", 300, 0}, {"c", 100, 2},  // c ties a and goes below it
        {"d", 200, 1}, {"e", 300, 1}, {"f", 50, 5},
    };
    HighScoreTable table;
    for (const Case& c : cases) EXPECT_EQ(table.insert(row(c.name, c.score)), c.index) << c.name;
    EXPECT_EQ(names(table), (std::vector<std::string>{"b", "e", "d", "a", "c", "f"}));
}

TEST(HighScoreTable, KeepsTenRowsAndDropsTheEleventh) {
    HighScoreTable table;
    // Scores run from 100 for p0 down to 91 for p9, which fills the table.
    for (int i = 0; i < 10; ++i) table.insert(row("p" + std::to_string(i), 100 - i));
    EXPECT_FALSE(table.qualifies(91));  // equal to the last row: it would go below it
    EXPECT_EQ(table.insert(row("late", 91)), -1);
    EXPECT_EQ(table.rows().size(), 10u);
    EXPECT_EQ(table.rows().back().name, "p9");

    EXPECT_TRUE(table.qualifies(92));
    // 92 ties p8, so the new row goes below it at index 9 and pushes out p9 with its 91.
    EXPECT_EQ(table.insert(row("better", 92)), 9);
    EXPECT_EQ(table.rows().size(), 10u);
    EXPECT_EQ(table.rows().back().name, "better");
    EXPECT_EQ(table.rows()[8].name, "p8");
}

TEST(HighScoreTable, AGameWithoutPointsNeverEnters) {
    HighScoreTable table;
    // The table is empty and has room, so the refusal comes from the score of 0 itself.
    EXPECT_FALSE(table.qualifies(0));
    EXPECT_TRUE(table.qualifies(1));
}

TEST(HighScoreTable, DateIsUtcInTheStoredForm) {
    EXPECT_EQ(highScoreDate(0), "1970-01-01T00:00:00Z");
    // The argument is in seconds since the start of 1970 in UTC, so the result does not depend on
    // the local time zone.
    EXPECT_EQ(highScoreDate(1798738200), "2026-12-31T17:30:00Z");
}

TEST(HighScoreFile, RoundTripsNamesInAnyScript) {
    HighScoreTable table;
    // The quotation marks in the name must be escaped in the JSON text, or decoding would end the
    // name early.
    table.insert({"Zoë \"Q\" Müller", 1250, 3, "2026-12-31T17:50:00Z"});
    table.insert({"日本語", 25, 1, "2026-01-01T00:00:00Z"});
    HighScoreTable back;
    std::string error;
    ASSERT_TRUE(decodeHighScores(encodeHighScores(table), back, error)) << error;
    EXPECT_EQ(back.rows(), table.rows());
}

TEST(HighScoreFile, RefusesWhatIsNotAVersionOneTable) {
    // The later texts are valid JSON that breaks a rule of the format: a wrong or absent version,
    // no scores, a row without a date, a name that is a number, a negative score, a repeated key.
    const char* texts[] = {
        "",
        "{\"version\": 1, \"scores\": [",
        "[]",
        "{\"scores\": []}",
        "{\"version\": 2, \"scores\": []}",
        "{\"version\": 1}",
        "{\"version\": 1, \"scores\": [{\"name\": \"a\", \"score\": 5, \"level\": 1}]}",
        "{\"version\": 1, \"scores\": [{\"name\": 7, \"score\": 5, \"level\": 1, \"date\": \"\"}]}",
        "{\"version\": 1, \"scores\": [{\"name\": \"a\", \"score\": -5, \"level\": 1, \"date\": "
        "\"\"}]}",
        "{\"version\": 1, \"version\": 1, \"scores\": []}",
    };
    for (const char* text : texts) {
        HighScoreTable table;
        std::string error;
        EXPECT_FALSE(decodeHighScores(text, table, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // A refused text must leave no rows behind, even when the fault lies inside a row.
        EXPECT_TRUE(table.empty()) << text;
    }
}

TEST(HighScoreFile, SortsAndCutsATableEditedByHand) {
    std::string text = "{\"version\": 1, \"scores\": [";
    // Twelve rows are written lowest first, with scores 10 to 21. Sorted, p11 with 21 leads and p2
    // with 12 is tenth, so p0 and p1 are cut.
    for (int i = 0; i < 12; ++i) {
        text += std::string(i ? "," : "") + "{\"name\": \"p" + std::to_string(i) +
                "\", \"score\": " + std::to_string(10 + i) + ", \"level\": 1, \"date\": \"d\"}";
    }
    text += "]}";
    HighScoreTable table;
    std::string error;
    ASSERT_TRUE(decodeHighScores(text, table, error)) << error;
    ASSERT_EQ(table.rows().size(), 10u);
    EXPECT_EQ(table.rows().front().name, "p11");
    EXPECT_EQ(table.rows().back().name, "p2");
}

}  // namespace

}  // namespace bricks
