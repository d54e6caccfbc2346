#pragma once
// Level files: "assets/level_" + N + ".txt", one text line per brick row, one character per
// two-unit column:
//   "0" to "5"  a colour brick (blue, green, grey, purple, red, yellow), one hit point
//   "a" to "f"  the same colours, marked: the brick releases a lasting powerup
//   "t", "T"    a tough brick of two and of three hit points
//   "#"         a steel brick: never breaks, not needed to clear the level
// Every other character (a space, but also another letter, a tab, a zero byte from a short read)
// is an empty cell.
// LF and CRLF line ends read alike, a final line feed adds no row, a blank line inside the file
// is an empty row. Only the field holds bricks: columns 0 to 14 and the rows above the paddle's
// line (LevelRows); a brick outside is left out and reported, so every level can be won.
//
// Example, the third line "  0123  " gives four bricks in columns 2 to 5 of row 2, colours 0 to 3.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/board/BoardCoordinates.h"
#include "game/board/BrickModel.h"

namespace bricks {

// The rows a level may fill: every cell lies above the paddle's contact line.
constexpr int32_t LevelRows =
    static_cast<int32_t>(BoardCoordinates::PaddleLine / BoardCoordinates::CellHeight);

// Whether a level character makes a brick, and one that breaks (every brick but steel).
bool isBrickCharacter(unsigned char c);
bool isBreakableCharacter(unsigned char c);

// "assets/level_" + level + ".txt", the number without leading zeros.
std::string levelPath(int32_t level);

// The bricks described by a level text, row by row and left to right within a row. Cells with a
// character that is neither a space nor a brick are left empty; the first such cell is reported
// once per text with a line naming `source`, so a typo in a level does not go unnoticed.
[[nodiscard]] std::vector<std::unique_ptr<BrickModel>> parseLevel(
    const std::string& text, const std::string& source = "level");

// parseLevel of the whole file. A file that cannot be opened (the file layer reports it) gives
// no bricks: a level that counts as cleared at once. A level without bricks says so in the log
// ("PATH: no brick in the level; ...").
[[nodiscard]] std::vector<std::unique_ptr<BrickModel>> loadLevel(const std::string& path);

}  // namespace bricks
