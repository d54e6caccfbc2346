#include "zel/render/GlyphPacker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using zel::GlyphPacker;

struct Box {
    int32_t w, h;
    bool fits;
    int32_t x, y;  // where it goes when it fits
};

struct PackCase {
    const char* name;
    int32_t width, height;
    std::vector<Box> boxes;
};

class GlyphPackerCases : public ::testing::TestWithParam<PackCase> {};

TEST_P(GlyphPackerCases, PlacesEachBoxWhereTheRowsPutIt) {
    const PackCase& c = GetParam();
    GlyphPacker packer;
    packer.reset(c.width, c.height);
    for (size_t i = 0; i < c.boxes.size(); ++i) {
        const Box& b = c.boxes[i];
        int32_t x = -1, y = -1;
        ASSERT_EQ(packer.place(b.w, b.h, x, y), b.fits) << "box " << i;
        if (b.fits) {
            EXPECT_EQ(x, b.x) << "box " << i;
            EXPECT_EQ(y, b.y) << "box " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GlyphPackerCases,
    ::testing::Values(
        // The first box sits inside the 1-pixel border; the next starts 2 pixels right of it.
        PackCase{"BorderThenGap", 256, 256, {{10, 12, true, 1, 1}, {5, 5, true, 13, 1}}},
        // An empty box (a space) takes nothing but the gap.
        PackCase{"EmptyBoxTakesTheGapOnly", 256, 256, {{0, 0, true, 1, 1}, {4, 4, true, 3, 1}}},
        // A box that does not fit the rest of the row starts the next one, below the tallest
        // box of the row plus the gap.
        PackCase{"NewRowBelowTheTallest",
                 32,
                 64,
                 {{20, 10, true, 1, 1}, {4, 14, true, 23, 1}, {10, 10, true, 1, 17}}},
        // As wide as a row allows (a pixel kept at the right) fits; one pixel more never does,
        // not even at the start of a row: it would run into the next row.
        PackCase{"WidestBoxThatFits", 32, 32, {{29, 4, true, 1, 1}}},
        PackCase{"WiderThanTheAtlas", 32, 32, {{30, 4, false, 0, 0}}},
        PackCase{"WiderThanTheAtlasLater", 64, 64, {{10, 4, true, 1, 1}, {300, 4, false, 0, 0}}},
        // Height: the same one-pixel margin at the bottom.
        PackCase{"TallestBoxThatFits", 32, 32, {{4, 29, true, 1, 1}}},
        PackCase{"TallerThanTheAtlas", 32, 32, {{4, 30, false, 0, 0}}},
        PackCase{"FullAfterRows",
                 32,
                 32,
                 {{28, 12, true, 1, 1}, {28, 12, true, 1, 15}, {28, 4, false, 0, 0}}}),
    [](const ::testing::TestParamInfo<PackCase>& info) { return info.param.name; });

// Whatever sequence of boxes comes, every placed box lies inside the atlas with the 1-pixel
// border, and two boxes never come closer than the 2-pixel gap.
TEST(GlyphPacker, PlacedBoxesStayInsideAndApart) {
    for (int32_t side : {64, 256}) {
        GlyphPacker packer;
        packer.reset(side, side);
        struct Placed {
            int32_t x, y, w, h;
        };
        std::vector<Placed> placed;
        uint32_t seed = 12345;
        for (int i = 0; i < 400; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int32_t w = int32_t((seed >> 8) % uint32_t(side / 2 + 8));
            const int32_t h = int32_t((seed >> 20) % 20u);
            int32_t x = 0, y = 0;
            if (!packer.place(w, h, x, y)) continue;
            ASSERT_GE(x, 1);
            ASSERT_GE(y, 1);
            ASSERT_LT(x + w, side) << "box runs past the row end";
            ASSERT_LT(y + h, side);
            for (const Placed& p : placed) {
                const bool apart = x >= p.x + p.w + 2 || p.x >= x + w + 2 || y >= p.y + p.h + 2 ||
                                   p.y >= y + h + 2;
                ASSERT_TRUE(apart)
                    << "box " << w << "x" << h << " at " << x << "," << y << " too close to " << p.w
                    << "x" << p.h << " at " << p.x << "," << p.y;
            }
            placed.push_back({x, y, w, h});
        }
        EXPECT_GT(placed.size(), 10u);
    }
}

}  // namespace
