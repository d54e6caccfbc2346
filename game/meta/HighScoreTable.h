#pragma once
// The ten best games, best first: each row a player's name, the game's total, the level reached
// and when the game ended. A new row goes below every row with the same total, so of two equal
// games the earlier one stays above; a row that would come eleventh is not kept.
//
//   HighScoreTable table;
//   if (table.qualifies(total)) marked = table.insert({"Ann", total, 3, "2026-12-31T17:50:00Z"});

#include <cstdint>
#include <string>
#include <vector>

namespace bricks {

struct HighScore {
    std::string name;   // UTF-8, at most NameEntry::MaxCharacters code points when typed
    int64_t score = 0;  // the game's total
    int32_t level = 0;  // the level reached, counted from 1 as the player sees it
    std::string date;   // when the game ended, UTC, "YYYY-MM-DDTHH:MM:SSZ"

    bool operator==(const HighScore&) const = default;
};

class HighScoreTable {
  public:
    static constexpr size_t MaxRows = 10;

    // Whether a game with this total enters the table: above zero, and better than the last row
    // of a full table (an equal total would go below it and drop out).
    bool qualifies(int64_t score) const;
    // Puts the row below every row whose total is at least its own and drops what falls past the
    // tenth. Its index, or -1 when it did not stay.
    int insert(const HighScore& row);

    const std::vector<HighScore>& rows() const { return m_rows; }
    bool empty() const { return m_rows.empty(); }

  private:
    std::vector<HighScore> m_rows;
};

// The time as the table stores it: "YYYY-MM-DDTHH:MM:SSZ" (UTC).
std::string highScoreDate(int64_t unixSeconds);

}  // namespace bricks
