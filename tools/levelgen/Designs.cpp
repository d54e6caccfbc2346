// SPDX-License-Identifier: MIT
// The designs, easiest first: tough bricks come in at level 4, marked bricks with them, steel
// at level 10, three-hit bricks and steel that hides bricks behind it (bank shots) after that.
#include "Designs.h"

#include <cmath>
#include <cstdlib>

namespace levelgen {

namespace {

constexpr int Columns = 15;

using Grid = std::vector<std::string>;

Grid blank(int rows) { return Grid(static_cast<size_t>(rows), std::string(Columns, ' ')); }

// A colour digit that changes with the row, so stripes read as stripes.
char colourOfRow(int row) { return static_cast<char>('0' + row % 6); }
// The marked brick of the same colour.
char marked(char colour) { return static_cast<char>(colour - '0' + 'a'); }

// Alternating colour bricks and two-hit bricks, every seventh colour brick marked.
Grid checkerboard() {
    Grid g = blank(10);
    int n = 0;
    for (int r = 2; r < 10; ++r) {
        for (int c = 0; c < Columns; ++c) {
            if ((r + c) % 2 == 0) {
                const char colour = colourOfRow(r);
                g[r][c] = ++n % 7 == 0 ? marked(colour) : colour;
            } else if (r % 3 == 0) {
                g[r][c] = 't';
            }
        }
    }
    return g;
}

// Three nested rings, each open on one side and the next ring open on the other, so the way in
// winds round like a spiral; three-hit bricks at its heart.
Grid spiral() {
    Grid g = blank(12);
    int n = 0;
    for (int ring = 0; ring < 3; ++ring) {
        const int top = 1 + 2 * ring, bottom = 11 - 2 * ring;
        const int left = 1 + 2 * ring, right = 13 - 2 * ring;
        const char colour = colourOfRow(ring + 1);
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                if (r != top && r != bottom && c != left && c != right) continue;
                g[r][c] = ++n % 9 == 0 ? marked(colour) : colour;
            }
        }
        // The opening: low on the right for the outer ring, low on the left for the next.
        const int gapColumn = ring % 2 == 0 ? right : left;
        g[bottom - 1][gapColumn] = ' ';
        g[bottom][gapColumn] = ' ';
    }
    g[6][6] = 'T';
    g[6][7] = 'T';
    g[6][8] = 'T';
    return g;
}

// A band of bricks rising and falling across the field, tough along its crest.
Grid wave() {
    Grid g = blank(12);
    for (int c = 0; c < Columns; ++c) {
        const int crest = 4 + static_cast<int>(std::lround(3.0 * std::sin(c * 0.45)));
        g[crest][c] = 't';
        g[crest + 1][c] = c % 4 == 1 ? 'c' : '3';
        g[crest + 2][c] = '0';
        if (crest + 3 < 12) g[crest + 3][c] = c % 5 == 2 ? 'a' : '0';
    }
    return g;
}

// Five diamonds, three above and two below, a three-hit brick at the heart of each.
Grid diamonds() {
    Grid g = blank(12);
    struct Centre {
        int row, column;
        char colour;
    };
    const Centre centres[] = {{3, 2, '1'}, {3, 7, '5'}, {3, 12, '4'}, {8, 4, '3'}, {8, 10, '0'}};
    for (const Centre& d : centres) {
        for (int r = d.row - 2; r <= d.row + 2; ++r) {
            const int reach = 2 - std::abs(r - d.row);
            for (int c = d.column - reach; c <= d.column + reach; ++c) {
                const bool edge = std::abs(c - d.column) == reach && reach > 0;
                g[r][c] = edge ? 't' : d.colour;
            }
        }
        g[d.row][d.column] = 'T';
        g[d.row - 1][d.column] = marked(d.colour);
    }
    return g;
}

// Two triangles meeting at their points, held between two steel bars with room at either end.
Grid hourglass() {
    Grid g = blank(13);
    for (int c = 4; c < Columns - 4; ++c) {
        g[1][c] = '#';
        g[12][c] = '#';
    }
    for (int r = 2; r <= 11; ++r) {
        const int fromMiddle = r <= 6 ? 6 - r : r - 7;
        const int reach = fromMiddle + 1;
        for (int c = 7 - reach; c <= 7 + reach; ++c) {
            const bool rim = std::abs(c - 7) == reach;
            g[r][c] = rim ? 'T' : (r <= 6 ? '5' : '2');
        }
    }
    g[4][7] = 'f';
    g[9][7] = 'c';
    return g;
}

}  // namespace

std::vector<Design> designs() {
    return {
        {4,
         "stripes",
         {"               ", "               ", "555555555555555", "ttttttttttttttt",
          "4444444d4444444", "               ", "333333333333333", "1b11111111111b1",
          "000000000000000"}},
        {5,
         "a face",
         {"               ", "    5555555    ", "  55555555555  ", " 555tt555tt555 ",
          " 555tt555tt555 ", " 5555555555555 ", " 555555f555555 ", "  55455555455  ",
          "   554444455   ", "    5555555    "}},
        {6,
         "a castle",
         {"               ", " t t t   t t t ", " ttttt t ttttt ", " t2e2ttttt2e2t ",
          " t222t444t222t ", " t222t4d4t222t ", " t222t   t222t ", " ttttt   ttttt ",
          "000000   000000"}},
        {7, "a checkerboard", checkerboard()},
        {8, "a spiral", spiral()},
        {9,
         "an invader",
         {"               ", "    1     1    ", "     1   1     ", "    1111111    ",
          "   11T111T11   ", "  11111111111  ", "  1b1111111b1  ", "  1 1     1 1  ",
          "     tt tt     ", "               ", "  00 000 000 00"}},
        {10,
         "a bridge",
         {"               ", "555555555555555", "tttttteettttttt", "33 3333 3333 33",
          "3   33   33   3", "#    #   #    #", "#    #   #    #", "               ",
          "  1 1 1 1 1 1  "}},
        {11,
         "an arrow",
         {"       T       ", "      T1T      ", "     11111     ", "    1111111    ",
          "   111 1 111   ", "  11   b   11  ", "       1       ", "      t1t      ",
          "      ttt      ", "      eee      ", "     44444     "}},
        {12,
         "a vault",
         {" ##         ## ", " #bbbbbbbbbbb# ", " #TTTTTTTTTTT# ", " #22222222222# ",
          " #22222222222# ", " ###       ### ", "               ", "  tt       tt  "}},
        {13, "a wave", wave()},
        {14,
         "a skull",
         {"               ", "    5555555    ", "  55555555555  ", " 5555555555555 ",
          " 55##55555##55 ", " 55##55555##55 ", " 555555t555555 ", "  55555t55555  ",
          "   555555555   ", "   5 5 5 5 5   ", "   T f T f T   "}},
        {15, "diamonds", diamonds()},
        {16,
         "a maze",
         {"444444444444444", "ttttttttttttttt", "  ###     ###  ", "333333333c33333",
          "      ###      ", "222222222222222", "1111111a1111111", "TTT         TTT"}},
        {17,
         "a cat",
         {"               ", "  2         2  ", "  22       22  ", "  222222222222 ",
          "  22t22222t22  ", "  22T22222T22  ", "  222222222222 ", "  2222242222 2 ",
          "   222c2c222   ", "    2222222    ", "     22222     "}},
        {18,
         "a fortress",
         {"#T#T#T#T#T#T#T#", "TTTTTTTTTTTTTTT", "T4444444444444T", "T4##4444444##4T",
          "T4444fffff4444T", "T4444444444444T", "TTTTT     TTTTT", " ##         ## ",
          "               ", " 1 1 1   1 1 1 "}},
        {19,
         "a rocket",
         {"       5       ", "      555      ", "      5t5      ", "     55555     ",
          "     5TTT5     ", "     5tft5     ", "     55555     ", "    #55555#    ",
          "   ##55555##   ", "   #  4 4  #   ", "      d d      ", "      4 4      "}},
        {20, "an hourglass", hourglass()},
        {21,
         "a crown",
         {"               ", " T     T     T ", " TT   TTT   TT ", " T5T 5TfT5 T5T ",
          " T55T55555T55T ", " T55555555555T ", " TTTTTTTTTTTTT ", " 3e33333333e33 ",
          " 3333333333333 ", "    #######    ", "               ", " tt         tt "}},
        {22,
         "a citadel",
         {"TTTTTTTTTTTTTTT", "T1111111111111T", "T1##1111111##1T", "T1#fTTTTTTTf#1T",
          "T1#T4444444T#1T", "T1#T4444444T#1T", "T1#T       T#1T", "T1111111111111T",
          "TTTT       TTTT", " ##         ## "}},
        {23,
         "the last stand",
         {"TTTTTTTTTTTTTTT", "T5f5T5f5T5f5T5T", "TTTTTTTTTTTTTTT", "   ###   ###   ",
          "444444444444444", "ttttttttttttttt", "4d4t4d4t4d4t4d4", "               ",
          " 3333 333 3333 ", " ttt  ttt  ttt ", " #           # ", " e           e "}},
    };
}

}  // namespace levelgen
