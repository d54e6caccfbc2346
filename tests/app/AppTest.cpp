#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zel/input/InputManager.h"
#include "tests/support/GlTest.h"
#include "zel/app/App.h"
#include "zel/content/Localization.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"
#include "zel/events/NDKHelper.h"

using zel::App;
using zel::DisplayObject;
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
        g_trace.push_back("update step=" + std::to_string(FrameTime::step));
        if (doomed) {
            removeChild(doomed);  // deleted at the end of this frame, not now
            doomed = nullptr;
            g_trace.push_back(g_doomedDeleted ? "deleted early" : "removed");
        }
    }
    Doomed* doomed = nullptr;
};

class BridgeListener : public events::EventListener {
public:
    void handleEvent(const std::string& type, events::Event*) override {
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
    FrameTime::gameTime = 0.0f;
    FrameTime::timeScale = 1.0f;

    App& app = App::instance();
    EXPECT_EQ(&app, &App::instance());
    EXPECT_EQ(app.stage.name, "stage");
    EXPECT_EQ(app.stage.scaleX, zel::Screen::scale);
    EXPECT_EQ(app.stage.scaleY, zel::Screen::scale);
    ASSERT_FALSE(app.stage.children.empty());
    EXPECT_EQ(app.stage.children.front()->name, "root");
    EXPECT_EQ(app.stage.children.front()->parent, &app.stage);
    // The data root's lockit.xml is the content source before the root loads its screens.
    EXPECT_NE(zel::contentLoader(), nullptr);
    EXPECT_EQ(g_startText, "Start");

    // Native messages arrive before the tree is updated; removed objects go after it.
    BridgeListener listener;
    events::NDKHelper::instance().addEventListener("ping", &listener);
    events::NDKHelper::instance().postMessage(R"({"calling_method_name":"ping"})");
    app.update();
    events::NDKHelper::instance().removeEventListener("ping", &listener);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"bridge ping", "update step=0.016000", "removed"}));
    EXPECT_TRUE(g_doomedDeleted);
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 0u);

    // The seam sets every step; the cap and the clock going back hold as for the wall clock.
    const float steps[] = {0.016f, 0.05f, -0.5f};
    float gameTime = 0.016f;
    for (float expected : steps) {
        ++frame;
        app.update();
        gameTime += expected;
        EXPECT_FLOAT_EQ(FrameTime::step, expected);
        EXPECT_FLOAT_EQ(FrameTime::gameTime, gameTime);
    }
    app.render();  // an empty tree draws nothing and must not fail
    App::setFrameClock(nullptr);
}
