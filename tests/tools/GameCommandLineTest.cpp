// The real zel-bricks started without an X display: --help and --version print and end with
// status 0 before any window is asked for; the data root is found by the game's rules wherever
// it is started (the help names the one found); without any data one message names the places
// looked at; every run writes its log under XDG_STATE_HOME and keeps the previous one as .1.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/RunSupport.h"

namespace fs = std::filesystem;
using runsupport::readText;

namespace {

struct GameRun {
    int status = -1;
    std::string out, err;
};

class GameCommandLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("zel-game-cli-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "state");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `program` in `cwd` with no display, the log folder in the test's folder and the
    // data root variable unset unless `environment` sets it.
    GameRun run(const std::string& arguments, const fs::path& cwd,
                const std::string& environment = "",
                const std::string& program = ZEL_BIN_DIR "/zel-bricks") {
        const std::string command =
            "cd '" + cwd.string() + "' && env -u DISPLAY -u ZEL_BRICKS_DATA " + "XDG_STATE_HOME='" +
            (dir / "state").string() + "' " + environment + " '" + program + "' " + arguments +
            " > '" + (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
        const int status = std::system(command.c_str());
        GameRun result;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readText(dir / "out");
        result.err = readText(dir / "err");
        return result;
    }

    // The help's line naming the data root ("  data      DIR (how)").
    static std::string dataLine(const std::string& help) {
        const size_t at = help.find("\n  data ");
        if (at == std::string::npos) return "";
        return help.substr(at + 1, help.find('\n', at + 1) - at - 1);
    }

    fs::path dir;
};

const std::string StagedData = ZEL_TEST_DATA;

TEST_F(GameCommandLineTest, HelpAndVersionPrintAndEndWithoutAWindow) {
    const GameRun help = run("--help", dir);
    EXPECT_EQ(help.status, 0) << help.err;
    for (const char* part : {"Usage: zel-bricks", "--data DIR", "--version", "fullscreen", "Escape",
                             "Left / Right arrow", "zel-bricks/settings",
                             "/state/zel-bricks/zel-bricks.log", "ZEL_BRICKS_DATA"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part << " in\n" << help.out;
    }
    EXPECT_EQ(help.err, "");

    const GameRun version = run("800x600 --version", dir);
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "zel-bricks " ZEL_PROJECT_VERSION "\n");
    EXPECT_EQ(version.err, "");
    // No log file either: nothing was started.
    EXPECT_FALSE(fs::exists(dir / "state/zel-bricks/zel-bricks.log"));
}

// Where the data comes from, named by the help: a stray assets/ in the working directory is not
// taken, --data and ZEL_BRICKS_DATA are, and a named folder without the game's files is reported
// rather than replaced.
TEST_F(GameCommandLineTest, DataRootRules) {
    fs::create_directories(dir / "stray/assets");
    struct Case {
        const char* name;
        std::string arguments, environment;
        std::string expected;  // the help's data line holds this
    };
    const Case cases[] = {
        {"stray assets/ here", "--help", "", StagedData + " ("},
        {"--data", "--help --data '" + StagedData + "'", "", StagedData + " (--data)"},
        {"variable", "--help", "ZEL_BRICKS_DATA='" + StagedData + "'",
         StagedData + " (ZEL_BRICKS_DATA)"},
        {"--data before variable", "--help --data '" + StagedData + "'",
         "ZEL_BRICKS_DATA=/nonexistent", StagedData + " (--data)"},
        {"variable not a data root", "--help", "ZEL_BRICKS_DATA=" + (dir / "stray").string(),
         "none found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun help = run(c.arguments, dir / "stray", c.environment);
        EXPECT_EQ(help.status, 0);
        EXPECT_NE(dataLine(help.out).find(c.expected), std::string::npos) << help.out;
    }

    // Started for real in the stray folder, the game reads its own data (no missing shader)
    // and stops only at the missing display.
    const GameRun game = run("", dir / "stray");
    EXPECT_EQ(game.status, 1);
    EXPECT_EQ(game.err.find("Error opening file"), std::string::npos) << game.err;
    EXPECT_NE(game.err.find("Failed to create the device context"), std::string::npos) << game.err;
}

// The executable alone, with no data beside it and none named: one message naming where it
// looked, status 1, and nothing else started.
TEST_F(GameCommandLineTest, NoDataAtAllSaysWhereItLooked) {
    fs::create_directories(dir / "alone/bin");
    const fs::path program = dir / "alone/bin/zel-bricks";
    fs::copy_file(ZEL_BIN_DIR "/zel-bricks", program);
    const GameRun game = run("", dir, "", program.string());
    EXPECT_EQ(game.status, 1);
    EXPECT_NE(game.err.find("No data root found"), std::string::npos) << game.err;
    EXPECT_NE(
        game.err.find((dir / "alone/share/zel-bricks").string() + " (installed: no such folder)"),
        std::string::npos)
        << game.err;
    EXPECT_EQ(game.err.find("device context"), std::string::npos) << game.err;

    const GameRun named = run("", dir, "ZEL_BRICKS_DATA=/nonexistent/zel", program.string());
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.err.find("/nonexistent/zel (ZEL_BRICKS_DATA: no such folder)"),
              std::string::npos)
        << named.err;
}

// Each run starts the log file afresh and keeps the one before as .1; what the game ignored on
// its command line is named there.
TEST_F(GameCommandLineTest, TheLogFileKeepsThePreviousRun) {
    const fs::path log = dir / "state/zel-bricks/zel-bricks.log";
    run("first", dir);
    const std::string first = readText(log);
    EXPECT_NE(first.find("Ignoring \"first\""), std::string::npos) << first;
    EXPECT_NE(first.find("Data root: " + StagedData), std::string::npos) << first;
    EXPECT_NE(first.find("Failed to create the device context"), std::string::npos) << first;
    run("second", dir);
    EXPECT_EQ(readText(log.string() + ".1"), first);
    const std::string second = readText(log);
    EXPECT_NE(second.find("Ignoring \"second\""), std::string::npos) << second;
    EXPECT_EQ(second.find("first"), std::string::npos) << second;

    // No place for a log: the game says so and goes on.
    std::ofstream(dir / "blocked") << "a file where a folder should be\n";
    const GameRun blocked = run("", dir, "XDG_STATE_HOME='" + (dir / "blocked").string() + "'");
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find("Not writing a log file"), std::string::npos) << blocked.err;
    EXPECT_NE(blocked.err.find("Failed to create the device context"), std::string::npos)
        << blocked.err;
}

}  // namespace

namespace {

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// No sound device: the log says once that the game plays silently and why, and the game plays
// on (the runner's autoplayer starts level 0 with its lives).
TEST(SilentGameTest, WithoutASoundDeviceTheGamePlaysAndSaysSoOnce) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("zel-silent-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path log = dir / "run.log";
    const std::string command = "cd '" + dir.string() + "' && env SDL_AUDIODRIVER=bogus '" +
                                ZEL_BIN_DIR "/zel-run' --autoplay-levels 1 --frames 200 --log '" +
                                log.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    const std::string text = readText(log);
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_EQ(count(text, "the game plays silently"), 1u) << text;
    EXPECT_NE(text.find("SDL_AUDIODRIVER=bogus"), std::string::npos) << text;
    EXPECT_NE(text.find(": play level 0"), std::string::npos) << text;
}

}  // namespace
