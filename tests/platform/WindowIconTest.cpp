// The window icon's property built from a picture: the picture and its smaller copies, each as
// width, height and ARGB pixels, averaged down with transparent pixels lending no colour.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "platform/WindowIcon.h"

using namespace zel::platform;

namespace {

IconPicture solid(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    IconPicture p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height; ++i) p.rgba.insert(p.rgba.end(), {r, g, b, a});
    return p;
}

}  // namespace

TEST(WindowIcon, PropertyHoldsThePictureThenEachSmallerSide) {
    const IconPicture picture = solid(64, 64, 0x10, 0x20, 0x30, 0xFF);
    const std::vector<unsigned long> data = windowIconProperty(picture, {128, 32, 16, 0});
    // 128 is not below the picture's side and 0 is no side: 64, 32 and 16 remain.
    ASSERT_EQ(data.size(), 3 * 2 + 64 * 64 + 32 * 32 + 16 * 16u);
    size_t at = 0;
    for (unsigned long side : {64ul, 32ul, 16ul}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(data[at], side);
        EXPECT_EQ(data[at + 1], side);
        for (size_t i = 0; i < side * side; ++i) ASSERT_EQ(data[at + 2 + i], 0xFF102030ul) << i;
        at += 2 + side * side;
    }
    EXPECT_TRUE(windowIconProperty(IconPicture{}, {16}).empty());
}

TEST(WindowIcon, ScalingAveragesAndKeepsTransparentColoursOut) {
    // 4 x 2 into a square of 2: each 2 x 2 block becomes one pixel of a 2 x 1 picture, placed in
    // whole rows at the top ((2 - 1) / 2 = 0 rows above), the row below it transparent.
    IconPicture p;
    p.width = 4;
    p.height = 2;
    p.rgba = {
        255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128,
        255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 255, 128,
    };
    const IconPicture s = scaleIcon(p, 2);
    ASSERT_EQ(s.width, 2);
    ASSERT_EQ(s.height, 2);
    const std::vector<uint8_t> expected = {
        255, 0, 0, 255, 0, 0, 255, 64,  // red; blue at a quarter alpha, none of the green
        0,   0, 0, 0,   0, 0, 0,   0,
    };
    EXPECT_EQ(s.rgba, expected);
}

TEST(WindowIcon, LoadsTheGamesIconAndRefusesWhatIsNoPicture) {
    const IconPicture icon = loadIconPicture("assets/icon.png");
    EXPECT_EQ(icon.width, 256);
    EXPECT_EQ(icon.height, 256);
    EXPECT_EQ(icon.rgba.size(), 256u * 256u * 4u);

    const std::filesystem::path junk =
        std::filesystem::path(::testing::TempDir()) / "not-an-icon.png";
    std::ofstream(junk) << "not a PNG";
    EXPECT_EQ(loadIconPicture(junk.string()).width, 0);
    EXPECT_EQ(loadIconPicture("assets/no-such-icon.png").width, 0);

    // A picture wider than an icon may be: refused, not turned into a property of megabytes.
    const std::filesystem::path wide =
        std::filesystem::path(::testing::TempDir()) / "too-wide-icon.png";
    std::vector<uint8_t> row((MaxIconSide + 1) * 4, 200);
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = MaxIconSide + 1;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, wide.c_str(), 0, row.data(), 0, nullptr));
    EXPECT_EQ(loadIconPicture(wide.string()).width, 0);
}
