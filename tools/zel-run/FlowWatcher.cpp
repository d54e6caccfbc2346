#include "tools/zel-run/FlowWatcher.h"

#include "game/flow/Flow.h"
#include "game/play/Game.h"
#include "tools/zel-run/StageFlow.h"
#include "zel/app/App.h"
#include "zel/core/Log.h"

namespace zelrun {

namespace {

FlowScreen screenOf(bricks::Flow::State state) {
    switch (state) {
        case bricks::Flow::State::Menu:
            return FlowScreen::Menu;
        case bricks::Flow::State::Playing:
            return FlowScreen::Play;
        case bricks::Flow::State::Won:
            return FlowScreen::Won;
        case bricks::Flow::State::Lost:
            return FlowScreen::Lost;
        case bricks::Flow::State::Scores:
            return FlowScreen::Scores;
    }
    return FlowScreen::Menu;
}

constexpr const char* Names[] = {"menu", "play", "won", "lost", "scores"};

}  // namespace

bool parseFlowScreen(const std::string& word, FlowScreen& out) {
    for (int i = 0; i < static_cast<int>(FlowScreen::Count); ++i) {
        if (word == Names[i]) {
            out = static_cast<FlowScreen>(i);
            return true;
        }
    }
    return false;
}

const char* flowScreenName(FlowScreen screen) { return Names[static_cast<int>(screen)]; }

void FlowWatcher::observeLevel(int frame, const bricks::Game& game) {
    if (!m_seen) {
        zel::Log::print("zel-run: frame %d: play level %d, %d lives", frame, game.level,
                        game.lives());
        m_seen = true;
        m_screen = FlowScreen::Play;
        m_level = game.level;
        m_lives = game.lives();
        m_first[static_cast<int>(FlowScreen::Play)] = frame;
        return;
    }
    if (m_screen != FlowScreen::Play) return;
    if (!game.playing()) {
        m_screen = game.isCleared() ? FlowScreen::Won : FlowScreen::Lost;
        if (m_screen == FlowScreen::Won) {
            zel::Log::print("zel-run: frame %d: won level %d", frame, m_level);
        } else {
            zel::Log::print("zel-run: frame %d: lost", frame);
        }
        m_first[static_cast<int>(m_screen)] = frame;
    } else if (game.lives() != m_lives) {
        zel::Log::print("zel-run: frame %d: lives %d", frame, game.lives());
        m_lives = game.lives();
    }
}

void FlowWatcher::observe(int frame) {
    bricks::Flow* flow = findFlow();
    if (!flow) {
        // A --level run: the one level's start and end.
        if (const bricks::Game* game = findLevelGame()) observeLevel(frame, *game);
        return;
    }
    const bricks::Game& game = *flow->game;
    const FlowScreen screen = screenOf(flow->state());
    // A level start is a change too: the next level after a win, or a new game.
    const int level = screen == FlowScreen::Play ? flow->level() : m_level;
    if (!m_seen || screen != m_screen || level != m_level) {
        if (m_seen && m_screen == FlowScreen::Play &&
            (screen == FlowScreen::Menu || screen == FlowScreen::Scores) && game.lives() > 0) {
            // The last level of a campaign won: straight back to the menu (or to the high
            // scores), no sequence between.
            zel::Log::print("zel-run: frame %d: won level %d", frame, m_level);
            if (m_first[static_cast<int>(FlowScreen::Won)] == 0) {
                m_first[static_cast<int>(FlowScreen::Won)] = frame;
            }
        }
        switch (screen) {
            case FlowScreen::Play:
                zel::Log::print("zel-run: frame %d: play level %d, %d lives", frame, level,
                                game.lives());
                break;
            case FlowScreen::Won:
                if (m_screen != FlowScreen::Play) {
                    // A level without bricks is won in the frame it starts, before a frame
                    // shows it played: the one the counter has just moved on from.
                    m_level = flow->level() - 1;
                    zel::Log::print("zel-run: frame %d: play level %d, %d lives", frame, m_level,
                                    game.lives());
                    int& played = m_first[static_cast<int>(FlowScreen::Play)];
                    if (played == 0) played = frame;
                }
                // The counter has moved on to the next level already.
                zel::Log::print("zel-run: frame %d: won level %d", frame, m_level);
                break;
            default:
                zel::Log::print("zel-run: frame %d: %s", frame, flowScreenName(screen));
                break;
        }
        int& first = m_first[static_cast<int>(screen)];
        if (first == 0) first = frame;
        m_seen = true;
        m_screen = screen;
        if (screen == FlowScreen::Play) m_level = level;  // otherwise it stays (or was set above)
        m_lives = game.lives();
    } else if (screen == FlowScreen::Play && game.lives() != m_lives) {
        zel::Log::print("zel-run: frame %d: lives %d", frame, game.lives());
        m_lives = game.lives();
    }
}

}  // namespace zelrun
