// Runs the real zel-run binary as a child process and checks what it leaves behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/RunSupport.h"

namespace fs = std::filesystem;

namespace {

using runsupport::Picture;
using runsupport::readPng;
using runsupport::RunResult;

class ZelRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-run-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts zel-run in the temporary directory, which holds no assets/, so the data root is
    // found beside the executable as the game finds it.
    RunResult run(const std::vector<std::string>& args) const {
        return runsupport::runProgram(std::string(ZEL_BIN_DIR) + "/zel-run", args, dir);
    }

    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    static std::string readText(const fs::path& path) { return runsupport::readText(path); }

    fs::path dir;
};

}  // namespace

// The game covers its design area (1024 x 768 units, scaled to fit and centred) with its
// backdrop; what lies beyond it is a black bar on either side, and nothing else is black.
TEST_F(ZelRunTest, ShotsHaveTheRequestedSizeWithBlackBarsBesideTheDesignArea) {
    struct Case {
        int width, height, barColumns, barRows;
    };
    for (const Case c : {Case{1024, 768, 0, 0}, Case{800, 600, 0, 0}, Case{1124, 768, 50, 0},
                         Case{512, 484, 0, 50}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        fs::remove(dir / "shot.png");
        writeFile("run.log", "older run\n");  // each run starts its log afresh
        const RunResult r =
            run({"--size", size, "--frames", "2", "--shot", "2=shot.png", "--log", "run.log"});
        ASSERT_EQ(r.status, 0) << r.err;
        Picture p;
        ASSERT_TRUE(readPng(dir / "shot.png", p));
        ASSERT_EQ(p.width, static_cast<uint32_t>(c.width));
        ASSERT_EQ(p.height, static_cast<uint32_t>(c.height));
        size_t misplaced = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            const bool black =
                p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0 && p.rgba[i + 3] == 255;
            const int x = static_cast<int>((i / 4) % p.width);
            const int y = static_cast<int>((i / 4) / p.width);
            const bool inBar = x < c.barColumns || x >= c.width - c.barColumns || y < c.barRows ||
                               y >= c.height - c.barRows;
            if (black != inBar) ++misplaced;
        }
        EXPECT_EQ(misplaced, 0u);
        // The log path is taken relative to where the runner started, not the data root.
        const std::string log = readText(dir / "run.log");
        EXPECT_NE(log.find("Real Screen (" + size + ")"), std::string::npos);
        EXPECT_EQ(log.find("older run"), std::string::npos);
    }
}

TEST_F(ZelRunTest, EscapeOrCloseEndsTheRunWithStatusZero) {
    const char* scripts[] = {
        "5 keydown ESCAPE\n",
        "# the same key by number\n5 keydown VK=0x1B\n",
        "3 close\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        fs::remove(dir / "early.png");
        fs::remove(dir / "late.png");
        writeFile("run.script", script);
        const RunResult r = run({"--frames", "100", "--script", "run.script", "--shot",
                                 "2=early.png", "--shot", "50=late.png"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(dir / "early.png"));
        EXPECT_FALSE(fs::exists(dir / "late.png"));
    }
}

TEST_F(ZelRunTest, MalformedScriptStopsBeforeTheFirstFrame) {
    struct Case {
        const char* script;
        int line;
    };
    const Case cases[] = {
        {"1 keydown A\n\n# comment\n3 jump 1 2\n", 4},
        {"x keydown A\n", 1},
        {"0 close\n", 1},
        {"1 keydown LEFT\n2 click 10\n", 2},
        {"1 keydown F13\n", 1},
        {"1 text\n", 1},
        {"1 text \xff\n", 1},
        {"lost+0 close\n", 1},
        {"nowhere+5 close\n", 1},
        {"1 close now\n", 1},
        {"1 focusin\n2 focusout away\n", 2},
        {"1 mousemove 10 70000\n", 1},
        {"1 wheel 1.5 0 0\n", 1},
        {"7\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        writeFile("bad.script", c.script);
        const RunResult r = run({"--script", "bad.script", "--shot", "1=first.png"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "first.png"));
    }
}

TEST_F(ZelRunTest, BadOptionsGiveUsageAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames", "abc"},
        {"--frames"},
        {"--size", "0x600"},
        {"--size", "800"},
        {"--step", "fast"},
        {"--shot", "5"},
        {"--shot", "0=a.png"},
        {"--data", "/nonexistent-zel-data"},
        {"--script", "missing.script"},
        {"--scene"},
        {"--library", "lib"},
        {"--shot-on", "won"},
        {"--shot-on", "paused=a.png"},
        {"--shot-on", "won+x=a.png"},
        {"--shot-on", "won="},
        {"--autoplay-levels", "-1"},
        {"--autoplay-levels", "all"},
        {"--autoplay-lose-every", "0"},
        {"--autoplay-lose-every", "x"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const RunResult r = run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    // The usage names the options.
    EXPECT_NE(run({"--bogus"}).err.find("usage: zel-run"), std::string::npos);
}

// Each refusal ends the run with status 2 before the first frame (no screenshot), with a
// message that names the cause.
TEST_F(ZelRunTest, RefusalsNameTheirCauseBeforeTheFirstFrame) {
    using namespace std::string_literals;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: reading it would block
    writeFile("big.script", std::string(5 << 20, '#'));
    writeFile("long.script", "1 keydown A\n# " + std::string(5000, 'x') + "\n");
    writeFile("nul.script", "1 keydown A\0B\n"s);
    writeFile("token.script", std::string(3000, '7') + "x close\n");
    writeFile("far.script", "100000001 close\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--frames", "5", "--shot", "6=late.png"}, "--shot of frame 6 is beyond --frames 5"},
        {{"--shot", "601=late.png"}, "--shot of frame 601 is beyond --frames 600"},
        {{"--log", "no-such-dir/run.log"}, "cannot open the log file no-such-dir/run.log"},
        {{"--script", "."}, "the script is a directory"},
        {{"--script", ""}, "--script needs a file"},
        {{"--script", "/dev/zero"}, "the script is not a regular file"},
        {{"--script", "fifo"}, "the script is not a regular file"},
        {{"--script", "big.script"}, "the script is 5242880 bytes, above the limit of 4194304"},
        {{"--script", "long.script"}, "line 2: longer than 4096 bytes"},
        // Quoted text is escaped (a NUL no longer ends the message) and cut at 80 bytes.
        {{"--script", "nul.script"}, R"(line 1: unknown key "A\0B")"},
        {{"--script", "token.script"}, "line 1: \"" + std::string(80, '7') + "\"... is not"},
        {{"--script", "far.script"}, "is not a frame number (from 1 to 100000000)"},
        {{"--frames", std::string(100000, '9')}, "--frames wants a count from 0 to 100000000"},
        {{"--step", "0"}, "--step wants seconds above 0 and at most 1"},
        {{"--step", "1.5"}, "--step wants seconds above 0 and at most 1"},
        {{"--step", "1e308"}, "--step wants seconds above 0 and at most 1"},
        {{"--step", "-0.01"}, "--step wants seconds above 0 and at most 1"},
        // Options that cannot go together are refused, not dropped.
        {{"--scene", "screens/menu.xml", "--level", "2"}, "--scene and --level cannot go together"},
        {{"--scene", "screens/menu.xml", "--autoplay"},
         "--autoplay has no game to play in a --scene"},
        {{"--scene", "screens/menu.xml", "--shot-on", "menu=a.png"}, "a --scene preview has none"},
        {{"--level", "0", "--autoplay-levels", "1"},
         "a --level run plays one level (use --autoplay)"},
        {{"--level", "0", "--shot-on", "won=a.png"}, "a --level run shows no menu"},
        {{"--check", "--level", "0"}, "--check runs nothing: it takes only --data and --log"},
        {{"--watch=yes"}, "--watch takes no value"},
        {{"--warm-up=yes"}, "--warm-up takes no value"},
    };
    const size_t usageSize = run({"--bogus"}).err.size();
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--shot", "1=first.png"});
        SCOPED_TRACE(c.message);
        const RunResult r = run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The usage may follow the message; the input (up to 5 MB here) must not.
        EXPECT_LT(r.err.size(), usageSize + 400) << "the message echoes its input whole";
        EXPECT_FALSE(fs::exists(dir / "first.png"));
    }
}

// A log that cannot be written in full is not the run's log: the run fails (it ended with status 0
// and the log lost).
TEST_F(ZelRunTest, ALogThatCannotBeWrittenFailsTheRun) {
    const RunResult r = run({"--frames", "2", "--log", "/dev/full"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("the log file /dev/full could not be written in full"), std::string::npos)
        << r.err;
}

// The limits the messages name are the real ones: the last accepted values run.
TEST_F(ZelRunTest, TheLimitsInTheMessagesAreAccepted) {
    writeFile("far.script", "100000000 close\n");
    const RunResult r =
        run({"--frames", "1", "--step", "1", "--script", "far.script", "--shot", "1=last.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "last.png"));
}

// --level plays one level alone from the first frame: the first brick of the level file shows
// its picture at its cell; a level that is not a whole number from 0 is refused before the
// first frame.
TEST_F(ZelRunTest, LevelPlaysOneLevelAloneAndRefusesABadNumber) {
    for (const char* bad : {"-1", "x", "", "1000001"}) {
        SCOPED_TRACE(bad);
        const RunResult r = run({"--level", bad, "--shot", "1=none.png"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("--level"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "none.png"));
    }

    // The tests run in the staged data root: the level and the pictures the runner reads.
    const std::string level = readText("assets/level_0.txt");
    int column = 0, row = 0;
    char brick = 0;
    for (char c : level) {
        if (c == '\n') {
            ++row;
            column = 0;
        } else if (c != ' ' && c != '\r') {
            brick = c;
            break;
        } else {
            column += c == ' ';
        }
    }
    ASSERT_TRUE(brick >= '0' && brick <= '5') << "level 0 has a brick";
    const char* colours[] = {"blue", "green", "grey", "purple", "red", "yellow"};
    Picture picture;
    ASSERT_TRUE(readPng(
        std::string("assets/flash/LIBRARY/png/element_") + colours[brick - '0'] + "_rectangle.png",
        picture));

    const RunResult r = run({"--level", "0", "--frames", "3", "--shot", "3=level.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    Picture shot;
    ASSERT_TRUE(readPng(dir / "level.png", shot));
    // The middle of the picture at the middle of the cell (window 64 c + 32, 32 r + 32).
    const uint32_t px = picture.width / 2, py = picture.height / 2;
    const uint32_t sx = 64 * column + 32 + px, sy = 32 * row + 32 + py;
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(shot.rgba[(sy * shot.width + sx) * 4 + channel],
                  picture.rgba[(py * picture.width + px) * 4 + channel])
            << "channel " << channel;
    }
}

// A level that does not load ends the run before the first frame with status 1 and says which
// file it looked for; --autoplay plays a --level run (the paddle leaves its start).
TEST_F(ZelRunTest, LevelRunsStopOnAMissingLevelAndAutoplayPlaysThem) {
    const RunResult missing = run({"--level", "24", "--frames", "3", "--shot", "1=none.png"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("level 24 does not load: cannot open assets/level_24.txt"),
              std::string::npos)
        << missing.err;
    EXPECT_FALSE(fs::exists(dir / "none.png"));

    ASSERT_EQ(run({"--level", "0", "--frames", "240", "--shot", "240=still.png"}).status, 0);
    const RunResult played =
        run({"--level", "0", "--autoplay", "--frames", "240", "--shot", "240=played.png"});
    ASSERT_EQ(played.status, 0) << played.err;
    Picture still, moved;
    ASSERT_TRUE(readPng(dir / "still.png", still));
    ASSERT_TRUE(readPng(dir / "played.png", moved));
    // The paddle's rows (its line is at board y 21: window y 704 and below).
    size_t differing = 0;
    for (uint32_t y = 700; y < 730; ++y) {
        for (uint32_t x = 0; x < still.width; ++x)
            differing += still.at(x, y)[0] != moved.at(x, y)[0];
    }
    EXPECT_GT(differing, 100u) << "the paddle did not move";
}

namespace {

// A one-layer, one-keyframe scene document holding these elements.
std::string sceneDocument(const std::string& elements) {
    return "<DOMSymbolItem>\n  <timeline>\n    <DOMTimeline>\n      <layers>\n        <DOMLayer>\n"
           "          <frames>\n            <DOMFrame index=\"0\">\n              <elements>\n" +
           elements +
           "              </elements>\n            </DOMFrame>\n          </frames>\n"
           "        </DOMLayer>\n      </layers>\n    </DOMTimeline>\n  "
           "</timeline>\n</DOMSymbolItem>\n";
}

bool writeRedPng(const fs::path& path, int width, int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = 255;
        pixels[i + 3] = 255;
    }
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

uint32_t pixelAt(const Picture& p, uint32_t x, uint32_t y) {
    const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    return uint32_t(px[0]) | uint32_t(px[1]) << 8 | uint32_t(px[2]) << 16;
}

}  // namespace

TEST_F(ZelRunTest, ScenePreviewShowsOneDocumentAtTheDesignCentre) {
    fs::create_directories(dir / "lib" / "png");
    ASSERT_TRUE(writeRedPng(dir / "lib" / "png" / "red.png", 64, 32));
    writeFile("lib/doc.xml",
              sceneDocument("                <DOMBitmapInstance libraryItemName=\"png/red.png\">\n"
                            "                  <matrix>\n"
                            "                    <Matrix tx=\"-32\" ty=\"-16\"/>\n"
                            "                  </matrix>\n"
                            "                </DOMBitmapInstance>\n"));
    // At half the design size the stage is scaled by 0.5: the picture covers 32 x 16 pixels
    // around the window's centre.
    const RunResult r = run({"--size", "512x384", "--library", "lib", "--scene", "doc", "--frames",
                             "2", "--shot", "2=doc.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p;
    ASSERT_TRUE(readPng(dir / "doc.png", p));
    const uint32_t red = 0x0000FF, clear = 20 | 202 << 8 | 237 << 16;
    EXPECT_EQ(pixelAt(p, 256, 192), red);
    EXPECT_EQ(pixelAt(p, 241, 185), red);
    EXPECT_EQ(pixelAt(p, 270, 199), red);
    EXPECT_EQ(pixelAt(p, 238, 192), clear);
    EXPECT_EQ(pixelAt(p, 256, 202), clear);
    EXPECT_EQ(pixelAt(p, 10, 10), clear);
}

// A --scene name with a slash is a path, absolute or from the working directory, its pictures
// in its own folder; a name without one is a file of the library folder.
TEST_F(ZelRunTest, ScenePreviewTakesANameWithASlashAsAPath) {
    fs::create_directories(dir / "work" / "png");
    ASSERT_TRUE(writeRedPng(dir / "work" / "png" / "red.png", 64, 32));
    writeFile(
        "work/mine.xml",
        sceneDocument("                <DOMBitmapInstance libraryItemName=\"png/red.png\"/>\n"));
    const uint32_t red = 0x0000FF;
    for (const std::string& name :
         {std::string("work/mine.xml"), (dir / "work" / "mine.xml").string(),
          std::string("./work/mine")}) {
        SCOPED_TRACE(name);
        fs::remove(dir / "mine.png");
        const RunResult r = run({"--scene", name, "--frames", "2", "--shot", "2=mine.png"});
        ASSERT_EQ(r.status, 0) << r.err;
        Picture p;
        ASSERT_TRUE(readPng(dir / "mine.png", p));
        EXPECT_EQ(pixelAt(p, 520, 390), red);  // from the design centre right and down
    }
    const RunResult missing = run({"--scene", "work/none.xml", "--frames", "2"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("looked for " + (dir / "work" / "none.xml").string() +
                               " and assets/flash/LIBRARY/work/none.xml"),
              std::string::npos)
        << missing.err;
}

// A document whose first drawing is a text (the title: two texts, no picture) shows its texts:
// the frame's clear comes before them, not after.
TEST_F(ZelRunTest, ScenePreviewOfADocumentOfTextsShowsThem) {
    const RunResult r =
        run({"--scene", "symbols/title.xml", "--frames", "3", "--shot", "3=title.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p;
    ASSERT_TRUE(readPng(dir / "title.png", p));
    const uint32_t clear = 20 | 202 << 8 | 237 << 16;
    int drawn = 0;
    for (uint32_t y = 330; y < 420; ++y) {
        for (uint32_t x = 100; x < 924; ++x) drawn += pixelAt(p, x, y) != clear;
    }
    EXPECT_GT(drawn, 2000);
}

TEST_F(ZelRunTest, ScenePreviewOfADocumentThatDoesNotLoadEndsWithStatusOne) {
    writeFile("broken.xml", "<DOMSymbolItem><timeline>");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--scene", "screens/nowhere.xml"},
         "Error opening file 'assets/flash/LIBRARY/screens/nowhere.xml'"},
        {{"--library", ".", "--scene", "broken.xml"}, "error: could not parse file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", "2", "--shot", "1=none.png"});
        const RunResult r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("did not load"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "none.png"));
    }
}

TEST_F(ZelRunTest, ScenePreviewOfTheGameScreens) {
    const RunResult menu =
        run({"--scene", "screens/menu.xml", "--frames", "3", "--shot", "3=menu.png"});
    ASSERT_EQ(menu.status, 0) << menu.err;
    const RunResult game =
        run({"--scene", "screens/game.xml", "--frames", "3", "--shot", "3=game.png"});
    ASSERT_EQ(game.status, 0) << game.err;

    // Each button (320 x 64, at design x 352..672) shows its blue picture and, in its middle,
    // the light pixels of its label.
    Picture p;
    ASSERT_TRUE(readPng(dir / "menu.png", p));
    for (uint32_t top : {384u, 480u}) {
        SCOPED_TRACE(top);
        int blue = 0, light = 0;
        for (uint32_t y = top + 8; y < top + 56; ++y) {
            for (uint32_t x = 362; x < 662; ++x) {
                const uint32_t c = pixelAt(p, x, y);
                const int r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16 & 0xFF;
                if (b > 150 && r < 100 && g < 160) ++blue;
                if (r > 200 && g > 200 && b > 200) ++light;
            }
        }
        EXPECT_GT(blue, 5000);
        EXPECT_GT(light, 200);
    }

    // The walls: nothing of the clear colour left in the left, right and top 32 pixels.
    ASSERT_TRUE(readPng(dir / "game.png", p));
    const uint32_t clear = 20 | 202 << 8 | 237 << 16;
    int clearOnWalls = 0;
    for (uint32_t y = 40; y < 760; y += 8) {
        for (uint32_t x : {4u, 28u, 996u, 1020u}) clearOnWalls += pixelAt(p, x, y) == clear;
    }
    for (uint32_t x = 40; x < 990; x += 8) clearOnWalls += pixelAt(p, x, 2) == clear;
    EXPECT_EQ(clearOnWalls, 0);
    EXPECT_EQ(pixelAt(p, 512, 400), clear);  // the field itself is the game's, not the screen's
}

// A screenshot of a screen the run never reaches would otherwise end as a success without its
// file: the run says which and ends with status 1. One the run does reach is written.
TEST_F(ZelRunTest, ShotOnAScreenNeverReachedFailsTheRun) {
    const RunResult r = run({"--frames", "3", "--shot-on", "menu=menu.png", "--shot-on",
                             "won+10=won.png", "--log", "run.log"});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(
        readText(dir / "run.log")
            .find("no shot " + (dir / "won.png").string() + ": the run never showed that screen"),
        std::string::npos)
        << readText(dir / "run.log");
    Picture p;
    EXPECT_TRUE(readPng(dir / "menu.png", p));
    EXPECT_FALSE(fs::exists(dir / "won.png"));
}
