#pragma once
// The runner's player: clicks "Start" while the menu is shown and steers the paddle under the
// lowest falling ball, to where that ball will meet the paddle line, a little off the paddle's
// middle so the ball goes back up toward a brick still standing. It reads the game from the
// display tree (the stage's Flow, or the game alone of a --level run) and acts only through the
// window's message queue, as a person would through the mouse and the keyboard: a left-button press
// and release on the Start button, arrow-key downs and ups for the paddle. The frame loop takes one
// message per frame, so it posts only when the queue is empty (a script's messages go first), one
// key message at a time; a click posts its press and release together, taken in two frames. A ball
// held by the sticky paddle is launched with Space, as a player would. When a game enters the high
// scores it types a name (characters as WM_CHAR) and Enter, and closes the table with Enter two
// seconds later. In a --level run (no menu) it steers the one game from the first frame. Main
// thread only.

#include <cstdint>

#include "game/meta/Scoreboard.h"
#include "zel/core/Geometry.h"

namespace bricks {
class Flow;
class Game;
}  // namespace bricks

namespace zelrun {

class Autoplayer {
  public:
    // The name typed when a game enters the high scores (an offered name is kept).
    static constexpr const char* AutoplayName = "Autoplay";

    // Before each frame's update: decides and posts this frame's message, if any. With a level
    // limit (0 or more) it plays only the first `levels` levels started and then lets go: no
    // steering, no more clicks, so that level is lost and the menu stays. With `loseEvery` above
    // 0 it lets go in every loseEvery-th level started (that game is lost) and clicks Start
    // again when the menu is back.
    void frame(int frame, int levels = -1, int loseEvery = 0);

  private:
    void playMenu(bricks::Flow& flow, int frame);
    void playScores(bricks::Flow& flow, int frame);
    void steer(const bricks::Game& game, int frame);
    void hold(uint32_t key);  // 0: no arrow held

    uint32_t m_held = 0;       // the arrow key last pressed and not yet released
    int m_nextClickFrame = 0;  // no new click before this frame
    zel::Rect m_lastBox;       // the Start button's bounds the frame before
    int m_levelsStarted = 0;
    bool m_wasPlaying = false;
    int m_nextLaunchFrame = 0;  // no new Space before this frame
    bricks::Scoreboard::Mode m_scoresMode = bricks::Scoreboard::Mode::Hidden;
    int m_nextScoresFrame = 0;
};

}  // namespace zelrun
