#include <gtest/gtest.h>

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
    {"hello world", 1024, 768, false, 0},
    {"800x600", 800, 600, false, 0},
    {"800x600 fullscreen", 800, 600, true, 0},
    {"fullscreen", 1024, 768, true, 0},
    {"800x600x2", 1024, 768, false, 0},    // three pieces: ignored
    {"800x", 1024, 768, false, 0},         // one piece: ignored
    {"800x600x", 800, 600, false, 0},      // trailing delimiter gives no piece: accepted
    {"Fullscreen", 1024, 768, false, 0},
    {"fullscreen=1", 1024, 768, false, 0},
    {"640x480 800x600", 800, 600, false, 0},  // the last size wins
    {"  800x600  ", 800, 600, false, 0},      // empty pieces between spaces
    {"800x 600", 1024, 768, false, 0},
    {"+800x600", 800, 600, false, 0},         // read like atoi: sign, leading digits
    {"800pxx600", 1024, 768, false, 0},       // "800p", "", "600": three pieces
    {"800px600", 800, 600, false, 0},         // "800p" reads 800
    {"0x0", 1024, 768, false, 1},
    {"-5x600", 1024, 768, false, 1},
    {"abcxdef", 1024, 768, false, 1},
    {"x600", 1024, 768, false, 1},            // "" reads 0
    {"640x480 0x0", 640, 480, false, 1},      // a rejected piece keeps the earlier size
};

}  // namespace

TEST(CommandLine, PiecesGiveSizeAndFullscreen) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("command line \"") + c.line + "\"");
        const auto s = parseCommandLine(c.line);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.fullscreen, c.fullscreen);
        ASSERT_EQ(s.notes.size(), c.notes);
        for (const std::string& note : s.notes) {
            EXPECT_NE(note.find("keeping"), std::string::npos) << note;
        }
    }
}

// "--fps N" takes the next piece as the frame rate cap when it is a whole number in range; a
// piece that is no number keeps its own meaning. Refusals keep the rate with a note.
TEST(CommandLine, FpsSetsTheFrameRateCap) {
    struct FpsCase {
        const char* line;
        int32_t fps;
        int32_t width;
        size_t notes;
    };
    const FpsCase cases[] = {
        {"", 60, 1024, 0},
        {"--fps 30", 30, 1024, 0},
        {"--fps 0", 0, 1024, 0},                  // no cap: the benchmarks' choice
        {"800x600 --fps 144", 144, 800, 0},
        {"--fps 1000", 1000, 1024, 0},
        {"--fps 1001", 60, 1024, 1},              // beyond the cap's range
        {"--fps 99999999999", 60, 1024, 1},
        {"--fps", 60, 1024, 1},                   // nothing follows
        {"--fps 800x600", 60, 800, 1},            // a size, not a rate: it stays a size
        {"--fps -5", 60, 1024, 1},
        {"--fps 2.5", 60, 1024, 1},
        {"--fps 30 --fps 20", 20, 1024, 0},       // the last one wins
        {"fps 30", 60, 1024, 0},                  // only the option's own spelling
    };
    for (const FpsCase& c : cases) {
        SCOPED_TRACE(std::string("command line \"") + c.line + "\"");
        const auto s = parseCommandLine(c.line);
        EXPECT_EQ(s.fps, c.fps);
        EXPECT_EQ(s.width, c.width);
        ASSERT_EQ(s.notes.size(), c.notes);
        for (const std::string& note : s.notes) {
            EXPECT_NE(note.find("--fps"), std::string::npos) << note;
            EXPECT_NE(note.find("keeping 60"), std::string::npos) << note;
        }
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
