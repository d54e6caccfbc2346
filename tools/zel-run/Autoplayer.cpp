#include "tools/zel-run/Autoplayer.h"

#include <cmath>

#include "game/Flow.h"
#include "game/Game.h"
#include "game/flow/Menu.h"
#include "platform/MessageQueue.h"
#include "platform/WinMessages.h"
#include "zel/app/App.h"
#include "zel/core/Log.h"

namespace zelrun {

namespace {

using zel::platform::Message;
using zel::platform::MessageQueue;

constexpr float FieldWidth = 30.0f;
constexpr float PaddleLine = 21.0f;

Flow* findFlow() {
    for (zel::DisplayObject* child : zel::App::instance().stage.children) {
        if (auto* flow = dynamic_cast<Flow*>(child)) return flow;
    }
    return nullptr;
}

void post(uint32_t message, uint32_t wParam, uint32_t lParam) {
    Message m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    MessageQueue::instance().post(m);
}

uint32_t packPoint(int x, int y) {
    return (static_cast<uint32_t>(y) & 0xffffu) << 16 | (static_cast<uint32_t>(x) & 0xffffu);
}

// Where a ball falling from (x, y) with (vx, vy) crosses the paddle line, the side walls
// folded in. The pull toward the paddle is left out: it only brings the ball nearer.
float landingX(float x, float y, float vx, float vy) {
    float landing = x + vx * (PaddleLine - y) / vy;
    const float span = 2.0f * FieldWidth;
    landing = std::fmod(landing, span);
    if (landing < 0.0f) landing += span;
    return landing > FieldWidth ? span - landing : landing;
}

}  // namespace

void Autoplayer::frame(int frame, int levels) {
    Flow* flow = findFlow();
    if (!flow) return;
    const bool playing = flow->state() == Flow::State::Playing;
    if (playing && !m_wasPlaying) ++m_levelsStarted;
    m_wasPlaying = playing;  // so the level after a win counts too
    if (levels >= 0 && m_levelsStarted > levels) {
        hold(0);  // lets go of the arrow it held
        return;
    }
    if (levels >= 0 && flow->state() == Flow::State::Menu && m_levelsStarted >= levels &&
        m_levelsStarted > 0) {
        return;
    }
    if (MessageQueue::instance().size() > 0) return;
    if (flow->state() == Flow::State::Menu) {
        hold(0);
        if (MessageQueue::instance().size() == 0) playMenu(*flow, frame);
    } else if (flow->state() == Flow::State::Playing && flow->game->playing) {
        steer(*flow, frame);
    } else {
        hold(0);
    }
}

void Autoplayer::playMenu(Flow& flow, int frame) {
    // Only a menu that has come back in full: its fade-in over, the button drawn (its bounds
    // come from the last frame drawn, so not before the first frame).
    if (frame < 2 || frame < m_nextClickFrame || flow.menu->color.a < 1.0f || flow.menu->scaleX != 1.0f) return;
    zel::DisplayObject* start = flow.menu->button(Menu::StartButton);
    if (!start || !start->visible) return;
    start->getWidth();  // the button's bounds in window pixels, from the last frame drawn
    const zel::Rect box = start->bounds;
    if (box.width <= 0.0f || box.height <= 0.0f) return;
    const int x = static_cast<int>(box.x + box.width * 0.5f);
    const int y = static_cast<int>(box.y + box.height * 0.5f);
    post(zel::platform::WM_LBUTTONDOWN, 1, packPoint(x, y));
    post(zel::platform::WM_LBUTTONUP, 0, packPoint(x, y));
    ++m_startClicks;
    zel::Log::print("zel-run: autoplay clicks Start at (%d, %d) in frame %d", x, y, frame);
    m_nextClickFrame = frame + 60;  // a click that did not take is tried again a second later
}

void Autoplayer::steer(Flow& flow, int frame) {
    const Game& game = *flow.game;
    const BallModel* lowest = nullptr;
    for (const BallModel* ball : game.balls) {
        if (ball->vy > 0.0f && ball->y < PaddleLine && (!lowest || ball->y > lowest->y)) lowest = ball;
    }
    if (!lowest && !game.balls.empty()) lowest = game.balls.front();  // rising or orbiting
    if (!lowest) {
        hold(0);
        return;
    }
    const float aim = lowest->vy > 0.0f ? landingX(lowest->x, lowest->y, lowest->vx, lowest->vy)
                                        : lowest->x;
    // Met a little off the paddle's middle the ball leaves at an angle; the side changes every
    // few seconds so that the ball reaches the whole wall of bricks.
    const float side = (frame / 400) % 2 == 0 ? 1.0f : -1.0f;
    const float offset = side * (0.6f + 0.1f * static_cast<float>((frame / 90) % 10));
    const float target = aim - game.paddle.width * 0.5f - offset;
    const float slack = 0.15f;
    if (game.paddle.x > target + slack) {
        hold(zel::platform::VK_LEFT);
    } else if (game.paddle.x < target - slack) {
        hold(zel::platform::VK_RIGHT);
    } else {
        hold(0);
    }
}

void Autoplayer::hold(uint32_t key) {
    if (key == m_held) return;
    // One message a frame: first the old key goes up, a later frame presses the new one.
    if (m_held != 0) {
        post(zel::platform::WM_KEYUP, m_held, 0);
        m_held = 0;
        return;
    }
    post(zel::platform::WM_KEYDOWN, key, 0);
    m_held = key;
}

}  // namespace zelrun
