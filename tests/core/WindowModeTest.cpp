// Full screen asked for by any part of the program: with no window only the state is noted;
// with one, the window's switch is asked and the state follows what the window reports. The
// listener hears each change once.
#include <gtest/gtest.h>

#include <vector>

#include "zel/core/WindowMode.h"

using zel::WindowMode;

TEST(WindowMode, AsksTheWindowAndTellsEachChangeOnce) {
    std::vector<bool> heard;
    WindowMode::setListener([&heard](bool on) { heard.push_back(on); });
    WindowMode::reportFullscreen(false);

    WindowMode::setFullscreen(true);  // no window: noted at once
    EXPECT_TRUE(WindowMode::fullscreen());
    WindowMode::setFullscreen(true);  // no change, nothing heard
    EXPECT_EQ(heard, (std::vector<bool>{true}));

    std::vector<bool> asked;
    WindowMode::setSwitch([&asked](bool on) { asked.push_back(on); });
    WindowMode::toggleFullscreen();  // asked, but the window has not answered yet
    EXPECT_EQ(asked, (std::vector<bool>{false}));
    EXPECT_TRUE(WindowMode::fullscreen());
    WindowMode::reportFullscreen(false);  // its answer
    WindowMode::reportFullscreen(false);
    EXPECT_FALSE(WindowMode::fullscreen());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    WindowMode::setSwitch(nullptr);
    WindowMode::setListener(nullptr);
    WindowMode::reportFullscreen(true);
    EXPECT_EQ(heard.size(), 2u);
    WindowMode::reportFullscreen(false);
}
