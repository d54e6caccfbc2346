// Runs the real picture generator into a temporary data root and checks its pictures against
// the committed ones and against what the game needs of them.

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

bool readPng(const fs::path& path, Pixels& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

class PicgenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/picgen-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        const std::string command = std::string(ZEL_BIN_DIR) + "/picgen " + root.string() + " > " +
                                    (root / "written.txt").string();
        status = std::system(command.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    static Pixels generated(const std::string& path) {
        Pixels p;
        EXPECT_TRUE(readPng(root / path, p)) << path;
        return p;
    }

    static inline fs::path root;
    static inline int status = -1;
};

// The names and sizes the game, the scene documents and the particle definitions ask for.
struct Expected {
    const char* path;
    int width, height;
};
const Expected Fixed[] = {
    {"assets/flash/LIBRARY/png/ballGrey.png", 24, 24},
    {"assets/flash/LIBRARY/png/paddleRed.png", 128, 24},
    {"assets/flash/LIBRARY/png/element_blue_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_green_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_grey_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_purple_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_red_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_yellow_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_yellow_diamond.png", 32, 32},
    {"assets/flash/LIBRARY/png/element_red_diamond.png", 32, 32},
    {"assets/flash/LIBRARY/png/life.png", 24, 24},
    {"assets/flash/LIBRARY/png/element_tough2_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_tough2_cracked1.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_tough3_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_tough3_cracked1.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_tough3_cracked2.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_steel_rectangle.png", 64, 32},
    {"assets/flash/LIBRARY/png/element_marked.png", 64, 32},
    {"assets/flash/LIBRARY/png/powerup_wider.png", 32, 32},
    {"assets/flash/LIBRARY/png/powerup_narrower.png", 32, 32},
    {"assets/flash/LIBRARY/png/powerup_slower.png", 32, 32},
    {"assets/flash/LIBRARY/png/powerup_faster.png", 32, 32},
    {"assets/flash/LIBRARY/png/powerup_life.png", 32, 32},
    {"assets/flash/LIBRARY/png/powerup_sticky.png", 32, 32},
    {"assets/flash/LIBRARY/png/button.png", 320, 64},
    {"assets/flash/LIBRARY/png/frame_left.png", 32, 768},
    {"assets/flash/LIBRARY/png/frame_right.png", 32, 768},
    {"assets/flash/LIBRARY/png/frame_top.png", 1024, 32},
    {"assets/use_your_illusion.png", 64, 64},
    {"assets/white_tile.png", 4, 4},
    {"assets/particles/spark.png", 32, 32},
    {"assets/particles/smoke.png", 32, 32},
    {"assets/particles/square.png", 32, 32},
    {"assets/particles/star.png", 32, 32},
    {"assets/icon.png", 256, 256},
    {"scripts/desktop/icons/zel-bricks-16.png", 16, 16},
    {"scripts/desktop/icons/zel-bricks-32.png", 32, 32},
    {"scripts/desktop/icons/zel-bricks-48.png", 48, 48},
    {"scripts/desktop/icons/zel-bricks-64.png", 64, 64},
    {"scripts/desktop/icons/zel-bricks-128.png", 128, 128},
    {"assets/flash/LIBRARY/png/title.png", 640, 160},
};

// Every picture is drawn at its size, and the committed copy is what the generator draws now
// (a change to the generator without regenerating, or a hand-edited picture, fails here).
TEST_F(PicgenTest, DrawsEveryPictureAndTheCommittedCopiesAreCurrent) {
    ASSERT_EQ(status, 0);
    for (const Expected& e : Fixed) {
        SCOPED_TRACE(e.path);
        Pixels now, committed;
        ASSERT_TRUE(readPng(root / e.path, now));
        EXPECT_EQ(now.width, e.width);
        EXPECT_EQ(now.height, e.height);
        ASSERT_TRUE(readPng(fs::path(ZEL_SOURCE_DIR) / e.path, committed)) << "not committed";
        ASSERT_EQ(committed.rgba.size(), now.rgba.size());
        int worst = 0;
        for (size_t i = 0; i < now.rgba.size(); ++i) {
            worst = std::max(worst, std::abs(int(now.rgba[i]) - int(committed.rgba[i])));
        }
        EXPECT_LE(worst, 1) << "regenerate with: cmake --build build --target pictures";
    }
}

// The backdrop is repeated 16 x 16 times over the stage: its sides are powers of two, it is
// opaque and dark, and the step across its wrap-around edges is no larger than the largest
// step inside it (give or take two levels of sampling noise), so the repeat shows no seam.
// A pattern that does not repeat with the tile jumps by a whole face contrast there.
TEST_F(PicgenTest, BackdropTileIsDarkAndRepeatsWithoutASeam) {
    const Pixels tile = generated("assets/use_your_illusion.png");
    ASSERT_GT(tile.width, 0);
    auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    EXPECT_TRUE(powerOfTwo(tile.width) && powerOfTwo(tile.height));
    int brightest = 0;
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            const unsigned char* p = tile.at(x, y);
            EXPECT_EQ(p[3], 255);
            brightest = std::max({brightest, int(p[0]), int(p[1]), int(p[2])});
        }
    }
    EXPECT_LT(brightest, 80) << "too bright to keep the bricks readable";

    // Mean absolute step between column a and column b (or rows, when `rows`).
    auto step = [&](int a, int b, bool rows) {
        const int n = rows ? tile.width : tile.height;
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            const unsigned char* p = rows ? tile.at(i, a) : tile.at(a, i);
            const unsigned char* q = rows ? tile.at(i, b) : tile.at(b, i);
            for (int k = 0; k < 3; ++k) sum += std::abs(int(p[k]) - int(q[k]));
        }
        return sum / n;
    };
    for (bool rows : {false, true}) {
        const int size = rows ? tile.height : tile.width;
        double inside = 0.0;
        for (int i = 0; i + 1 < size; ++i) inside = std::max(inside, step(i, i + 1, rows));
        EXPECT_LE(step(size - 1, 0, rows), inside + 2.0) << (rows ? "rows" : "columns");
    }
}

// Particle textures are tinted by the particle colour: white wherever they cover, and fully
// transparent along the border so no square edge shows.
TEST_F(PicgenTest, ParticleTexturesAreWhiteWithTransparentBorders) {
    for (const char* name : {"spark", "smoke", "square", "star"}) {
        SCOPED_TRACE(name);
        const Pixels p = generated(std::string("assets/particles/") + name + ".png");
        ASSERT_GT(p.width, 0);
        int coverage = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                const unsigned char* q = p.at(x, y);
                if (q[3] > 0) {
                    EXPECT_TRUE(q[0] == 255 && q[1] == 255 && q[2] == 255) << x << "," << y;
                }
                const bool border = x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1;
                if (border) {
                    EXPECT_LE(q[3], 2) << x << "," << y;
                }
                coverage += q[3];
            }
        }
        EXPECT_GT(coverage, 255 * 20) << "the shape is nearly invisible";
    }
}

// The scalable icon: the committed file is what the generator writes now, and drawn by librsvg
// (rsvg-convert) at 256 pixels it shows the picture of assets/icon.png: every 16 x 16 block's
// average colour (weighted by coverage) and coverage within 64 levels, so no piece is missing
// or out of place, though the shading of the two differs.
TEST_F(PicgenTest, ScalableIconIsCurrentAndShowsThePictureOfThePngIcon) {
    ASSERT_EQ(status, 0);
    const std::string svg = "scripts/desktop/icons/zel-bricks.svg";
    auto text = [](const fs::path& path) {
        std::string bytes;
        if (FILE* file = std::fopen(path.c_str(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
                bytes.append(buffer, n);
            std::fclose(file);
        }
        return bytes;
    };
    const std::string written = text(root / svg);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written, text(fs::path(ZEL_SOURCE_DIR) / svg))
        << "regenerate with: cmake --build build --target pictures";

    const fs::path drawn = root / "svg.png";
    ASSERT_EQ(std::system(("rsvg-convert -w 256 -h 256 '" + (root / svg).string() + "' -o '" +
                           drawn.string() + "'")
                              .c_str()),
              0);
    Pixels vector, raster;
    ASSERT_TRUE(readPng(drawn, vector));
    ASSERT_TRUE(readPng(fs::path(ZEL_SOURCE_DIR) / "assets/icon.png", raster));
    ASSERT_EQ(vector.width, 256);
    ASSERT_EQ(vector.height, 256);
    double worst = 0.0;
    for (int by = 0; by < 16; ++by) {
        for (int bx = 0; bx < 16; ++bx) {
            double sum[2][4] = {};
            for (int y = by * 16; y < by * 16 + 16; ++y) {
                for (int x = bx * 16; x < bx * 16 + 16; ++x) {
                    const unsigned char* p[2] = {vector.at(x, y), raster.at(x, y)};
                    for (int i = 0; i < 2; ++i) {
                        for (int c = 0; c < 3; ++c) sum[i][c] += p[i][c] * p[i][3] / 255.0;
                        sum[i][3] += p[i][3];
                    }
                }
            }
            for (int c = 0; c < 4; ++c)
                worst = std::max(worst, std::fabs(sum[0][c] - sum[1][c]) / 256.0);
        }
    }
    EXPECT_LT(worst, 64.0);
    std::printf("scalable icon against icon.png: worst 16 x 16 block differs by %.1f levels\n",
                worst);
}

}  // namespace
