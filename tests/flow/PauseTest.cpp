// Pause in a real flow with the game's views (balls with their trails, the paddle's controller),
// frame by frame with an exact step: P and the window losing its focus stop the game's time
// while a game is on screen, nothing moves over 300 paused frames, P or a click goes on from the
// same state, and the overlay's texts come from the localisation table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/Flow.h"
#include "game/flow/Menu.h"
#include "game/flow/Pause.h"
#include "game/flow/PauseOverlay.h"
#include "game/meta/WindowMessages.h"
#include "game/play/Game.h"
#include "game/play/PlayViews.h"
#include "platform/WinMessages.h"
#include "platform/WinUtils.h"
#include "tests/flow/FlowTestSupport.h"
#include "tests/support/Touch.h"
#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/core/FrameTime.h"
#include "zel/display/Bitmap.h"
#include "zel/display/TextField.h"
#include "zel/particles/Emitter.h"

namespace bricks {

namespace {

namespace wm = zel::platform;
using flowtest::Step;

// Everything that moves with the game's time, as numbers.
struct Snapshot {
    float gameTime;
    std::vector<float> balls;  // x, y, vx, vy of each ball
    float paddleX;
    size_t particles;
    float gameScale;
    bool operator==(const Snapshot&) const = default;
};

size_t particlesUnder(const zel::DisplayObject* node) {
    size_t n = 0;
    if (auto* emitter = dynamic_cast<const zel::particles::Emitter*>(node))
        n += emitter->particleCount();
    for (const zel::DisplayObject* child : node->children) n += particlesUnder(child);
    return n;
}

class PauseTest : public testsupport::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        zel::DisplayObject::deleteRemoved();
        setWindowMessages(&wm::WinUtils::instance());
        flow = new Flow([] { return new Menu(flowtest::menuScreen()); },
                        [] {
                            auto* game = new Game();
                            attachPlayViews(*game, nullptr);
                            return game;
                        });
        stage.addChild(flow);
    }
    void TearDown() override {
        stage.removeChild(flow);
        zel::DisplayObject::deleteRemoved();
        setWindowMessages(nullptr);
        EXPECT_FALSE(zel::FrameTime::current().paused) << "a flow gone leaves the time running";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) driver.frame(stage, Step);
    }
    // A window message as the frame loop hands it over; true when a listener took it (stopped).
    static bool send(uint32_t message, uint32_t wParam = 0, uint32_t lParam = 0) {
        return wm::WinUtils::instance().handleMessage(nullptr, message, wParam, lParam);
    }
    void tapStart() {
        zel::DisplayObject* button = flow->menu->button(Menu::StartButton);
        testsupport::tap(button);
    }
    Snapshot snapshot() const {
        Snapshot s{zel::FrameTime::current().gameTime,
                   {},
                   flow->game->paddle.x,
                   particlesUnder(flow->game),
                   flow->game->scaleX};
        for (const BallModel* ball : flow->game->balls)
            s.balls.insert(s.balls.end(), {ball->x, ball->y, ball->vx, ball->vy});
        return s;
    }

    flowtest::MusicRecord music;
    testsupport::FrameDriver driver;
    zel::DisplayObject stage;
    Flow* flow = nullptr;
};

// 300 paused frames: the game's time, the balls, the paddle (its key held), the trails'
// particles and the game's scale-in all stand still; after P the next frame goes on by one step.
TEST_F(PauseTest, NothingMovesOverThreeHundredPausedFramesAndPlayGoesOnFromThere) {
    tapStart();
    frames(4 * 64);  // launched, in flight, its trail behind it
    ASSERT_EQ(flow->state(), Flow::State::Playing);
    ASSERT_FALSE(flow->game->balls.empty());
    ASSERT_TRUE(flow->game->balls[0]->isInPlay());
    ASSERT_GT(particlesUnder(flow->game), 0u);

    EXPECT_TRUE(send(wm::WM_KEYDOWN, 'P')) << "the P that pauses is taken";
    send(wm::WM_KEYUP, 'P');
    ASSERT_TRUE(flow->pause->isPaused());
    ASSERT_EQ(flow->pause->children.size(), 1u);
    EXPECT_NE(dynamic_cast<PauseOverlay*>(flow->pause->children[0]), nullptr);
    // The first paused frame still clears what ended before the pause: particles past their
    // life, a burst's first particles. From then on nothing changes.
    frames(1);
    const Snapshot paused = snapshot();
    send(wm::WM_KEYDOWN, wm::VK_RIGHT);  // held through the pause: the paddle still stays
    for (int f = 0; f < 300; ++f) {
        frames(1);
        ASSERT_EQ(snapshot(), paused) << "paused frame " << f;
    }
    send(wm::WM_KEYUP, wm::VK_RIGHT);

    EXPECT_TRUE(send(wm::WM_KEYDOWN, 'P'));
    send(wm::WM_KEYUP, 'P');
    EXPECT_FALSE(flow->pause->isPaused());
    frames(1);
    EXPECT_EQ(zel::FrameTime::current().gameTime, paused.gameTime + Step)
        << "no jump for the time paused";
    const BallModel* ball = flow->game->balls[0];
    EXPECT_NEAR(ball->x, paused.balls[0] + paused.balls[2] * Step, 0.05f);
    EXPECT_NEAR(ball->y, paused.balls[1] + paused.balls[3] * Step, 0.05f);
}

// What pauses, what goes on, and which messages the pause takes from the window procedure and
// the paddle (Escape never: it still ends the program).
TEST_F(PauseTest, PAndALostFocusPauseAGameOnScreenPOrAClickGoesOn) {
    struct Message {
        uint32_t message, wParam;
        bool taken;
    };
    struct Case {
        const char* name;
        bool inPlay;
        std::vector<Message> messages;
        bool pausedAfter;
    };
    const Case cases[] = {
        {"P in play", true, {{wm::WM_KEYDOWN, 'P', true}}, true},
        {"focus lost in play", true, {{wm::WM_KILLFOCUS, 0, false}}, true},
        {"P on the menu", false, {{wm::WM_KEYDOWN, 'P', false}}, false},
        {"focus lost on the menu", false, {{wm::WM_KILLFOCUS, 0, false}}, false},
        {"P held: its repeats change nothing",
         true,
         {{wm::WM_KEYDOWN, 'P', true}, {wm::WM_KEYDOWN, 'P', true}, {wm::WM_KEYDOWN, 'P', true}},
         true},
        {"P twice",
         true,
         {{wm::WM_KEYDOWN, 'P', true}, {wm::WM_KEYUP, 'P', false}, {wm::WM_KEYDOWN, 'P', true}},
         false},
        {"a click goes on",
         true,
         {{wm::WM_KILLFOCUS, 0, false},
          {wm::WM_LBUTTONDOWN, 0, true},
          {wm::WM_LBUTTONUP, 0, false}},
         false},
        {"the focus back does not go on",
         true,
         {{wm::WM_KILLFOCUS, 0, false}, {wm::WM_SETFOCUS, 0, false}},
         true},
        {"Escape while paused is left to the window",
         true,
         {{wm::WM_KEYDOWN, 'P', true}, {wm::WM_KEYDOWN, wm::VK_ESCAPE, false}},
         true},
        {"other keys while paused",
         true,
         {{wm::WM_KEYDOWN, 'P', true}, {wm::WM_KEYDOWN, wm::VK_SPACE, false}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inPlay) {
            tapStart();
            frames(2);
        }
        for (const Message& m : c.messages) {
            EXPECT_EQ(send(m.message, m.wParam), m.taken) << m.message << " " << m.wParam;
        }
        EXPECT_EQ(flow->pause->isPaused(), c.pausedAfter);
        EXPECT_EQ(zel::FrameTime::current().paused, c.pausedAfter);
        // A fresh flow for the next case.
        send(wm::WM_KEYUP, 'P');
        TearDown();
        SetUp();
    }
}

// The click that ends a pause launches no ball; a click in play hurries the orbiting ball's
// launch, as Space does.
TEST_F(PauseTest, TheClickThatGoesOnLaunchesNothing) {
    tapStart();
    frames(2);
    BallModel* ball = flow->game->balls[0];
    ASSERT_FALSE(ball->isInPlay());
    send(wm::WM_KILLFOCUS);
    ASSERT_TRUE(flow->pause->isPaused());
    EXPECT_TRUE(send(wm::WM_LBUTTONDOWN));
    send(wm::WM_LBUTTONUP);
    ASSERT_FALSE(flow->pause->isPaused());
    frames(32);  // half a second: far from its 2.5 s
    EXPECT_FALSE(ball->isInPlay()) << "the resuming click launched the ball";

    for (uint32_t launchKey : {0u, static_cast<uint32_t>(wm::VK_SPACE)}) {
        SCOPED_TRACE(launchKey == 0 ? "a click" : "Space");
        BallModel* waiting = flow->game->spawnBall();
        if (launchKey == 0) {
            EXPECT_FALSE(send(wm::WM_LBUTTONDOWN));
            send(wm::WM_LBUTTONUP);
        } else {
            EXPECT_FALSE(send(wm::WM_KEYDOWN, launchKey));
            send(wm::WM_KEYUP, launchKey);
        }
        frames(11);  // a quarter turn of the orbit: 0.16 s
        EXPECT_TRUE(waiting->isInPlay());
    }
}

// The overlay's texts in each language of the table.
TEST_F(PauseTest, TheOverlaySaysPausedInTheTablesLanguages) {
    DefaultContentLoader dataRoot;
    zel::setContentLoader(&dataRoot);
    struct Case {
        const char* language;
        const char* title;
    };
    for (const Case& c : {Case{"en", "PAUSED"}, Case{"fr", "PAUSE"}, Case{"de", "PAUSE"}}) {
        SCOPED_TRACE(c.language);
        zel::setLanguage(c.language);
        tapStart();
        frames(2);
        send(wm::WM_KILLFOCUS);
        ASSERT_TRUE(flow->pause->isPaused());
        auto* overlay = dynamic_cast<PauseOverlay*>(flow->pause->children.at(0));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->title->text, c.title);
        EXPECT_EQ(overlay->hint->text, zel::localize(PauseOverlay::HintKey));
        EXPECT_EQ(overlay->hint->text.find('#'), std::string::npos) << overlay->hint->text;
        EXPECT_LT(overlay->veil->color.a, 1.0f) << "dimmed, not hidden";
        EXPECT_GT(overlay->veil->color.a, 0.0f);
        TearDown();
        SetUp();
    }
    zel::setLanguage("en");
    zel::setContentLoader(nullptr);
}

}  // namespace

}  // namespace bricks
