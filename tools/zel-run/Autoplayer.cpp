#include "tools/zel-run/Autoplayer.h"

#include <cmath>

#include "game/board/BoardCoordinates.h"
#include "game/flow/Flow.h"
#include "game/flow/Menu.h"
#include "game/meta/NameEntryScreen.h"
#include "game/meta/Scoreboard.h"
#include "game/play/Game.h"
#include "platform/MessageQueue.h"
#include "platform/WinMessages.h"
#include "tools/zel-run/StageFlow.h"
#include "zel/app/App.h"
#include "zel/core/Log.h"

namespace zelrun {

namespace {

using zel::platform::Message;
using zel::platform::MessageQueue;

constexpr float FieldWidth = bricks::BoardCoordinates::FieldWidth;
constexpr float PaddleLine = bricks::BoardCoordinates::PaddleLine;

void post(uint32_t message, uint32_t wParam, uint32_t lParam) {
    Message m;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    MessageQueue::instance().post(m);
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

// Folds an x beyond a side wall back into the field, as the wall's bounce does.
float folded(float x) {
    if (x < 0.0f) return -x;
    if (x > FieldWidth) return 2.0f * FieldWidth - x;
    return x;
}

// Whether the way from the paddle line at x `from` up to the point (tx, ty) crosses a steel
// brick, with tx beyond a side wall for a bank shot off that wall (the way folded back at it): a
// brick behind steel is not aimed at that way (the ball would come straight back).
bool behindSteel(const bricks::Game& game, float from, float tx, float ty) {
    for (const bricks::BrickModel* steel : game.bricks) {
        if (steel->isBreakable()) continue;
        const zel::Rect r = steel->getBounds();
        for (int i = 1; i < 48; ++i) {
            const float t = static_cast<float>(i) / 48.0f;
            const float x = folded(from + (tx - from) * t);
            const float y = PaddleLine + (ty - PaddleLine) * t;
            if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height) return true;
        }
    }
    return false;
}

// The paddle's left end that sends the ball toward a brick. Met off the paddle's middle, the
// ball's velocity is turned by up to 45 degrees (either end) and then sent back up; of the
// bricks left, the one needing the smallest turn is aimed at, from where the ball will land.
float paddleTarget(const bricks::Game& game, const bricks::BallModel& ball, int frame) {
    const float half = game.paddle.width * 0.5f;
    if (ball.vy <= 0.0f) return ball.x - half;  // rising or orbiting: wait below it
    const float landing = landingX(ball.x, ball.y, ball.vx, ball.vy);
    const float incoming = std::atan2(ball.vy, ball.vx);
    float best = 1e9f;
    // Straight at a brick first; only when none is in reach, off the left or the right wall
    // (the brick's mirror image beyond that wall).
    for (const bool bank : {false, true}) {
        if (bank && std::fabs(best) <= 40.0f) break;
        for (const bricks::BrickModel* brick : game.bricks) {
            if (brick->hits() <= 0 || !brick->isBreakable()) continue;
            const float x = 2.0f * static_cast<float>(brick->column) + 1.0f;
            const float by = static_cast<float>(brick->row) + 0.5f;
            const float aims[] = {x, -x, 2.0f * FieldWidth - x};
            for (int a = bank ? 1 : 0; a < (bank ? 3 : 1); ++a) {
                const float bx = aims[a];
                if (behindSteel(game, landing, bx, by)) continue;
                // The turned velocity must point along (bx - landing, PaddleLine - by) before it
                // is sent back up.
                float turn = (std::atan2(PaddleLine - by, bx - landing) - incoming) * 57.29578f;
                while (turn > 180.0f) turn -= 360.0f;
                while (turn < -180.0f) turn += 360.0f;
                if (std::fabs(turn) < std::fabs(best)) best = turn;
            }
        }
    }
    if (std::fabs(best) > 40.0f) {
        // Nothing in reach from here: a turn that changes with time, so the ball travels.
        best = ((frame / 400) % 2 == 0 ? 1.0f : -1.0f) *
               (10.0f + 2.0f * static_cast<float>((frame / 90) % 10));
    }
    const float offset = -best / 45.0f * half;  // contact right of the middle turns it by minus
    return landing - offset - half;
}

}  // namespace

void Autoplayer::frame(int frame, int levels, int loseEvery) {
    bricks::Flow* flow = findFlow();
    if (!flow) {
        // A --level run: the game alone, playing from the first frame; nothing to click.
        const bricks::Game* game = findLevelGame();
        if (!game || !game->playing()) {
            hold(0);
        } else if (MessageQueue::instance().size() == 0) {
            steer(*game, frame);
        }
        return;
    }
    const bool playing = flow->state() == bricks::Flow::State::Playing;
    if (playing && !m_wasPlaying) ++m_levelsStarted;
    m_wasPlaying = playing;  // so the level after a win counts too
    if (levels >= 0 && m_levelsStarted > levels) {
        hold(0);  // lets go of the arrow it held
        return;
    }
    if (levels >= 0 && flow->state() == bricks::Flow::State::Menu && m_levelsStarted >= levels &&
        m_levelsStarted > 0) {
        return;
    }
    const bool lettingGo = loseEvery > 0 && m_levelsStarted > 0 && m_levelsStarted % loseEvery == 0;
    if (playing && lettingGo) {
        hold(0);
        return;
    }
    if (MessageQueue::instance().size() > 0) return;
    if (flow->state() == bricks::Flow::State::Menu) {
        hold(0);
        if (MessageQueue::instance().size() == 0) playMenu(*flow, frame);
    } else if (flow->state() == bricks::Flow::State::Scores) {
        hold(0);
        if (MessageQueue::instance().size() == 0) playScores(*flow, frame);
    } else if (flow->state() == bricks::Flow::State::Playing && flow->game->playing()) {
        steer(*flow->game, frame);
    } else {
        hold(0);
    }
}

void Autoplayer::playMenu(bricks::Flow& flow, int frame) {
    // Only a menu that has come back in full: its fade-in over, the button drawn.
    if (frame < m_nextClickFrame || flow.menu->color.a < 1.0f || flow.menu->scaleX != 1.0f) return;
    zel::DisplayObject* start = flow.menu->button(bricks::Menu::StartButton);
    if (!start || !start->visible) return;
    start->getWidth();  // the button's bounds in window pixels, from the last frame drawn
    const zel::Rect box = start->bounds;
    // Pieces whose picture was not drawn yet still sit at the window's origin: wait until the
    // button's bounds hold still from one frame to the next.
    const bool settled = box.x == m_lastBox.x && box.y == m_lastBox.y &&
                         box.width == m_lastBox.width && box.height == m_lastBox.height;
    m_lastBox = box;
    if (!settled || box.width <= 0.0f || box.height <= 0.0f) return;
    const int x = static_cast<int>(box.x + box.width * 0.5f);
    const int y = static_cast<int>(box.y + box.height * 0.5f);
    post(zel::platform::WM_LBUTTONDOWN, 1, zel::platform::makeLParam(x, y));
    post(zel::platform::WM_LBUTTONUP, 0, zel::platform::makeLParam(x, y));
    zel::Log::print("zel-run: autoplay clicks Start at (%d, %d) in frame %d", x, y, frame);
    m_nextClickFrame = frame + 60;  // a click that did not take is tried again a second later
}

void Autoplayer::playScores(bricks::Flow& flow, int frame) {
    const bricks::Scoreboard& scores = *flow.scoreboard;
    if (scores.mode() != m_scoresMode) {
        m_scoresMode = scores.mode();
        m_nextScoresFrame = frame + (scores.typing() ? 30 : 120);  // the table is shown a while
    }
    if (frame < m_nextScoresFrame) return;
    using namespace zel::platform;
    if (scores.typing() && scores.entry->typed().empty()) {
        for (const char* c = AutoplayName; *c; ++c) post(WM_CHAR, static_cast<uint8_t>(*c), 1);
        zel::Log::print("zel-run: autoplay types the name %s in frame %d", AutoplayName, frame);
    }
    // Enter ends the name entry; on the table its key-up arms it and the next press closes it.
    post(WM_KEYDOWN, VK_RETURN, 1);
    post(WM_KEYUP, VK_RETURN, 0xC0000001u);
    m_nextScoresFrame = frame + 30;
}

void Autoplayer::steer(const bricks::Game& game, int frame) {
    // A ball riding on the sticky paddle goes up again with Space (down, then up a frame later).
    for (const bricks::BallModel* ball : game.balls) {
        if (!ball->isHeld() || frame < m_nextLaunchFrame) continue;
        post(zel::platform::WM_KEYDOWN, zel::platform::VK_SPACE, 0);
        post(zel::platform::WM_KEYUP, zel::platform::VK_SPACE, 0);
        m_nextLaunchFrame = frame + 20;
        return;
    }
    const bricks::BallModel* lowest = nullptr;
    for (const bricks::BallModel* ball : game.balls) {
        if (ball->vy > 0.0f && ball->y < PaddleLine && (!lowest || ball->y > lowest->y))
            lowest = ball;
    }
    if (!lowest && !game.balls.empty()) lowest = game.balls.front();  // rising or orbiting
    if (!lowest) {
        hold(0);
        return;
    }
    const float target = paddleTarget(game, *lowest, frame);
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
