// The Debian package as a user gets it: unpacked with dpkg-deb into a folder of the test's, its
// game started from there on Xvfb finds the package's own data (/usr/share/games/zel-bricks
// beside /usr/games) and the font it links from fonts-play, shows the menu, and Escape ends it
// with status 0. The package is
// made by `make deb` (CI makes it before the tests); the test names the file it checks and is
// skipped when there is none (ZEL_DEB names another file).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/support/x11/GameProcess.h"
#include "tests/support/x11/XvfbServer.h"

namespace {

using namespace zel::test;
namespace fs = std::filesystem;

using testsupport::readText;

fs::path packageFile() {
    if (const char* named = std::getenv("ZEL_DEB"); named && *named) return named;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(ZEL_SOURCE_DIR "/build-deb", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("zel-bricks_", 0) == 0 && entry.path().extension() == ".deb") {
            return entry.path();
        }
    }
    return {};
}

bool blueish(const Rgb& c) { return c.b > 150 && c.b > c.r + 60; }

TEST(DebPackageTest, UnpackedGameShowsTheMenuAndEnds) {
    const fs::path deb = packageFile();
    if (deb.empty()) GTEST_SKIP() << "no package: make deb";
    std::printf("package: %s\n", deb.c_str());
    ASSERT_NE(XvfbServer::shared(), nullptr) << "Xvfb did not start";

    const fs::path dir =
        fs::path(::testing::TempDir()) / ("zel-deb-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "work");
    const fs::path root = dir / "root";
    ASSERT_EQ(runShell("dpkg-deb -x '" + deb.string() + "' '" + root.string() + "'"), 0);
    // The package's fonts are links into the font packages it depends on; in the unpacked tree
    // those are this machine's.
    std::error_code linked;
    fs::create_directory_symlink("/usr/share/fonts", root / "usr/share/fonts", linked);
    for (const char* piece :
         {"usr/games/zel-bricks", "usr/games/zel-run",
          "usr/share/games/zel-bricks/assets/fonts/Neuropol-Regular.ttf",
          "usr/share/games/zel-bricks/lockit.xml", "usr/share/applications/zel-bricks.desktop",
          "usr/share/man/man6/zel-bricks.6.gz", "usr/share/doc/zel-bricks/copyright"}) {
        EXPECT_TRUE(fs::exists(root / piece)) << piece;
    }

    // The package's own runner says where Start is drawn (its autoplayer's first click).
    const fs::path runnerLog = dir / "runner.log";
    ASSERT_EQ(runShell("cd '" + (dir / "work").string() + "' && env -u ZEL_BRICKS_DATA '" +
                       (root / "usr/games/zel-run").string() +
                       "' --autoplay-levels 0 --frames 20 --log '" + runnerLog.string() +
                       "' 2>/dev/null"),
              0)
        << readText(runnerLog);
    const std::string runner = readText(runnerLog);
    int startX = 0, startY = 0;
    const size_t at = runner.find("autoplay clicks Start at (");
    ASSERT_NE(at, std::string::npos) << runner;
    ASSERT_EQ(
        std::sscanf(runner.c_str() + at, "autoplay clicks Start at (%d, %d)", &startX, &startY), 2);

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string log = (dir / "game.log").string();
    unsetenv("ZEL_BRICKS_DATA");
    ChildProcess child =
        launchProgram((root / "usr/games/zel-bricks").string(), {}, (dir / "work").string(), log);
    ASSERT_GT(child.pid(), 0);
    const Window window = waitForWindow(display, "Zel Application", 30.0, &child);
    ASSERT_NE(window, 0u) << "no window; log in " << log;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!blueish(windowPixel(display, window, startX, startY)) &&
           std::chrono::steady_clock::now() < deadline && child.running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(blueish(windowPixel(display, window, startX, startY))) << "no menu; log in " << log;
    saveScreenshot(display, window, 1024, 768, (dir / "menu.png").string());

    const std::string text = readText(log);
    EXPECT_NE(
        text.find("Data root: " + (root / "usr/share/games/zel-bricks").string() + " (installed)"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("Error"), std::string::npos) << text;
    EXPECT_EQ(runShell("xdotool windowfocus --sync " + std::to_string(window) + " key Escape"), 0);
    EXPECT_EQ(waitForExit(child, 30.0), 0) << "log in " << log;
    XCloseDisplay(display);
}

}  // namespace
