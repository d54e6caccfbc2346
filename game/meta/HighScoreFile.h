#pragma once
// The high-score file's text: JSON, UTF-8, with a version number so a later format can be told
// apart (docs/files.md describes it):
//
//   {"version": 1, "scores": [
//     {"name": "Ann", "score": 1250, "level": 3, "date": "2026-12-31T17:50:00Z"}, ...]}
//
// Rows are stored best first. Reading puts every row through the table's insertion, so a file
// edited by hand still gives a sorted table of at most ten rows.

#include <string>

#include "game/meta/HighScoreTable.h"

namespace bricks {

inline constexpr int HighScoreFileVersion = 1;

std::string encodeHighScores(const HighScoreTable& table);
// False with the reason when the text is not a version-1 table (bad JSON, another version, a row
// without its four fields or with a negative number); the table is then left empty.
[[nodiscard]] bool decodeHighScores(const std::string& text, HighScoreTable& table,
                                    std::string& error);

}  // namespace bricks
