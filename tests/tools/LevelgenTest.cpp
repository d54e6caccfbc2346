// The level generator: it passes its own checks (a design that cannot be played through fails
// it), and the committed campaign levels are what it writes now.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string textOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A change to a design without writing the levels again, or a hand-edited level, fails here.
TEST(LevelgenTest, TheCommittedLevelsAreWhatTheGeneratorWrites) {
    char pattern[] = "/tmp/levelgen-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "assets");
    const std::string command = std::string(ZEL_BIN_DIR) + "/levelgen " + root.string() + " > " +
                                (root / "written.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << textOf(root / "written.txt");
    int levels = 0;
    for (int level = 4;; ++level) {
        const std::string name = "assets/level_" + std::to_string(level) + ".txt";
        if (!fs::exists(root / name)) break;
        SCOPED_TRACE(name);
        ++levels;
        EXPECT_EQ(textOf(root / name), textOf(fs::path(ZEL_SOURCE_DIR) / name))
            << "write them again with: cmake --build build --target levels";
    }
    EXPECT_GE(levels + 4, 24) << "the campaign has at least 24 levels";
    EXPECT_FALSE(fs::exists(fs::path(ZEL_SOURCE_DIR) /
                            ("assets/level_" + std::to_string(levels + 4) + ".txt")))
        << "a committed level the generator no longer writes";
    fs::remove_all(root);
}

}  // namespace
