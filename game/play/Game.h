#pragma once
// The game's rules for one level at a time: the board with its bricks, paddle, balls and
// powerups, the lives and the score, and the two events that end a level.
//
// Each level lives under one container, `board`, the game's last child; startLevel replaces it,
// and with it every brick, ball, powerup and view of the previous level. Ordering matters: the
// display tree updates the board (balls, bricks, powerups) before the game's own onUpdate, so
// balls move with the colliders of the previous frame and the game then counts what happened.
//
//   Game game;                           // idle: no board, nothing happens
//   game.addEventListener(GameWon, &flow);
//   game.startLevel(0);                  // bricks of assets/level_0.txt, 3 lives, score 0
//   ... every frame: game.update();      // "GameOver" or "GameWon" once, then ended
//
// What is drawn is left to the GameViews installed with setViews. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ball/BallModel.h"
#include "game/board/BrickModel.h"
#include "game/board/Walls.h"
#include "game/paddle/PaddleModel.h"
#include "game/play/Difficulty.h"
#include "game/play/GameViews.h"
#include "game/powerups/LastingEffects.h"
#include "game/powerups/PowerupModel.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/EventListener.h"

namespace bricks {

class Game : public zel::DisplayObject, public zel::events::EventListener {
  public:
    static constexpr int32_t StartLives = 3;
    static constexpr int32_t BonusPoints = 25;
    static constexpr float SplitAngle = 15.0f;  // degrees to either side of the first ball
    static constexpr int32_t LifeIcons = 5;
    // The extra-life powerup adds a ball up to what the spare-ball icons can show.
    static constexpr int32_t MaxLives = LifeIcons + 1;

    Game();
    ~Game() override;

    // Takes over the views; nullptr goes back to showing nothing.
    void setViews(std::unique_ptr<GameViews> views);

    // Builds the board for "assets/level_" + level + ".txt" (a missing file gives an empty
    // level, won in the first update).
    void startLevel(int32_t level);
    // startLevel with bricks already loaded, in file order: the old board goes (deleted at the
    // end of the frame), a new one gets the bricks with their views, the paddle back at its
    // start, one orbiting ball, 3 lives, score 0, no lasting effect, the difficulty of `level`,
    // and play begins.
    void startLevel(std::vector<std::unique_ptr<BrickModel>> levelBricks);
    // No breakable brick has a hit point left (steel bricks do not count); a level without
    // bricks is cleared.
    bool isCleared() const;
    // Every ball held by the sticky paddle leaves it (Space or a click, or the effect's end).
    void launchHeldBalls();

    // A new game from Start: its total goes back to 0. Each startLevel after it adds the score
    // of the level it replaces, so the total runs over every level of one game.
    void beginGame();
    // The game's total: the scores of its levels since beginGame, the level in play (or the one
    // that ended the game) included. It stays as it is after "GameOver" until the next game.
    int32_t total() const { return m_finishedLevelsTotal + m_score; }

    // Space or a click: every orbiting ball leaves at its next steep tangent instead of waiting
    // out its 2.5 s.
    void launchOrbitingBalls();

    // A new orbiting ball on the board (level start, after a lost life).
    BallModel* spawnBall();
    // A new ball in play at the source's position, its velocity the source's travelling one (on
    // the orbit: the circle's direction at the launch speed) turned by degrees.
    // It starts with the source's colliders, since it moves before the next refreshColliders.
    BallModel* spawnSplitBall(const BallModel& source, float degrees);
    // Walls, every brick in list order (destroyed ones included) and the paddle, to every ball.
    void refreshColliders();
    // Removes every ball below the loss line (y > 25) from the board and from the list.
    void removeLostBalls();
    // Hands the lives to the views' spare-ball icons.
    void updateLifeIcons();

    // While playing: colliders, lost balls, lives ("GameOver" when none is left), the level end
    // ("GameWon", every ball removed), the score text. Idle or ended: nothing.
    void onUpdate() override;
    // "BrickDestroyed" releases a powerup at the brick (a lasting one from marked and tough
    // bricks); "PowerupDeploy" adds the bonus, splits the first ball, adds a life or starts a
    // lasting effect. Other types are ignored.
    void handleEvent(const std::string& type, zel::events::Event* event) override;

    // A level is in play: from its start until it is lost or won (then the game is idle until
    // the next start).
    bool playing() const { return m_playing; }

    // The balls left in this level, the one in play included: 3 at the level start, one less
    // for each last ball lost, one more for a caught extra life. Never below 0 nor above
    // MaxLives.
    int32_t lives() const { return m_lives; }
    // Sets the balls left, held within 0 and MaxLives (a level set up to a given point).
    void setLives(int32_t lives);
    // The level's score: 0 at its start, raised only by scoring.
    int32_t score() const { return m_score; }
    // Scoring: the points (a caught bonus) join the level's score and so the game's total.
    // Points of 0 or less score nothing.
    void addPoints(int32_t points);

    // The board container of the current level (a child), nullptr before the first level.
    zel::DisplayObject* board = nullptr;
    std::vector<BrickModel*> bricks;  // file order, not owned (children of board)
    std::vector<BallModel*> balls;    // not owned (children of board)
    PaddleModel paddle;
    int32_t level = 0;  // the level number last started (its difficulty and its title)
    Difficulty difficulty;
    LastingEffects effects;

  private:
    // The lasting effects on the paddle and the balls, once per update and for new balls.
    void applyEffects();
    void applyEffects(BallModel& ball) const;
    void releasePowerup(const BrickModel& brick);
    void deployPowerup(const PowerupModel& powerup);
    BallModel* addBall(bool inPlay);

    std::unique_ptr<GameViews> m_views;
    Walls m_walls;
    bool m_playing = false;
    int32_t m_lives = 0;
    int32_t m_score = 0;
    int32_t m_finishedLevelsTotal = 0;  // the scores of the game's levels before this one
};

// The heads-up texts and icons as the rules define them.
// "Score: " followed by the score in decimal.
std::string scoreText(int32_t score);
// "Total: " followed by the game's total in decimal.
std::string totalText(int32_t total);
// Spare-ball icon `icon` (0 to 4) shows while lives > icon + 1: the balls left besides the one
// in play, at most five.
bool lifeIconVisible(int32_t icon, int32_t lives);

}  // namespace bricks
