#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GlTest.h"
#include "zel/app/App.h"
#include "zel/content/Localization.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"
#include "zel/events/NDKHelper.h"
#include "zel/input/InputManager.h"

using zel::App;
using zel::DisplayObject;
using zel::FrameStepper;
using zel::FrameTime;

namespace {

std::vector<std::string> g_trace;
bool g_doomedDeleted = false;
std::string g_startText;  // what a "TID_START" text showed while the root was built

class Doomed : public DisplayObject {
  public:
    ~Doomed() override { g_doomedDeleted = true; }
};

// The game's stand-in: records what it sees during the update traversal.
class Root : public DisplayObject {
  public:
    Root() {
        name = "root";
        g_startText = zel::localize("TID_START");
        doomed = new Doomed();
        addChild(doomed);
    }
    void onUpdate() override {
        g_trace.push_back("update step=" + std::to_string(FrameTime::current().step));
        if (doomed) {
            removeChild(doomed);  // deleted at the end of this frame, not now
            doomed = nullptr;
            g_trace.push_back(g_doomedDeleted ? "deleted early" : "removed");
        }
    }
    Doomed* doomed = nullptr;
};

class BridgeListener : public zel::events::EventListener {
  public:
    void handleEvent(const std::string& type, zel::events::Event*) override {
        g_trace.push_back("bridge " + type);
    }
};

class AppTest : public testsupport::GlTest {};

}  // namespace

TEST_F(AppTest, BuildsTheStageAndRunsOneFrameInOrder) {
    const float readings[] = {0.016f, 0.032f, 1.0f, 0.5f};
    int frame = 0;
    App::setRootFactory([] { return new Root(); });
    App::setFrameClock([&] { return readings[frame]; });
    FrameStepper::setGameTime(0.0f);
    FrameStepper::setTimeScale(1.0f);

    App& app = App::instance();
    EXPECT_EQ(&app, &App::instance());
    EXPECT_EQ(app.stage.name, "stage");
    EXPECT_EQ(app.stage.scaleX, zel::Screen::current().scale);
    EXPECT_EQ(app.stage.scaleY, zel::Screen::current().scale);
    ASSERT_FALSE(app.stage.children.empty());
    EXPECT_EQ(app.stage.children.front()->name, "root");
    EXPECT_EQ(app.stage.children.front()->parent, &app.stage);
    // The data root's lockit.xml is the content source before the root loads its screens.
    EXPECT_NE(zel::contentLoader(), nullptr);
    EXPECT_EQ(g_startText, "Start");

    // Native messages arrive before the tree is updated; removed objects go after it.
    BridgeListener listener;
    zel::events::NDKHelper::instance().addEventListener("ping", &listener);
    zel::events::NDKHelper::instance().postMessage(R"({"calling_method_name":"ping"})");
    app.update();
    zel::events::NDKHelper::instance().removeEventListener("ping", &listener);
    EXPECT_EQ(g_trace,
              (std::vector<std::string>{"bridge ping", "update step=0.016000", "removed"}));
    EXPECT_TRUE(g_doomedDeleted);
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 0u);

    // The seam sets every step; the cap and the clock going back hold as for the wall clock.
    const float steps[] = {0.016f, 0.05f, -0.5f};
    float gameTime = 0.016f;
    for (float expected : steps) {
        ++frame;
        app.update();
        gameTime += expected;
        EXPECT_FLOAT_EQ(FrameTime::current().step, expected);
        EXPECT_FLOAT_EQ(FrameTime::current().gameTime, gameTime);
    }
    app.render();  // an empty tree draws nothing and must not fail
    App::setFrameClock(nullptr);
}

// A new window size rescales and recentres the stage, so a point of the design area lands where
// the window shows it (touches are hit-tested through the same transform); the viewport
// follows, one line tells the new metrics, and a size that is no change does nothing.
TEST_F(AppTest, ResizeFitsTheStageToTheWindowAndLogsOneLine) {
    App& app = App::instance();
    auto* marker = new DisplayObject();
    marker->setPosition(100.0f, 200.0f);
    app.stage.addChild(marker);
    std::vector<std::string> lines;
    zel::Log::setLineSink([&lines](const std::string& line) { lines.push_back(line); });
    struct Case {
        int32_t width, height;
        float scale, markerX, markerY;
        const char* line;
    };
    const Case cases[] = {
        {1600, 900, 1.171875f, 200.0f + 117.1875f, 234.375f,
         "Window resized (1600x900): scaleBest: 1.171875, factor: 1.33x1.00, stage at (200, 0)\n"},
        {800, 600, 0.78125f, 78.125f, 156.25f,
         "Window resized (800x600): scaleBest: 0.781250, factor: 1.00x1.00, stage at (0, 0)\n"},
        {1280, 1024, 1.25f, 125.0f, 32.0f + 250.0f,
         "Window resized (1280x1024): scaleBest: 1.250000, factor: 1.00x1.07, stage at (0, 32)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        lines.clear();
        EXPECT_TRUE(app.resize(c.width, c.height));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        EXPECT_EQ(zel::Screen::current().realWidth, c.width);
        EXPECT_EQ(app.stage.scaleX, c.scale);
        EXPECT_EQ(app.stage.scaleY, c.scale);
        app.render();  // world transforms are brought up to date as the tree is drawn
        const zel::Vec2 atWindow = marker->localToGlobal(zel::Vec2{0.0f, 0.0f});
        EXPECT_FLOAT_EQ(atWindow.x, c.markerX);
        EXPECT_FLOAT_EQ(atWindow.y, c.markerY);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.height);

        lines.clear();
        EXPECT_FALSE(app.resize(c.width, c.height));  // the same size again
        EXPECT_FALSE(app.resize(0, c.height));
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(zel::Screen::current().realWidth, c.width);
    }
    zel::Log::setLineSink(nullptr);
    app.resize(1024, 768);
    app.stage.removeChild(marker);
    DisplayObject::deleteRemoved();
}
