#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CommandLine.h"

using zel::platform::joinArguments;
using zel::platform::parseCommandLine;

namespace {

struct Case {
    const char* line;
    int32_t width;
    int32_t height;
    bool fullscreen;
    size_t notes;  // pieces that were set aside with a note
};

const Case kCases[] = {
    {"", 1024, 768, false, 0},
    {"800x600", 800, 600, false, 0},
    {"800x600 fullscreen", 800, 600, true, 0},
    {"fullscreen", 1024, 768, true, 0},
    {"640x480 800x600", 800, 600, false, 0},  // the last size wins
    {"  800x600  ", 800, 600, false, 0},      // empty pieces between spaces
    {"0800x0600", 800, 600, false, 0},
    // A piece with an "x" is a size only when it is NUMBERxNUMBER; anything else is named.
    {"hello world", 1024, 768, false, 2},
    {"extra", 1024, 768, false, 1},
    {"800x600x2", 1024, 768, false, 1},
    {"800x", 1024, 768, false, 1},
    {"800x600x", 1024, 768, false, 1},
    {"800x 600", 1024, 768, false, 2},
    {"+800x600", 1024, 768, false, 1},
    {"-5x600", 1024, 768, false, 1},
    {"800px600", 1024, 768, false, 1},
    {"x600", 1024, 768, false, 1},
    {"Fullscreen", 1024, 768, false, 1},
    {"fullscreen=1", 1024, 768, false, 1},
    {"--fullscreen", 1024, 768, false, 1},
    // A size of no pixels is kept out with a note.
    {"0x0", 1024, 768, false, 1},
    {"640x480 0x600", 640, 480, false, 1},  // a rejected piece keeps the earlier size
};

}  // namespace

TEST(CommandLine, PiecesGiveSizeAndFullscreen) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("command line \"") + c.line + "\"");
        const auto s = parseCommandLine(c.line);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.fullscreen, c.fullscreen);
        EXPECT_FALSE(s.help || s.version);
        ASSERT_EQ(s.notes.size(), c.notes);
        // Each note names a piece it set aside, in quotes.
        for (const std::string& note : s.notes) {
            EXPECT_EQ(note.rfind("Ignoring ", 0), 0u) << note;
            EXPECT_NE(note.find('"'), std::string::npos) << note;
        }
    }
}

// The options: --help and --version set their flags; --data takes the next argument whole (a
// folder may hold spaces) or the text after "="; an option without its value is noted.
TEST(CommandLine, OptionsTakeTheirValues) {
    struct OptionCase {
        std::vector<std::string> arguments;
        bool help, version;
        const char* dataDir;
        size_t notes;
    };
    const OptionCase cases[] = {
        {{"--help"}, true, false, "", 0},
        {{"--version"}, false, true, "", 0},
        {{"800x600", "--version", "fullscreen"}, false, true, "", 0},
        {{"--data", "/srv/my games/zel"}, false, false, "/srv/my games/zel", 0},
        {{"--data=/srv/zel"}, false, false, "/srv/zel", 0},
        {{"--data /srv/zel 800x600"}, false, false, "/srv/zel", 0},  // the one-line form
        {{"--data", "a", "--data", "b"}, false, false, "b", 0},
        {{"--data"}, false, false, "", 1},
        {{"--help=yes"}, false, false, "", 1},
        {{"--Help"}, false, false, "", 1},
        {{"-h"}, false, false, "", 1},
    };
    for (const OptionCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const auto s = zel::platform::parseArguments(c.arguments);
        EXPECT_EQ(s.help, c.help);
        EXPECT_EQ(s.version, c.version);
        EXPECT_EQ(s.dataDir, c.dataDir);
        EXPECT_EQ(s.notes.size(), c.notes);
    }
    // The help names every option of the table.
    const std::string help = zel::platform::optionsHelp();
    for (const char* option : {"--help", "--version", "--data DIR", "--quality LEVEL", "--fps N"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, JoinsArgumentsAfterTheProgramName) {
    char prog[] = "zel-bricks", a[] = "800x600", b[] = "fullscreen";
    char* none[] = {prog, nullptr};
    char* two[] = {prog, a, b, nullptr};
    EXPECT_EQ(joinArguments(1, none), "");
    EXPECT_EQ(joinArguments(3, two), "800x600 fullscreen");
    EXPECT_TRUE(parseCommandLine(joinArguments(3, two)).fullscreen);
}

TEST(CommandLine, SidesBeyondWhatXHoldsAreClampedToTheScreen) {
    struct Clamp {
        const char* line;
        int32_t width, height;
        bool noted;
    };
    const Clamp cases[] = {
        {"32767x32767", 32767, 32767, false},
        {"32768x600", 1280, 600, true},
        {"800x40000", 800, 1024, true},
        {"99999999999x99999999999", 1280, 1024, true},
    };
    for (const Clamp& c : cases) {
        SCOPED_TRACE(c.line);
        auto s = parseCommandLine(c.line);
        zel::platform::clampToScreen(s, 1280, 1024);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        ASSERT_EQ(s.notes.size(), c.noted ? 1u : 0u);
        if (c.noted) {
            EXPECT_NE(s.notes[0].find("using " + std::to_string(c.width) + "x" +
                                      std::to_string(c.height) + ", clamped to the screen"),
                      std::string::npos)
                << s.notes[0];
        }
    }
}

// --fps takes a whole number of frames a second up to the cap's range, 0 for none; anything else
// keeps the rate, with a note that names the option.
TEST(CommandLine, FpsSetsTheFrameRateCap) {
    struct FpsCase {
        std::vector<std::string> arguments;
        int32_t fps;
        int32_t width;
        size_t notes;
    };
    const FpsCase cases[] = {
        {{}, 60, 1024, 0},
        {{"--fps", "30"}, 30, 1024, 0},
        {{"--fps", "0"}, 0, 1024, 0},          // no cap: the benchmarks' choice
        {{"800x600 --fps 144"}, 144, 800, 0},  // the one-line form
        {{"--fps=1000"}, 1000, 1024, 0},
        {{"--fps", "1001"}, 60, 1024, 1},  // beyond the cap's range
        {{"--fps", "99999999999"}, 60, 1024, 1},
        {{"--fps"}, 60, 1024, 1},  // nothing follows
        {{"--fps", "-5"}, 60, 1024, 1},
        {{"--fps", "2.5"}, 60, 1024, 1},
        {{"--fps", ""}, 60, 1024, 1},
        {{"--fps", "30", "--fps", "20"}, 20, 1024, 0},  // the last one wins
    };
    for (const FpsCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const auto s = zel::platform::parseArguments(c.arguments);
        EXPECT_EQ(s.fps, c.fps);
        EXPECT_EQ(s.width, c.width);
        ASSERT_EQ(s.notes.size(), c.notes);
        for (const std::string& note : s.notes) {
            EXPECT_NE(note.find("--fps"), std::string::npos) << note;
        }
    }
}
