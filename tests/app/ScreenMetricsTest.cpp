#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zel/app/App.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"

using zel::Screen;

namespace {

bool endsWith(const std::string& line, const std::string& tail) {
    return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(ScreenMetrics, FitTheDesignAreaAndAreLoggedAtStartUp) {
    struct Case {
        int32_t width, height;
        float scale, factorX, factorY;
        const char* scaleLine;
        const char* factorLine;
    };
    const Case cases[] = {
        {1024, 768, 1.0f, 1.0f, 1.0f, "scaleBest: 1.000000", "factor: 1.00x1.00"},
        {800, 600, 0.78125f, 1.0f, 1.0f, "scaleBest: 0.781250", "factor: 1.00x1.00"},
        {1280, 720, 0.9375f, 1280.0f / 960.0f, 1.0f, "scaleBest: 0.937500", "factor: 1.33x1.00"},
        {1024, 1536, 1.0f, 1.0f, 2.0f, "scaleBest: 1.000000", "factor: 1.00x2.00"},
    };
    std::vector<std::string> lines;
    zel::Log::setLineSink([&lines](const std::string& line) { lines.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Screen::setRealSize(c.width, c.height);
        EXPECT_FLOAT_EQ(Screen::scale, c.scale);
        EXPECT_FLOAT_EQ(Screen::factorX, c.factorX);
        EXPECT_FLOAT_EQ(Screen::factorY, c.factorY);
        EXPECT_EQ(Screen::halfWidth, 512.0f);
        EXPECT_EQ(Screen::halfHeight, 384.0f);

        lines.clear();
        zel::App::logScreenMetrics();
        ASSERT_EQ(lines.size(), 5u);
        const std::string real =
            "Real Screen (" + std::to_string(c.width) + "x" + std::to_string(c.height) + ")\n";
        EXPECT_TRUE(endsWith(lines[0], " Screen (1024x768)\n")) << lines[0];
        EXPECT_TRUE(endsWith(lines[1], " " + real)) << lines[1];
        EXPECT_TRUE(endsWith(lines[2], " Screen Apple Scale: 1.000000\n")) << lines[2];
        EXPECT_TRUE(endsWith(lines[3], std::string(" ") + c.scaleLine + "\n")) << lines[3];
        EXPECT_TRUE(endsWith(lines[4], std::string(" ") + c.factorLine + "\n")) << lines[4];
    }
    zel::Log::setLineSink(nullptr);
    Screen::setRealSize(1024, 768);
}
