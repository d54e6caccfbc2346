// The region a frame changed: boxes are clipped to the window, overlapping and nearby ones
// merge, distant ones stay apart, the count stays bounded without losing any pixel, and past
// half of the window the region is the whole window.

#include <gtest/gtest.h>

#include <vector>

#include "zel/render/DamageRegion.h"

namespace {

using zel::DamageRegion;
using zel::PixelRect;

// Whether some box of the region holds every pixel of `box` (boxes are disjoint, so a pixel is
// checked against each).
bool covers(const DamageRegion& region, const PixelRect& box) {
    for (int32_t y = box.y; y < box.bottom(); ++y) {
        for (int32_t x = box.x; x < box.right(); ++x) {
            bool inside = false;
            for (const PixelRect& r : region.rects()) {
                inside = inside || (x >= r.x && x < r.right() && y >= r.y && y < r.bottom());
            }
            if (!inside) return false;
        }
    }
    return true;
}

TEST(DamageRegionTest, BoxesAreClippedMergedOrKeptApart) {
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        std::vector<PixelRect> expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"an empty box", {{10, 10, 0, 5}}, {}},
        {"wholly outside", {{2000, 10, 30, 30}, {-50, -50, 40, 40}}, {}},
        {"clipped at the edges", {{-10, 700, 40, 100}}, {{0, 700, 30, 68}}},
        {"a sprite's old and new place",
         {{100, 100, 32, 32}, {104, 100, 32, 32}},
         {{100, 100, 36, 32}}},
        {"touching", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"far apart", {{0, 0, 10, 10}, {500, 500, 10, 10}}, {{0, 0, 10, 10}, {500, 500, 10, 10}}},
        {"a merge that reaches a third",
         {{0, 0, 10, 10}, {100, 0, 10, 10}, {5, 0, 100, 10}},
         {{0, 0, 110, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageRegion region(1024, 768);
        for (const PixelRect& box : c.added) region.add(box);
        EXPECT_FALSE(region.isWhole());
        EXPECT_EQ(region.isEmpty(), c.expected.empty());
        EXPECT_EQ(region.rects(), c.expected);
    }
}

TEST(DamageRegionTest, ManyBoxesStayFewWithoutLosingAPixel) {
    DamageRegion region(1024, 768);
    std::vector<PixelRect> added;
    // A grid of small sprites, 100 pixels apart: too many to keep each apart.
    for (int32_t row = 0; row < 7; ++row) {
        for (int32_t column = 0; column < 10; ++column) {
            added.push_back(PixelRect{column * 100, row * 100, 12, 12});
            region.add(added.back());
        }
    }
    ASSERT_FALSE(region.isWhole());
    EXPECT_LE(region.rects().size(), DamageRegion::MaxRects);
    for (const PixelRect& box : added) EXPECT_TRUE(covers(region, box));
    for (size_t a = 0; a < region.rects().size(); ++a) {
        for (size_t b = a + 1; b < region.rects().size(); ++b) {
            EXPECT_TRUE(region.rects()[a].intersection(region.rects()[b]).isEmpty());
        }
    }
}

TEST(DamageRegionTest, MoreThanHalfTheWindowIsTheWholeWindow) {
    DamageRegion region(1024, 768);
    region.add({0, 0, 1024, 380});
    EXPECT_FALSE(region.isWhole());
    region.add({0, 390, 1024, 10});
    EXPECT_TRUE(region.isWhole());
    EXPECT_EQ(region.rects(), (std::vector<PixelRect>{PixelRect{0, 0, 1024, 768}}));
    region.add({5, 5, 5, 5});  // nothing more to add
    EXPECT_EQ(region.rects().size(), 1u);
    region.reset(800, 600);
    EXPECT_TRUE(region.isEmpty());
}

}  // namespace
