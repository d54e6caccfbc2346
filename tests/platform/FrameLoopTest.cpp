// The frame loop with a fake backend around the real App on a real GL context: the order of one
// frame's steps, one window message per frame, and the ways the loop ends. The backend
// counts frames and swaps; the GL call recorder counts glClear (deferred to the frame's first
// draw, or to the end of a frame that drew nothing, as here).
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/WinUtils.h"
#include "platform/WindowProc.h"
#include "tests/support/GlTest.h"
#include "tests/support/gl/GlCalls.h"
#include "zel/app/App.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"
#include "zel/events/NDKHelper.h"
#include "zel/input/InputManager.h"
#include "zel/render/Renderer.h"
#include "zel/resources/Resource.h"
#include "zel/resources/ResourceManager.h"

using namespace zel::platform;

namespace {

std::vector<std::string> g_trace;

std::string clears() { return "clears=" + std::to_string(gltest::count("glClear")); }

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%#x", value);
    return text;
}

struct TraceListener : zel::events::EventListener {
    explicit TraceListener(std::string what) : what(std::move(what)) {}
    void handleEvent(const std::string&, zel::events::Event* event) override {
        if (what == "message") {
            g_trace.push_back("message " +
                              hex(static_cast<zel::events::WinEvent*>(event)->message));
        } else {
            g_trace.push_back(what);
        }
    }
    std::string what;
};

class Doomed : public zel::DisplayObject {
  public:
    ~Doomed() override { g_trace.push_back("deleted"); }
};

// The game's stand-in: traces its update and its drawing with the clears seen so far, and
// removes a doomed child during the update when there is one.
class TracingRoot : public zel::DisplayObject {
  public:
    void onUpdate() override {
        g_trace.push_back("update " + clears());
        if (doomed) {
            removeChild(doomed);
            doomed = nullptr;
        }
    }
    void draw() override {
        g_trace.push_back("render " + clears());
        // A program whose files are not there: the renderer fails as with a broken shader.
        if (++draws == failingDraw) {
            (void)zel::Renderer::instance().useProgram(zel::InternedString("no-such.vsh"),
                                                       zel::InternedString("no-such.fsh"));
        }
    }
    Doomed* doomed = nullptr;
    int draws = 0;
    int failingDraw = 0;  // the draw (counted from 1) that asks for it; 0: none
};

class TraceResource : public zel::Resource {
  public:
    TraceResource() { name = "frame-loop-trace"; }
    bool load() override { return true; }
    void finish() override { g_trace.push_back("finish"); }
};

class FakeBackend : public FrameBackend {
  public:
    void beginFrame(int frame) override { g_trace.push_back("begin " + std::to_string(frame)); }
    bool swapBuffers() override {
        g_trace.push_back("swap " + clears());
        return ++swaps != failingSwap;
    }
    void endFrame(int frame) override { g_trace.push_back("end " + std::to_string(frame)); }
    bool peekMessage(Message& out) override {
        if (messages.empty()) return false;
        out = messages.front();
        messages.pop_front();
        return true;
    }
    bool done(int framesRun) const override { return framesRun >= lastFrame; }

    std::deque<Message> messages;
    int failingSwap = 0;  // the swap (counted from 1) that fails; 0: none
    int lastFrame = 1000;
    int swaps = 0;
};

Message message(uint32_t number, uint32_t wParam = 0, uint32_t lParam = 0) {
    return Message{nullptr, number, wParam, lParam};
}

class FrameLoopTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        root = appRoot();
        g_trace.clear();
        gltest::reset();
        resetButtonDown();
        zel::InputManager::instance().queue.clear();
        WinUtils::instance().addEventListener(zel::events::WinEventType, &messages);
    }
    void TearDown() override {
        WinUtils::instance().removeEventListener(zel::events::WinEventType, &messages);
        resetButtonDown();
        GlTest::TearDown();
    }
    // The one App of the process, its root traced; the clock stands still.
    static TracingRoot* appRoot() {
        static TracingRoot* tracing = nullptr;
        if (!tracing) {
            zel::App::setRootFactory([] { return tracing = new TracingRoot(); });
            zel::App::setFrameClock([] { return 0.0f; });
            zel::App::instance();
        }
        return tracing;
    }

    TracingRoot* root = nullptr;
    TraceListener messages{"message"};
};

TEST_F(FrameLoopTest, OneFrameRunsItsStepsInOrder) {
    // Something for every step of the update: a bridge message, a touch from the window (a press
    // handled before the frame), a decoded resource and an object removed by the update.
    TraceListener bridge("bridge");
    zel::events::NDKHelper::instance().addEventListener("ping", &bridge);
    zel::events::NDKHelper::instance().postMessage(R"({"calling_method_name": "ping"})");
    zel::DisplayObject* touchable = new zel::DisplayObject();
    touchable->capturesTouches = true;  // takes every touch, inside or not
    TraceListener touched("touch");
    touchable->addEventListener(zel::events::TouchBegin, &touched);
    root->addChild(touchable);
    root->doomed = new Doomed();
    root->addChild(root->doomed);
    WinUtils::instance().removeEventListener(zel::events::WinEventType, &messages);
    windowProc(nullptr, WM_LBUTTONDOWN, 0, makeLParam(10, 10));
    WinUtils::instance().addEventListener(zel::events::WinEventType, &messages);
    zel::ResourceManager::instance().add(new TraceResource(), true);
    ASSERT_TRUE(zel::ResourceManager::instance().waitUntilLoaded(10000));

    FakeBackend backend;
    backend.lastFrame = 1;
    backend.messages = {message(WM_KEYUP, 'A')};
    const FrameLoopEnd end = runFrameLoop(backend);

    EXPECT_EQ(end.reason, FrameLoopEnd::Done);
    EXPECT_EQ(end.frames, 1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"begin 1", "bridge", "touch", "update clears=0",
                                                 "finish", "deleted", "render clears=0",
                                                 "swap clears=1", "end 1", "message 0x101"}));
    zel::events::NDKHelper::instance().removeEventListener("ping", &bridge);
    root->removeChild(touchable);
    zel::DisplayObject::deleteRemoved();
}

TEST_F(FrameLoopTest, TakesOneMessagePerFrameAndEndsAsTheBackendSays) {
    struct Case {
        const char* name;
        std::vector<Message> messages;
        int failingSwap;
        int lastFrame;
        FrameLoopEnd::Reason reason;
        int frames;
        std::vector<std::string> trace;  // the frames' ends and the messages dispatched
        size_t messagesLeft;
        int status;           // the program's exit status after such an end
        int failingDraw = 0;  // the frame whose drawing hits a shader that does not build
    };
    const std::vector<Case> cases = {
        {"one message a frame",
         {message(WM_KEYUP, 'A'), message(WM_KEYDOWN, 'B'), message(WM_KEYUP, 'B')},
         0,
         4,
         FrameLoopEnd::Done,
         4,
         {"end 1", "message 0x101", "end 2", "message 0x100", "end 3", "message 0x101", "end 4"},
         0,
         0},
        {"WM_QUIT ends the loop once dispatched",
         {message(WM_KEYUP, 'A'), message(WM_QUIT), message(WM_KEYUP, 'B')},
         0,
         10,
         FrameLoopEnd::Quit,
         2,
         {"end 1", "message 0x101", "end 2", "message 0x12"},
         1,
         0},
        {"WM_CLOSE with no close handler ends the loop once dispatched",
         {message(WM_KEYUP, 'A'), message(WM_CLOSE), message(WM_KEYUP, 'B')},
         0,
         10,
         FrameLoopEnd::Closed,
         2,
         {"end 1", "message 0x101", "end 2", "message 0x10"},
         1,
         0},
        {"a failed swap ends the loop before that frame's message",
         {message(WM_KEYUP, 'A'), message(WM_KEYUP, 'B'), message(WM_KEYUP, 'C')},
         2,
         10,
         FrameLoopEnd::SwapFailed,
         1,
         {"end 1", "message 0x101"},
         2,
         1},
        {"a shader failure ends the loop before that frame is presented",
         {message(WM_KEYUP, 'A'), message(WM_KEYUP, 'B'), message(WM_KEYUP, 'C')},
         0,
         10,
         FrameLoopEnd::RenderFailed,
         1,
         {"end 1", "message 0x101"},
         2,
         1,
         2},
        {"done before the first frame",
         {message(WM_KEYUP, 'A')},
         0,
         0,
         FrameLoopEnd::Done,
         0,
         {},
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_trace.clear();
        FakeBackend backend;
        backend.messages.assign(c.messages.begin(), c.messages.end());
        backend.failingSwap = c.failingSwap;
        backend.lastFrame = c.lastFrame;
        root->draws = 0;
        root->failingDraw = c.failingDraw;
        const FrameLoopEnd end = runFrameLoop(backend);
        root->failingDraw = 0;
        EXPECT_EQ(end.reason, c.reason);
        EXPECT_EQ(end.frames, c.frames);
        EXPECT_EQ(exitStatus(end), c.status);
        EXPECT_EQ(zel::Renderer::instance().failed(), c.failingDraw != 0);
        zel::Renderer::instance().reloadShaders();  // the next case starts with a working one
        std::vector<std::string> seen;
        for (const std::string& entry : g_trace) {
            if (entry.rfind("end ", 0) == 0 || entry.rfind("message ", 0) == 0) {
                seen.push_back(entry);
            }
        }
        EXPECT_EQ(seen, c.trace);
        EXPECT_EQ(backend.messages.size(), c.messagesLeft);
        EXPECT_EQ(backend.swaps, c.failingSwap ? c.failingSwap : c.frames);
    }
    EXPECT_FALSE(takeCloseRequest()) << "the loop took the close it ended on";
}

}  // namespace
