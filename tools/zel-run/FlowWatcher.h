#pragma once
// The runner's view of the game's progress: after every frame it reads the stage's Flow and
// logs each change of screen and of the lives left, with the frame number:
//
//   zel-run: frame 1: menu
//   zel-run: frame 95: play level 0, 3 lives
//   zel-run: frame 1380: lives 2
//   zel-run: frame 9120: won level 0
//   zel-run: frame 9541: play level 1, 3 lives
//   zel-run: frame 20107: lost
//
// It also knows when each screen was first reached, for the screenshots taken at a screen
// (--shot-on). A --level run logs its level's start, lives and end ("won level N" or "lost");
// a run with neither a Flow nor a level game at the stage logs nothing. Main thread only.

#include <string>

namespace bricks {
class Game;
}  // namespace bricks

namespace zelrun {

// The screens a run can reach, as the runner's options name them.
enum class FlowScreen { Menu, Play, Won, Lost, Scores, Count };
// "menu", "play", "won", "lost", "scores" (the name entry or the high-score table); false for
// any other word.
bool parseFlowScreen(const std::string& word, FlowScreen& out);
const char* flowScreenName(FlowScreen screen);

class FlowWatcher {
  public:
    // After frame `frame` was drawn.
    void observe(int frame);
    // The frame in which the run first showed the screen, or 0 when it has not yet.
    int firstFrame(FlowScreen screen) const { return m_first[static_cast<int>(screen)]; }

  private:
    void observeLevel(int frame, const bricks::Game& game);

    int m_first[static_cast<int>(FlowScreen::Count)] = {};
    bool m_seen = false;
    FlowScreen m_screen = FlowScreen::Menu;
    int m_level = -1;
    int m_lives = -1;
};

}  // namespace zelrun
