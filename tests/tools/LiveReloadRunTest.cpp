// zel-run --watch end to end: the runner plays a copy of the data while the test changes a
// level, a particle definition and a lockit string, and the change shows in the run's log and
// screenshot; a broken file keeps the old content and its error shows on screen and in the log.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/tools/RunSupport.h"

namespace fs = std::filesystem;
using runsupport::Picture;
using runsupport::readPng;
using runsupport::readText;

namespace {

using Clock = std::chrono::steady_clock;

class LiveReloadRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-watch-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        data = dir / "data";
        runsupport::copyDataRoot(fs::current_path(), data);
    }
    void TearDown() override {
        stop();
        fs::remove_all(dir);
    }

    // Starts the runner on the copy, in real time, with a log and a shot after every reload.
    void start(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", data.string(), "--watch", "--frames", "100000",
                                   "--log", (dir / "run.log").string(), "--shot-on",
                                   "reload+3=" + (dir / "after.png").string()});
        const std::string exe = std::string(ZEL_BIN_DIR) + "/zel-run";
        testsupport::ChildOptions options;
        options.outputPath = options.errorPath = dir / "output.txt";
        ASSERT_TRUE(m_child.start(exe, args, options));
        ASSERT_TRUE(waitForLog("Live reload: watching", 1));
    }
    void stop() { m_child.stop(SIGTERM); }
    // Whether the log comes to hold `count` lines with the text, within a generous bound for a
    // loaded machine; the time it took goes to the test's output.
    bool waitForLog(const std::string& text, int count, const char* what = nullptr) {
        const auto begin = Clock::now();
        while (Clock::now() - begin < std::chrono::seconds(30)) {
            const std::string log = readText(dir / "run.log");
            int seen = 0;
            for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
                ++seen;
            if (seen >= count) {
                if (what) {
                    const auto ms =
                        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin);
                    std::printf("[ reload   ] %s shown after %lld ms\n", what,
                                static_cast<long long>(ms.count()));
                }
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "no \"" << text << "\" in the log:\n"
                      << readText(dir / "run.log").substr(0, 4000)
                      << readText(dir / "output.txt").substr(0, 2000);
        return false;
    }
    // Writes a file of the copy in one go, as an editor saving it does (a new file renamed
    // into place).
    void save(const std::string& name, const std::string& text) const {
        const fs::path temporary = data / (name + ".saving");
        std::ofstream(temporary, std::ios::binary) << text;
        fs::rename(temporary, data / name);
    }
    Picture shot() const {
        Picture p;
        EXPECT_TRUE(readPng(dir / "after.png", p));
        return p;
    }

    fs::path dir, data;
    testsupport::ChildProcess m_child;
};

// The colour at (x, y) as 0xRRGGBB.
uint32_t colourAt(const Picture& p, uint32_t x, uint32_t y) {
    const uint8_t* c = p.at(x, y);
    return uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

// How many pixels of the rows y0..y1 are mostly red (the reload message).
int reddish(const Picture& p, uint32_t y0, uint32_t y1) {
    int n = 0;
    for (uint32_t y = y0; y < y1; ++y) {
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint8_t* c = p.at(x, y);
            n += c[0] > 150 && c[1] < 90 && c[2] < 90;
        }
    }
    return n;
}

}  // namespace

TEST_F(LiveReloadRunTest, ALevelAndAParticleDefinitionChangeWhileALevelPlays) {
    start({"--level", "0"});
    Picture brick;
    ASSERT_TRUE(readPng(data / "assets/flash/LIBRARY/png/element_yellow_rectangle.png", brick));

    // One yellow brick in the top-left cell: the level starts again with only it.
    save("assets/level_0.txt", "5\n");
    ASSERT_TRUE(waitForLog("Reloaded assets/level_0.txt: the level starts again", 1, "the level"));
    ASSERT_TRUE(waitForLog("reload shot", 1));
    Picture level = shot();
    // The middle of cell (0, 0): window (32 + 32, 32 + 16), where the picture's middle is.
    EXPECT_EQ(colourAt(level, 64, 48), colourAt(brick, brick.width / 2, brick.height / 2));
    EXPECT_EQ(reddish(level, 0, 40), 0);

    // The ball's trail, redefined: its emitter starts again with the new definition.
    save(
        "assets/particles/ball_trace",
        "<Emitter systemType=\"0\" emission=\"60\" particleLifeTimeMin=\"0.2\" "
        "particleLifeTimeMax=\"0.3\" "
        "radialAccelerationMin=\"0\" radialAccelerationMax=\"0\" gravityMin=\"0\" gravityMax=\"0\" "
        "velocityMin=\"0\" velocityMax=\"10\" spread=\"360\" "
        "file=\"assets/particles/spark.png\"/>\n");
    ASSERT_TRUE(waitForLog("Reloaded assets/particles/ball_trace: 1 emitter(s) started again", 1,
                           "the trail"));

    // A broken definition: the old one stays, the error is logged and shown over the game.
    ASSERT_TRUE(waitForLog("reload shot", 2));
    save("assets/particles/ball_trace", "<Emitter emission=\"60\"\n");
    ASSERT_TRUE(waitForLog("assets/particles/ball_trace:2: error: ", 1, "the error"));
    EXPECT_NE(readText(dir / "run.log").find("(the old content stays)"), std::string::npos);
    ASSERT_TRUE(waitForLog("reload shot", 3));
    Picture broken = shot();
    EXPECT_GT(reddish(broken, 0, 40), 200) << "no message at the top of the screen";
    EXPECT_EQ(colourAt(broken, 64, 48), colourAt(brick, brick.width / 2, brick.height / 2));
}

TEST_F(LiveReloadRunTest, ALockitStringChangesTheScreenAndABrokenTableKeepsIt) {
    start({"--scene", "screens/menu.xml"});
    // The table saved as it is: the screen as it stands, pictured after its reload.
    std::string table = readText(data / "lockit.xml");
    save("lockit.xml", table);
    ASSERT_TRUE(waitForLog("reload shot", 1));
    fs::copy_file(dir / "after.png", dir / "before.png");
    const std::string controls = "Left and right arrows move the paddle";
    ASSERT_NE(table.find(controls), std::string::npos);
    table.replace(table.find(controls), controls.size(), "WATCH THIS LINE CHANGE NOW");
    save("lockit.xml", table);
    ASSERT_TRUE(
        waitForLog("Reloaded lockit.xml: the texts are read again", 2, "the lockit string"));
    ASSERT_TRUE(waitForLog("reload shot", 2));
    Picture before, after = shot();
    ASSERT_TRUE(readPng(dir / "before.png", before));
    // The controls line at the bottom of the menu (design y 680..705) is drawn anew.
    int changed = 0;
    for (uint32_t y = 675; y < 710; ++y) {
        for (uint32_t x = 200; x < 824; ++x)
            changed += colourAt(before, x, y) != colourAt(after, x, y);
    }
    EXPECT_GT(changed, 300);

    save("lockit.xml", "<lockit><row tid=\"TID_CONTROLS\" en=\"x\"></lockit>\n");
    ASSERT_TRUE(waitForLog("lockit.xml:1: error: ", 1, "the table's error"));
    ASSERT_TRUE(waitForLog("reload shot", 3));
    Picture kept = shot();
    EXPECT_GT(reddish(kept, 0, 40), 200);
    int same = 0;
    for (uint32_t y = 675; y < 710; ++y) {
        for (uint32_t x = 200; x < 824; ++x) same += colourAt(kept, x, y) == colourAt(after, x, y);
    }
    EXPECT_EQ(same, 35 * 624) << "the text changed after a broken table";
}
