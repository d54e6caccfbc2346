// SPDX-License-Identifier: MIT
// levelgen DATAROOT: writes the campaign's designed levels into DATAROOT/assets as
// level_<N>.txt, after checking each one: at most 15 columns and 13 rows (the waiting ball
// circles below them), only level characters, at least one brick that breaks, and every such
// brick reachable by a ball coming up from the paddle through cells that are not steel. Each row
// is padded with spaces to the field's 15 columns, as the first levels are. Exit status 1 when
// a design fails its check or a file cannot be written, 2 for a bad command line.
#include "Designs.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 15;
constexpr int MaxRows = 13;

bool isLevelCharacter(char c) {
    return c == ' ' || (c >= '0' && c <= '5') || (c >= 'a' && c <= 'f') || c == 't' || c == 'T' ||
           c == '#';
}

bool breaks(char c) { return c != ' ' && c != '#'; }

// False with the reason when the design cannot be played through.
bool check(const levelgen::Design& d, std::string& why) {
    if (d.rows.empty() || static_cast<int>(d.rows.size()) > MaxRows) {
        why = "has " + std::to_string(d.rows.size()) + " rows (1 to 13)";
        return false;
    }
    int breakable = 0;
    for (size_t r = 0; r < d.rows.size(); ++r) {
        const std::string& row = d.rows[r];
        if (static_cast<int>(row.size()) > Columns) {
            why = "row " + std::to_string(r) + " is " + std::to_string(row.size()) + " wide";
            return false;
        }
        for (char c : row) {
            if (!isLevelCharacter(c)) {
                why = std::string("row ") + std::to_string(r) + " holds '" + c + "'";
                return false;
            }
            breakable += breaks(c) ? 1 : 0;
        }
    }
    if (breakable == 0) {
        why = "has no brick that breaks";
        return false;
    }
    // Flood the cells a ball can reach from the open rows below the design: every cell but
    // steel, four neighbours at a time (bricks in the way break first).
    const int rows = static_cast<int>(d.rows.size()) + 1;
    auto at = [&](int r, int c) -> char {
        if (r >= static_cast<int>(d.rows.size())) return ' ';
        const std::string& row = d.rows[r];
        return c < static_cast<int>(row.size()) ? row[c] : ' ';
    };
    std::vector<bool> reached(static_cast<size_t>(rows * Columns), false);
    std::vector<std::pair<int, int>> todo;
    for (int c = 0; c < Columns; ++c) todo.emplace_back(rows - 1, c);
    while (!todo.empty()) {
        auto [r, c] = todo.back();
        todo.pop_back();
        if (r < 0 || r >= rows || c < 0 || c >= Columns) continue;
        if (reached[r * Columns + c] || at(r, c) == '#') continue;
        reached[r * Columns + c] = true;
        todo.emplace_back(r - 1, c);
        todo.emplace_back(r + 1, c);
        todo.emplace_back(r, c - 1);
        todo.emplace_back(r, c + 1);
    }
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            if (breaks(at(r, c)) && !reached[r * Columns + c]) {
                why = "the brick at row " + std::to_string(r) + ", column " + std::to_string(c) +
                      " is walled in by steel";
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: levelgen DATAROOT\n");
        return 2;
    }
    const std::string root = argv[1];
    int failed = 0;
    int expected = 4;
    for (const levelgen::Design& d : levelgen::designs()) {
        std::string why;
        if (d.level != expected) {
            std::fprintf(stderr, "levelgen: level %d comes where level %d belongs\n", d.level,
                         expected);
            ++failed;
        }
        expected = d.level + 1;
        if (!check(d, why)) {
            std::fprintf(stderr, "levelgen: level %d (%s) %s\n", d.level, d.name, why.c_str());
            ++failed;
            continue;
        }
        const std::string path = root + "/assets/level_" + std::to_string(d.level) + ".txt";
        std::ofstream out(path, std::ios::binary);
        for (std::string row : d.rows) {
            row.resize(Columns, ' ');
            out << row << '\n';
        }
        out.close();
        if (!out) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
            ++failed;
            continue;
        }
        std::printf("assets/level_%d.txt %s\n", d.level, d.name);
    }
    return failed ? 1 : 0;
}
