/*
 * Sets a series of window sizes and checks the metrics worked out for a design area of 1024 x 768,
 * then the five lines logged for them. Screen and the log sink are global, so the test puts both
 * back at its end for the tests that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zel/app/App.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"

using zel::Screen;

namespace {

// Only the tail is compared, as a log line has a prefix before its message. The size check comes
// first because the subtraction would wrap round for a line shorter than the tail.
bool endsWith(const std::string& line, const std::string& tail) {
    return line.size() >= tail.size() &&
           line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(ScreenMetrics, FitTheDesignAreaAndAreLoggedAtStartUp) {
    struct Case {
        int32_t width, height;
        float scale, factorX, factorY;
        const char* scaleLine;
        const char* factorLine;
        float offsetX, offsetY;  // the design area centred, in whole pixels
        bool letterboxed;
    };
    // The smaller ratio sets the scale. For 1280 x 720 these are 1.25 and 0.9375, so the stage is
    // 960 x 720; the 320 spare pixels give an offset of 160, and factorX is 1280 / 960. Offsets
    // drop the fraction: 66.7 spare pixels give 33, a single one gives 0.
    const Case cases[] = {
        {1024, 768, 1.0f, 1.0f, 1.0f, "scaleBest: 1.000000", "factor: 1.00x1.00", 0, 0, false},
        {800, 600, 0.78125f, 1.0f, 1.0f, "scaleBest: 0.781250", "factor: 1.00x1.00", 0, 0, false},
        {1280, 720, 0.9375f, 1280.0f / 960.0f, 1.0f, "scaleBest: 0.937500", "factor: 1.33x1.00",
         160, 0, true},
        {1024, 1536, 1.0f, 1.0f, 2.0f, "scaleBest: 1.000000", "factor: 1.00x2.00", 0, 384, true},
        {1600, 900, 1.171875f, 1600.0f / 1200.0f, 1.0f, "scaleBest: 1.171875", "factor: 1.33x1.00",
         200, 0, true},
        {1280, 1024, 1.25f, 1.0f, 1024.0f / 960.0f, "scaleBest: 1.250000", "factor: 1.00x1.07", 0,
         32, true},
        // 1000 / 1024 is the wider ratio: 933.3 pixels of stage, 66.7 to spare.
        {1000, 700, 700.0f / 768.0f, 1000.0f / (1024.0f * 700.0f / 768.0f), 1.0f,
         "scaleBest: 0.911458", "factor: 1.07x1.00", 33, 0, true},
        // One spare pixel: the stage keeps the left edge, a bar of one column on the right.
        {1025, 768, 1.0f, 1025.0f / 1024.0f, 1.0f, "scaleBest: 1.000000", "factor: 1.00x1.00", 0, 0,
         true},
    };
    std::vector<std::string> lines;
    zel::Log::setLineSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::setRealSize(c.width, c.height);
        EXPECT_FLOAT_EQ(Screen::current().scale, c.scale);
        EXPECT_FLOAT_EQ(Screen::current().factorX, c.factorX);
        EXPECT_FLOAT_EQ(Screen::current().factorY, c.factorY);
        EXPECT_EQ(Screen::current().halfWidth, 512.0f);
        EXPECT_EQ(Screen::current().halfHeight, 384.0f);
        EXPECT_EQ(Screen::current().offsetX, c.offsetX);
        EXPECT_EQ(Screen::current().offsetY, c.offsetY);
        EXPECT_EQ(Screen::current().letterboxed(), c.letterboxed);

        lines.clear();
        zel::App::logScreenMetrics();
        // An ASSERT, because the checks below index all five lines.
        ASSERT_EQ(lines.size(), 5u);
        const std::string real =
            "Real Screen (" + std::to_string(c.width) + "x" + std::to_string(c.height) + ")\n";
        EXPECT_TRUE(endsWith(lines[0], " Screen (1024x768)\n")) << lines[0];
        EXPECT_TRUE(endsWith(lines[1], " " + real)) << lines[1];
        EXPECT_TRUE(endsWith(lines[2], " Screen Apple Scale: 1.000000\n")) << lines[2];
        EXPECT_TRUE(endsWith(lines[3], std::string(" ") + c.scaleLine + "\n")) << lines[3];
        EXPECT_TRUE(endsWith(lines[4], std::string(" ") + c.factorLine + "\n")) << lines[4];
    }
    // The sink refers to the local vector, so it must go before the test returns.
    zel::Log::setLineSink(nullptr);
    Screen::setRealSize(1024, 768);
}
