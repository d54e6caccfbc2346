#pragma once
// The game's root object under the stage: the backdrop, the menu and the game, the moves between
// them with their tweens and music, and the level counter of a campaign (levels 0 to 23).
//
//   Menu --"MenuOnStart"--> Playing --"GameWon"--> Won --"WinSequenceCompleted"--> Playing
//                                   --"GameOver"--> Lost --"LoseSequenceCompleted"--> Menu
//   Playing --(last level won)--> Won with the finale --"WinSequenceCompleted"--> Menu,
//   the counter back to 0
//   Menu --"MenuOnHighlights"--> Scores (the table) --"HighScoresClosed"--> Menu
//   Lost, or the finale over, with a total that enters the table --> Scores (the name
//   entry, then the table) --"HighScoresClosed"--> Menu
//
// Each event is answered only in the state it belongs to. While a level is played the menu stays
// in the tree, scaled up and transparent, so a tap anywhere still reaches "Start": that start
// is ignored, as is a second tap of a double click. A campaign ends with its last win: the
// finale (a bigger celebration with the final score) plays instead of the win sequence, and the
// menu returns when it ends. While a game is on screen (playing, won or lost) P or the window
// losing its focus pauses it (Pause.h). Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace bricks {

class Game;
class Menu;
class Pause;
class Scoreboard;

class Flow : public zel::DisplayObject, public zel::events::EventListener {
  public:
    static constexpr int32_t CampaignLevels = 24;
    enum class State { Menu, Playing, Won, Lost, Scores };

    // The flow of the shipped screens: the menu of "screens/menu.xml" and the game screen.
    Flow();
    // The flow of the menu and game the two make (taken over, neither null), made in this order
    // after the backdrop layer (the picture and the aura, BackdropLayer.h): the menu at the stage
    // centre, the game there too at scale 0 and hidden, then the menu music. The scoreboard
    // (high scores) comes from makeScoreboard when given, else the shipped one.
    Flow(const std::function<Menu*()>& makeMenu, const std::function<Game*()>& makeGame,
         const std::function<Scoreboard*()>& makeScoreboard = nullptr);
    ~Flow() override;

    void handleEvent(const std::string& type, zel::events::Event* event) override;

    State state() const { return m_state; }
    // The next level to start, "assets/level_" + level + ".txt": 0 at first, one up with each
    // level won, back to 0 after the last one and after a lost game.
    int32_t level() const { return m_level; }

    Menu* menu = nullptr;
    Game* game = nullptr;
    Pause* pause = nullptr;  // the last child: P and a lost focus pause a game on screen
    Scoreboard* scoreboard = nullptr;

  private:
    void startPlay();
    void showMenu();
    void startWinSequence();
    void startFinale();
    void startLoseSequence();
    void endGame(int32_t levelReached);
    void showHighScores();

    State m_state = State::Menu;
    int32_t m_level = 0;
    // The sequence whose end the flow waits for (null when none): only its own end counts.
    zel::DisplayObject* m_sequence = nullptr;
    bool m_finale = false;       // the sequence waited for is the campaign's finale
    int32_t m_levelReached = 0;  // of the game just lost, counted from 1
};

}  // namespace bricks
