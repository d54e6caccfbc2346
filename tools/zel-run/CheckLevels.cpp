// Levels: one text line per row of bricks, one character per column; a space is empty, the
// level characters of game/board/LevelFile.h make bricks.

#include "game/board/BoardCoordinates.h"
#include "game/board/LevelFile.h"
#include "tools/zel-run/CheckParts.h"
#include "zel/core/File.h"

namespace zelrun {

// Checks one level's text and reports what would go wrong in play: a missing file as an error, the
// rest as warnings. One pass over the bytes tracks line and column from 1, as the reports show
// them, and counts the bricks that break. Stray characters and bricks past the right wall are
// reported once per line, bricks too low once per file, so a badly shifted level does not flood
// the report.
void checkLevel(CheckContext& context, const std::string& path) {
    CheckReport& report = context.report;
    if (!fileExists(path)) {
        report.error(path, 0, "missing: the game plays this level");
        return;
    }
    const std::string text = zel::readFile(path, "rb", false, zel::FileCap::Level);
    const int paddleRow = static_cast<int>(bricks::BoardCoordinates::PaddleLine);
    // Sharing the namespace's name is harmless: lookup before `::` skips variables.
    int bricks = 0;
    long line = 1;
    int column = 0;
    bool reportedCell = false, reportedWidth = false, reportedLow = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        // The extra newline past the end only leads to the break below, so a last line without a
        // newline is checked like the others.
        const char c = i < text.size() ? text[i] : '\n';
        if (c == '\r') continue;
        if (c == '\n') {
            if (i == text.size()) break;
            ++line;
            column = 0;
            reportedCell = reportedWidth = false;
            continue;
        }
        ++column;
        if (bricks::isBrickCharacter(static_cast<unsigned char>(c))) {
            if (bricks::isBreakableCharacter(static_cast<unsigned char>(c))) ++bricks;
            if (column > bricks::BoardCoordinates::Columns && !reportedWidth) {
                report.warning(path, line,
                               "column " + std::to_string(column) + ": a brick beyond the " +
                                   std::to_string(bricks::BoardCoordinates::Columns) +
                                   " columns of the field, past its right wall");
                reportedWidth = true;
            }
            // `line` counts from 1 and board rows from 0, hence the subtraction here and the added
            // 1 in the message.
            if (line - 1 >= paddleRow && !reportedLow) {
                report.warning(path, line,
                               "a brick at or below the paddle's row (" +
                                   std::to_string(paddleRow + 1) + "): the ball cannot reach it");
                reportedLow = true;
            }
        } else if (c != ' ' && !reportedCell) {
            // Unsigned, so a byte above 127 is printed as 128 to 255 and not as a negative number.
            const unsigned char b = static_cast<unsigned char>(c);
            const std::string shown =
                b >= 32 && b < 127 ? "'" + std::string(1, c) + "'" : "byte " + std::to_string(b);
            report.warning(path, line,
                           "column " + std::to_string(column) + ": " + shown +
                               " is neither a space nor a brick; the cell stays empty");
            reportedCell = true;
        }
    }
    // Unbreakable bricks are not in the count, so a level made only of them is reported here, as
    // is an empty file.
    if (bricks == 0) {
        report.warning(path, 0, "no brick that breaks: the level is won as soon as it starts");
    }
}

}  // namespace zelrun
