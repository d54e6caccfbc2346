// `cmake --install` of this build tree into a fresh prefix: the programs, the data root, the
// desktop entry and the icon land in the usual places, and the installed runner, started far
// from any data, finds the installed data root and draws the game.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/RunSupport.h"

namespace fs = std::filesystem;

namespace {

using runsupport::readText;

bool pngSize(const fs::path& path, uint32_t& width, uint32_t& height) {
    runsupport::Picture picture;
    if (!runsupport::readPng(path, picture)) return false;
    width = picture.width;
    height = picture.height;
    return true;
}

class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/zel-install-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        prefix = pattern;
        const std::string command = std::string("'") + ZEL_CMAKE_COMMAND + "' --install '" +
                                    ZEL_BUILD_DIR + "' --prefix '" + prefix.string() +
                                    "' > '" + (prefix / "install.log").string() + "' 2>&1";
        installStatus = std::system(command.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }
    void SetUp() override {
        ASSERT_EQ(installStatus, 0) << readText(prefix / "install.log");
    }

    static fs::path prefix;
    static int installStatus;
};

fs::path InstallTest::prefix;
int InstallTest::installStatus = -1;

TEST_F(InstallTest, PutsEachPieceInItsUsualPlace) {
    for (const char* program : {"bin/zel-bricks", "bin/zel-run"}) {
        EXPECT_EQ(access((prefix / program).c_str(), X_OK), 0) << program;
    }
    const fs::path data = prefix / "share/zel-bricks";
    for (const char* piece : {"assets/shaders/aura.fsh", "assets/level_0.txt", "assets/level_3.txt",
                              "assets/use_your_illusion.png", "assets/music/660835_Drifter.mp3",
                              "assets/sound/Blip.wav", "lockit.xml",
                              "assets/flash/LIBRARY/screens/menu.xml",
                              "assets/fonts/Neuropol-Regular.ttf", "assets/particles/celebration"}) {
        EXPECT_TRUE(fs::is_regular_file(data / piece)) << piece;
    }

    const std::string entry = readText(prefix / "share/applications/zel-bricks.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=zel-bricks\n",
                             "\nIcon=zel-bricks\n", "\nCategories=Game;ArcadeGame;\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
    }
    // The entry's Icon name resolves in the hicolor theme at the size of the picture.
    for (const char* icon : {"share/icons/hicolor/256x256/apps/zel-bricks.png",
                             "share/pixmaps/zel-bricks.png"}) {
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(pngSize(prefix / icon, width, height)) << icon;
        EXPECT_EQ(width, 256u);
        EXPECT_EQ(height, 256u);
    }
}

TEST_F(InstallTest, TheInstalledRunnerFindsItsDataFromAnywhere) {
    const fs::path shot = prefix / "shot.png";
    const fs::path log = prefix / "run.log";
    // Started in / (no assets/ there), with the build tree's data root out of reach.
    const std::string command = "cd / && '" + (prefix / "bin/zel-run").string() +
                                "' --frames 3 --shot 3='" + shot.string() + "' --log '" +
                                log.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readText(log);
    const std::string text = readText(log);
    EXPECT_NE(text.find("Shader compiled successfully assets/shaders/aura.fsh"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Error opening file"), std::string::npos) << text;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(pngSize(shot, width, height));
    EXPECT_EQ(width, 1024u);
    EXPECT_EQ(height, 768u);
}

// The installed game itself, started in / with no X display: it finds its data root before
// anything else (no "No data root found" line) and then stops at the display, with status 1.
TEST_F(InstallTest, TheInstalledGameFindsItsDataRootBeforeTheDisplay) {
    const fs::path log = prefix / "game.log";
    const std::string command = "cd / && env -u DISPLAY '" + (prefix / "bin/zel-bricks").string() +
                                "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string text = readText(log);
    EXPECT_EQ(text.find("No data root found"), std::string::npos) << text;
    EXPECT_NE(text.find("Failed to create the device context"), std::string::npos) << text;
}

// The install tree moved elsewhere still finds its data: the way from bin/ to the data is kept,
// not the prefix it was installed to.
TEST_F(InstallTest, AMovedInstallTreeFindsItsData) {
    const fs::path moved = prefix.string() + "-moved";
    fs::rename(prefix, moved);
    const fs::path out = moved / "help.txt";
    const std::string command = "cd / && env -u DISPLAY -u ZEL_BRICKS_DATA '" +
                                (moved / "bin/zel-bricks").string() + "' --help > '" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string text = readText(out);
    fs::rename(moved, prefix);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_NE(text.find("  data      " + (moved / "share/zel-bricks").string() + " (installed)"),
              std::string::npos)
        << text;
}

}  // namespace
