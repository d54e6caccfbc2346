/*
 * Turns level text into a list of bricks that the caller owns. One function maps a character to a
 * brick, and both the character tests and the parser go through it, so they agree on what counts
 * as a brick. The parser walks the text once, counting rows and columns, and sums up rejected
 * cells in at most two log lines after the walk. Loading a file adds a log line when nothing in it
 * can be broken.
 */
#include "game/board/LevelFile.h"

#include <algorithm>

#include "game/board/BoardCoordinates.h"
#include "zel/core/File.h"
#include "zel/core/Log.h"

namespace bricks {

namespace {

// The brick a level character stands for, or null for an empty cell.
std::unique_ptr<BrickModel> brickOf(unsigned char c, int32_t column, int32_t row) {
    using Kind = BrickModel::Kind;
    if (c >= '0' && c <= '5') return std::make_unique<BrickModel>(column, row, 1, c - '0');
    if (c >= 'a' && c <= 'f') {
        // For example, 'c' gives colour 2 with the mark set.
        return std::make_unique<BrickModel>(column, row, 1, c - 'a', Kind::Colour, true);
    }
    if (c == 't') return std::make_unique<BrickModel>(column, row, 2, 0, Kind::Tough);
    if (c == 'T') return std::make_unique<BrickModel>(column, row, 3, 0, Kind::Tough);
    // The single hit point is never taken from a steel brick, so it stays alive and keeps its
    // bounds.
    if (c == '#') return std::make_unique<BrickModel>(column, row, 1, 0, Kind::Steel);
    return nullptr;
}

}  // namespace

bool isBrickCharacter(unsigned char c) { return brickOf(c, 0, 0) != nullptr; }

bool isBreakableCharacter(unsigned char c) { return isBrickCharacter(c) && c != '#'; }

std::string levelPath(int32_t level) { return "assets/level_" + std::to_string(level) + ".txt"; }

std::vector<std::unique_ptr<BrickModel>> parseLevel(const std::string& text,
                                                    const std::string& source) {
    std::vector<std::unique_ptr<BrickModel>> bricks;
    int32_t row = 0;
    int32_t column = 0;
    int32_t strangeCells = 0;
    int32_t firstStrangeRow = 0, firstStrangeColumn = 0;
    unsigned char firstStrange = 0;
    // Bricks past the right wall or on the paddle's rows could never be hit: the level could not
    // be won. They are left out and reported once.
    int32_t outside = 0;
    int32_t firstOutsideRow = 0, firstOutsideColumn = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') continue;  // CRLF reads as LF; a lone CR is dropped as well
        if (c == '\n') {
            ++row;
            column = 0;
            continue;
        }
        std::unique_ptr<BrickModel> brick = brickOf(c, column, row);
        // Row 20 is the last one allowed: its cells end at y = 21, the paddle's line.
        if (brick && (column >= BoardCoordinates::Columns || row >= LevelRows)) {
            // The old count is tested, so only the first such brick sets the reported position.
            if (outside++ == 0) {
                firstOutsideRow = row;
                firstOutsideColumn = column;
            }
        } else if (brick) {
            bricks.push_back(std::move(brick));
        } else if (c != ' ') {
            if (strangeCells++ == 0) {
                firstStrange = c;
                firstStrangeRow = row;
                firstStrangeColumn = column;
            }
        }
        // Rejected cells advance the column too, so the bricks after them keep their places: "0x1"
        // gives bricks in columns 0 and 2.
        ++column;
    }
    // Rows and columns are counted from 0 here but reported from 1, as text editors show them.
    if (strangeCells > 0) {
        zel::Log::print(
            "%s: %d cell(s) hold neither a space nor a brick character and are left "
            "empty; the first is byte %d at line %d, column %d",
            source.c_str(), strangeCells, firstStrange, firstStrangeRow + 1,
            firstStrangeColumn + 1);
    }
    if (outside > 0) {
        zel::Log::print(
            "%s: %d brick(s) lie outside the field of %d columns and %d rows and are "
            "left out; the first at line %d, column %d",
            source.c_str(), outside, static_cast<int>(BoardCoordinates::Columns),
            static_cast<int>(LevelRows), firstOutsideRow + 1, firstOutsideColumn + 1);
    }
    return bricks;
}

std::vector<std::unique_ptr<BrickModel>> loadLevel(const std::string& path) {
    std::vector<std::unique_ptr<BrickModel>> bricks =
        parseLevel(zel::readFile(path, "rb", true, zel::FileCap::Level), path);
    // An empty or damaged file would otherwise pass for a level won before it is seen.
    if (bricks.empty()) {
        // The empty list is tested first because none_of is also true for it and would log the
        // steel message.
        zel::Log::print("%s: no brick in the level; it counts as cleared at once", path.c_str());
    } else if (std::none_of(bricks.begin(), bricks.end(),
                            [](const auto& brick) { return brick->isBreakable(); })) {
        zel::Log::print("%s: only steel bricks in the level; it counts as cleared at once",
                        path.c_str());
    }
    return bricks;
}

}  // namespace bricks
