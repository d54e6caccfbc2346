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
                                    ZEL_BUILD_DIR + "' --prefix '" + prefix.string() + "' > '" +
                                    (prefix / "install.log").string() + "' 2>&1";
        // Other tests running at the same time write scratch files into the staged data root
        // that the install copies (and remove them again), so a file can vanish between the
        // install's listing and its copy: that install is tried again, up to three times.
        for (int attempt = 0; attempt < 3; ++attempt) {
            installStatus = std::system(command.c_str());
            if (installStatus == 0 ||
                readText(prefix / "install.log").find("file INSTALL cannot find") ==
                    std::string::npos) {
                break;
            }
        }
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }
    void SetUp() override { ASSERT_EQ(installStatus, 0) << readText(prefix / "install.log"); }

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
    for (const char* piece :
         {"assets/shaders/aura.fsh", "assets/level_0.txt", "assets/level_3.txt",
          "assets/use_your_illusion.png", "assets/music/660835_Drifter.mp3",
          "assets/sound/Blip.wav", "lockit.xml", "assets/flash/LIBRARY/screens/menu.xml",
          "assets/fonts/Neuropol-Regular.ttf", "assets/particles/celebration"}) {
        EXPECT_TRUE(fs::is_regular_file(data / piece)) << piece;
    }

    const std::string entry = readText(prefix / "share/applications/zel-bricks.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=zel-bricks\n",
                             "\nIcon=zel-bricks\n", "\nCategories=Game;ArcadeGame;\n"}) {
        EXPECT_NE(entry.find(line), std::string::npos) << line << " in\n" << entry;
    }
    // The entry's Icon name resolves in the hicolor theme at every size, each at its own size.
    for (const uint32_t size : {16u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string icon = "share/icons/hicolor/" + std::to_string(size) + "x" +
                                 std::to_string(size) + "/apps/zel-bricks.png";
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(pngSize(prefix / icon, width, height)) << icon;
        EXPECT_EQ(width, size) << icon;
        EXPECT_EQ(height, size) << icon;
    }
    EXPECT_NE(readText(prefix / "share/icons/hicolor/scalable/apps/zel-bricks.svg").find("<svg "),
              std::string::npos);
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(pngSize(prefix / "share/pixmaps/zel-bricks.png", width, height));
    EXPECT_EQ(width, 256u);

    // The licences: the project's, and the font's beside it under the font's own name; the
    // font itself is kept under its own name too, the name the game asks for leading to it.
    const fs::path doc = prefix / "share/doc/zel-bricks";
    EXPECT_NE(readText(doc / "LICENSE").find("MIT License"), std::string::npos);
    EXPECT_NE(readText(doc / "Play-Regular.LICENSE").find("SIL OPEN FONT LICENSE"),
              std::string::npos);
    EXPECT_NE(readText(doc / "copyright").find("License: OFL-1.1"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(data / "assets/fonts/Play-Regular.ttf"));
    EXPECT_EQ(fs::read_symlink(data / "assets/fonts/Neuropol-Regular.ttf"), "Play-Regular.ttf");
}

// What desktops and distributions read is checked by their own tools: the desktop entry by
// desktop-file-validate, the metainfo by appstreamcli (offline), the manual pages by groff
// with every warning on. Each must pass without a word.
TEST_F(InstallTest, DesktopEntryMetainfoAndManualPagesValidate) {
    const std::string share = (prefix / "share").string();
    const struct {
        const char* what;
        std::string command;
    } checks[] = {
        {"desktop entry", "desktop-file-validate '" + share + "/applications/zel-bricks.desktop'"},
        {"metainfo", "appstreamcli validate --no-net --pedantic '" + share +
                         "/metainfo/io.github.zelbricks.zelbricks.metainfo.xml'"},
        {"zel-bricks(6)", "zcat '" + share + "/man/man6/zel-bricks.6.gz' | groff -ww -man -z"},
        {"zel-run(6)", "zcat '" + share + "/man/man6/zel-run.6.gz' | groff -ww -man -z"},
    };
    for (const auto& check : checks) {
        SCOPED_TRACE(check.what);
        const fs::path out = prefix / "check.txt";
        const int status = std::system((check.command + " > '" + out.string() + "' 2>&1").c_str());
        const std::string text = readText(out);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
        // appstreamcli ends with a line of its own on success; anything else is a finding.
        std::string findings = text;
        const size_t success = findings.find("Validation was successful");
        if (success != std::string::npos) findings.erase(findings.rfind('\n', success) + 1);
        EXPECT_EQ(findings.find_first_not_of("\n "), std::string::npos) << text;
    }
    EXPECT_NE(readText(prefix / "share/applications/zel-bricks.desktop")
                  .find("\nStartupWMClass=zel-bricks\n"),
              std::string::npos);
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
