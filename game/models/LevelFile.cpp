/*
 * Turns level text into bricks, one character for each grid cell and one line for each row.
 * parseLevel walks the text once, tracking row and column as it goes; loadLevel feeds it a file
 * and logs a level with nothing to break. Odd characters are logged rather than rejected, and the
 * bricks around them still load.
 */
#include "game/models/LevelFile.h"

#include <algorithm>

#include "zel/core/File.h"
#include "zel/core/Log.h"

namespace {

// The brick a level character stands for, or null for an empty cell.
std::unique_ptr<BrickModel> brickOf(unsigned char c, int32_t column, int32_t row) {
    using Kind = BrickModel::Kind;
    if (c >= '0' && c <= '5') return std::make_unique<BrickModel>(column, row, 1, c - '0');
    // The letters repeat the digits' colours: 'c' gives colour 2, as '2' does, but with the last
    // argument true.
    if (c >= 'a' && c <= 'f') {
        return std::make_unique<BrickModel>(column, row, 1, c - 'a', Kind::Colour, true);
    }
    if (c == 't') return std::make_unique<BrickModel>(column, row, 2, 0, Kind::Tough);
    if (c == 'T') return std::make_unique<BrickModel>(column, row, 3, 0, Kind::Tough);
    if (c == '#') return std::make_unique<BrickModel>(column, row, 1, 0, Kind::Steel);
    return nullptr;
}

}  // namespace

std::string levelPath(int32_t level) { return "assets/level_" + std::to_string(level) + ".txt"; }

std::vector<std::unique_ptr<BrickModel>> parseLevel(const std::string& text,
                                                    const std::string& source) {
    std::vector<std::unique_ptr<BrickModel>> bricks;
    int32_t row = 0;
    int32_t column = 0;
    int32_t strangeCells = 0;
    int32_t firstStrangeRow = 0, firstStrangeColumn = 0;
    unsigned char firstStrange = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') continue;  // CRLF reads as LF; a lone CR is dropped as well
        if (c == '\n') {
            ++row;
            column = 0;
            continue;
        }
        if (std::unique_ptr<BrickModel> brick = brickOf(c, column, row)) {
            bricks.push_back(std::move(brick));
        } else if (c != ' ') {
            // Only the first odd cell is remembered, so a damaged file costs one log line instead
            // of one for each cell.
            if (strangeCells++ == 0) {
                firstStrange = c;
                firstStrangeRow = row;
                firstStrangeColumn = column;
            }
        }
        // Spaces and odd characters use up a column too, or the bricks after a gap would slide
        // left: "0 1" fills columns 0 and 2.
        ++column;
    }
    if (strangeCells > 0) {
        zel::Log::print("%s: %d cell(s) hold neither a space nor a brick character and are left "
                        "empty; the first is byte %d at line %d, column %d",
                        source.c_str(), strangeCells, firstStrange, firstStrangeRow + 1,
                        firstStrangeColumn + 1);
    }
    return bricks;
}

std::vector<std::unique_ptr<BrickModel>> loadLevel(const std::string& path) {
    std::vector<std::unique_ptr<BrickModel>> bricks = parseLevel(zel::readFile(path), path);
    // An empty or damaged file would otherwise pass for a level won before it is seen.
    if (bricks.empty()) {
        // The empty case has to come first: none_of is true for an empty list, which would then be
        // reported as only steel.
        zel::Log::print("%s: no brick in the level; it counts as cleared at once", path.c_str());
    } else if (std::none_of(bricks.begin(), bricks.end(),
                            [](const auto& brick) { return brick->isBreakable(); })) {
        zel::Log::print("%s: only steel bricks in the level; it counts as cleared at once",
                        path.c_str());
    }
    return bricks;
}
