/*
 * Keeps the rows sorted by falling total, so the last row of a full table holds the total to beat.
 */
#include "game/meta/HighScoreTable.h"

#include <ctime>

namespace bricks {

bool HighScoreTable::qualifies(int64_t score) const {
    if (score <= 0) return false;
    return m_rows.size() < MaxRows || score > m_rows.back().score;
}

int HighScoreTable::insert(const HighScore& row) {
    size_t at = 0;
    while (at < m_rows.size() && m_rows[at].score >= row.score) ++at;
    // With ten rows that all hold 500, a new 500 scans to index 10 and is refused before the rows
    // are touched.
    if (at >= MaxRows) return -1;
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    if (m_rows.size() > MaxRows) m_rows.resize(MaxRows);
    return static_cast<int>(at);
}

std::string highScoreDate(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace bricks
