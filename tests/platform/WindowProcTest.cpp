/*
 * Feeds window messages straight into windowProc and checks what they leave behind: posted
 * messages, queued touch events, time and wheel scales, the held-button flag, the window mode and
 * calls of the close handler. A message goes to the WinEvent listeners first, and the built-in
 * handling follows unless a listener stopped it. Much of this state is global to the process, so
 * the fixture resets it around each test. Events are read directly from the InputManager's queue.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/MessageQueue.h"
#include "platform/WinUtils.h"
#include "platform/WindowProc.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Screen.h"
#include "zel/core/WindowMode.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"
#include "zel/input/InputManager.h"

using namespace zel::platform;
using zel::FrameStepper;
using zel::FrameTime;
using zel::InputManager;

namespace {

class WindowProcTest : public ::testing::Test {
  protected:
    // The message queue, touch slots and scales outlive a single test, so each test starts from
    // known values whatever ran before it.
    void SetUp() override {
        zel::Screen::setRealSize(1024, 768);
        resetButtonDown();
        MessageQueue::instance().clear();
        resetInput();
        FrameStepper::setTimeScale(1.0f);
        FrameStepper::setWheelScale(5.0f);
        setCloseHandler([this] { ++closes; });
        setScreenToClient(nullptr);
    }
    // The close handler captures this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override {
        setCloseHandler(nullptr);
        setScreenToClient(nullptr);
        resetButtonDown();
        resetInput();
        FrameStepper::setTimeScale(1.0f);
        FrameStepper::setWheelScale(5.0f);
    }
    // Clears the touch slots as well as the queue, so that a press left unfinished cannot
    // influence the next case.
    static void resetInput() {
        InputManager& input = InputManager::instance();
        input.queue.clear();
        for (auto& slot : input.slots) slot = InputManager::TouchSlot{};
    }
    static uint32_t send(uint32_t message, uint32_t wParam = 0, uint32_t lParam = 0) {
        return windowProc(nullptr, message, wParam, lParam);
    }
    static std::vector<std::string> queuedTypes() {
        std::vector<std::string> types;
        for (const auto& e : InputManager::instance().queue) types.push_back(e.type);
        return types;
    }

    int closes = 0;
};

// Records every WinEvent and stops the ones whose message is in `stop`.
class Recorder : public zel::events::EventListener {
  public:
    // Registration hands out a pointer to this object, which the destructor withdraws. A Recorder
    // declared in a test therefore listens until the end of that scope.
    explicit Recorder(std::vector<uint32_t> stop = {}) : m_stop(std::move(stop)) {
        WinUtils::instance().addEventListener(zel::events::WinEventType, this);
    }
    ~Recorder() override {
        WinUtils::instance().removeEventListener(zel::events::WinEventType, this);
    }
    void handleEvent(const std::string& type, zel::events::Event* event) override {
        // The cast relies on this listener being registered for WinEventType alone.
        auto* win = static_cast<zel::events::WinEvent*>(event);
        EXPECT_EQ(type, zel::events::WinEventType);
        // The event is copied before the stop flag is set, so a recorded entry shows it as it
        // arrived.
        seen.push_back(*win);
        for (uint32_t m : m_stop) {
            // The flag is set on the event itself, not on the copy, because that is where
            // windowProc can see it.
            if (win->message == m) win->stopped = true;
        }
    }
    std::vector<zel::events::WinEvent> seen;

  private:
    std::vector<uint32_t> m_stop;
};

}  // namespace

TEST_F(WindowProcTest, EscapePostsCloseAndCloseRunsTheHandler) {
    EXPECT_EQ(send(WM_KEYDOWN, VK_ESCAPE), 0u);
    EXPECT_EQ(closes, 0);  // closing waits for the posted message
    Message m;
    // The test plays the message loop here: it takes the posted message, checks that no second one
    // waits, and sends it back through windowProc.
    ASSERT_TRUE(MessageQueue::instance().take(m));
    EXPECT_EQ(m.message, WM_CLOSE);
    EXPECT_FALSE(MessageQueue::instance().take(m));
    send(m.message, m.wParam, m.lParam);
    EXPECT_EQ(closes, 1);
    // Other keys post nothing.
    send(WM_KEYDOWN, VK_LEFT);
    send(WM_KEYUP, VK_ESCAPE);
    EXPECT_EQ(MessageQueue::instance().size(), 0u);
}

TEST_F(WindowProcTest, KeypadKeysScaleTimeAndWheel) {
    struct Case {
        uint32_t key;
        float time0, wheel0, time, wheel;
    };
    // Keypad 1 and 3 halve and double the time scale and 2 returns it to 1; 4 and 6 do the same to
    // the wheel scale and 5 returns it to 5. Keypad 0 and the main row's 1 must change neither.
    const Case cases[] = {
        {VK_NUMPAD1, 1.0f, 5.0f, 0.5f, 5.0f},  {VK_NUMPAD2, 4.0f, 5.0f, 1.0f, 5.0f},
        {VK_NUMPAD3, 0.5f, 5.0f, 1.0f, 5.0f},  {VK_NUMPAD4, 1.0f, 5.0f, 1.0f, 2.5f},
        {VK_NUMPAD5, 1.0f, 0.25f, 1.0f, 5.0f}, {VK_NUMPAD6, 1.0f, 5.0f, 1.0f, 10.0f},
        {VK_NUMPAD0, 2.0f, 3.0f, 2.0f, 3.0f},  {'1', 2.0f, 3.0f, 2.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        FrameStepper::setTimeScale(c.time0);
        FrameStepper::setWheelScale(c.wheel0);
        send(WM_KEYDOWN, c.key);
        EXPECT_FLOAT_EQ(FrameTime::current().timeScale, c.time);
        EXPECT_FLOAT_EQ(FrameTime::current().wheelScale, c.wheel);
    }
    // Repeated presses are not bounded.
    FrameStepper::setTimeScale(1.0f);
    // Ten doublings from 1 give 2^10 = 1024.
    for (int i = 0; i < 10; ++i) send(WM_KEYDOWN, VK_NUMPAD3);
    EXPECT_FLOAT_EQ(FrameTime::current().timeScale, 1024.0f);
}

// F11 asks for the other window mode once a press: a held key's repeated key-downs change
// nothing more, and a release lost while the focus was away does not block the next press.
TEST_F(WindowProcTest, F11TogglesFullScreenOncePerPress) {
    std::vector<bool> asked;
    // The callback holds a reference to the local vector, so it has to be removed before the test
    // returns.
    zel::WindowMode::setSwitch([&asked](bool on) {
        asked.push_back(on);
        zel::WindowMode::reportFullscreen(on);  // as a window does once it has changed
    });
    // Starting from windowed mode makes the first request a request for full screen.
    zel::WindowMode::reportFullscreen(false);
    send(WM_KEYDOWN, VK_F11);
    send(WM_KEYDOWN, VK_F11);  // held: repeated key-downs
    send(WM_KEYDOWN, VK_F11);
    send(WM_KEYUP, VK_F11);
    send(WM_KEYDOWN, VK_F11);
    send(WM_SETFOCUS);  // the release went elsewhere
    send(WM_KEYDOWN, VK_F11);
    // Three presses count: the first turns full screen on, the one after the release turns it off,
    // and the one after the focus message turns it on again. The two repeats add nothing.
    EXPECT_EQ(asked, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(zel::WindowMode::fullscreen());
    EXPECT_EQ(MessageQueue::instance().size(), 0u);
    // Releases the key so that the held state does not carry over into a later test.
    send(WM_KEYUP, VK_F11);
    zel::WindowMode::setSwitch(nullptr);
    zel::WindowMode::reportFullscreen(false);
}

TEST_F(WindowProcTest, ButtonFlagGatesTouches) {
    send(WM_MOUSEMOVE, 0, makeLParam(10, 10));  // button up: nothing
    send(WM_LBUTTONUP, 0, makeLParam(10, 10));  // not pressed: nothing
    EXPECT_TRUE(queuedTypes().empty());
    send(WM_LBUTTONDOWN, 0, makeLParam(10, 20));
    EXPECT_TRUE(isButtonDown());
    send(WM_LBUTTONDOWN, 0, makeLParam(30, 40));  // second press while held: nothing
    send(WM_MOUSEMOVE, 0, makeLParam(15, 30));
    send(WM_LBUTTONUP, 0, makeLParam(15, 30));
    EXPECT_FALSE(isButtonDown());
    send(WM_MOUSEMOVE, 0, makeLParam(99, 99));
    EXPECT_EQ(queuedTypes(),
              (std::vector<std::string>{zel::events::TouchBegin, zel::events::TouchMove,
                                        zel::events::TouchEnd}));
    const auto& q = InputManager::instance().queue;
    EXPECT_EQ(q[0].sx, 10.0f);
    EXPECT_EQ(q[0].sy, 20.0f);
    // From (10, 20) to (15, 30) is 5 and 10; measured from the ignored press at (30, 40) it would
    // be -15 and -10.
    EXPECT_EQ(q[1].dx, 5.0f);  // the move continues from the accepted press, not the ignored one
    EXPECT_EQ(q[1].dy, 10.0f);
}

TEST_F(WindowProcTest, MouseCoordinatesAreSignedWords) {
    struct Case {
        int32_t x, y;
    };
    // Each coordinate travels as a 16-bit half of lParam. The rows cover both ends of that range,
    // and {40, -1} shows that a negative y does not disturb x.
    const Case cases[] = {{0, 0}, {1023, 767}, {-3, -7}, {-32768, 32767}, {40, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Each case expects exactly two events, so those of the previous case must go first.
        resetInput();
        send(WM_LBUTTONDOWN, 0, makeLParam(c.x, c.y));
        send(WM_LBUTTONUP, 0, makeLParam(c.x, c.y));
        const auto& q = InputManager::instance().queue;
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].sx, static_cast<float>(c.x));
        EXPECT_EQ(q[0].sy, static_cast<float>(c.y));
        EXPECT_EQ(q[1].sx, static_cast<float>(c.x));
        EXPECT_EQ(q[1].sy, static_cast<float>(c.y));
    }
}

TEST_F(WindowProcTest, WheelGivesWholeNotchesTimesWheelScaleAtClientPosition) {
    // The wheel reports screen coordinates; the window sits at (100, 50) on the screen.
    setScreenToClient([](void*, int32_t& x, int32_t& y) {
        x -= 100;
        y -= 50;
    });
    struct Case {
        int32_t delta;
        float wheelScale;
        float pinch;
    };
    // A notch is 120, and the division drops the remainder towards zero: 239 is one notch and -119
    // is none, not minus one. So -360 at scale 5 gives -3 * 5 = -15. Less than a notch still
    // queues a pinch, of 0.
    const Case cases[] = {
        {119, 5.0f, 0.0f}, {-119, 5.0f, 0.0f},   {120, 5.0f, 5.0f}, {-120, 5.0f, -5.0f},
        {239, 5.0f, 5.0f}, {-360, 5.0f, -15.0f}, {240, 2.5f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        FrameStepper::setWheelScale(c.wheelScale);
        // The delta sits in the high word of wParam. The position (130, 90) less the window's
        // origin (100, 50) gives the expected (30, 40).
        send(WM_MOUSEWHEEL, makeLParam(0, c.delta), makeLParam(130, 90));
        const auto& q = InputManager::instance().queue;
        ASSERT_EQ(q.size(), 1u);  // a pinch replaces whatever was queued
        EXPECT_EQ(q[0].type, zel::events::TouchPinch);
        EXPECT_EQ(q[0].pinch, c.pinch);
        EXPECT_EQ(q[0].sx, 30.0f);
        EXPECT_EQ(q[0].sy, 40.0f);
    }
}

TEST_F(WindowProcTest, EveryMessageReachesWinEventListenersFirst) {
    Recorder recorder;
    send(WM_KEYDOWN, VK_LEFT, 7);
    send(WM_SETFOCUS);
    // A bare message number is delivered to listeners as well, not just the named messages.
    send(0x1234, 1, 2);
    ASSERT_EQ(recorder.seen.size(), 3u);
    EXPECT_EQ(recorder.seen[0].message, WM_KEYDOWN);
    EXPECT_EQ(recorder.seen[0].wParam, VK_LEFT);
    EXPECT_EQ(recorder.seen[0].lParam, 7u);
    EXPECT_EQ(recorder.seen[2].message, 0x1234u);
}

TEST_F(WindowProcTest, StoppedWinEventSuppressesBuiltInHandling) {
    // Unstopped, these messages would post a close, double the time scale, set the button flag,
    // queue touch events and run the close handler. The checks below look for each of those
    // traces.
    Recorder stopper({WM_KEYDOWN, WM_LBUTTONDOWN, WM_CLOSE, WM_MOUSEWHEEL});
    EXPECT_EQ(send(WM_KEYDOWN, VK_ESCAPE), 0u);
    send(WM_KEYDOWN, VK_NUMPAD3);
    send(WM_LBUTTONDOWN, 0, makeLParam(5, 5));
    send(WM_MOUSEWHEEL, makeLParam(0, 240), makeLParam(5, 5));
    send(WM_CLOSE);
    EXPECT_EQ(stopper.seen.size(), 5u);
    EXPECT_EQ(MessageQueue::instance().size(), 0u);
    EXPECT_FLOAT_EQ(FrameTime::current().timeScale, 1.0f);
    EXPECT_FALSE(isButtonDown());
    EXPECT_TRUE(queuedTypes().empty());
    EXPECT_EQ(closes, 0);
}
