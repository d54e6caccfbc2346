#pragma once
// What the game shows of its models, kept apart so the rules run without pictures (tools, model
// tests). The game calls these at fixed points; every default does nothing. Views added here
// belong to the display tree like everything else on the board.

#include <cstdint>

namespace bricks {

class BallModel;
class BrickModel;
class Game;
class PaddleModel;
class PowerupModel;

class GameViews {
  public:
    virtual ~GameViews() = default;

    // Level start, before the bricks are loaded: the heads-up display fades in.
    virtual void levelStarting(Game& /*game*/) {}
    // A brick was just added to the board; its view goes to the board right after it.
    virtual void brickAdded(Game& /*game*/, BrickModel& /*brick*/) {}
    // Level start, after the paddle was reset: its view and then its controller join the board.
    virtual void paddleReset(Game& /*game*/, PaddleModel& /*paddle*/) {}
    // A ball (first, replacement or split) joined the board; its view becomes its child.
    virtual void ballAdded(Game& /*game*/, BallModel& /*ball*/) {}
    // A powerup was released, before it joins the board; its view becomes its child.
    virtual void powerupAdded(Game& /*game*/, PowerupModel& /*powerup*/) {}
    // A lasting or rare powerup was caught (still on the board): its label flashes.
    virtual void powerupCaught(Game& /*game*/, const PowerupModel& /*powerup*/) {}
    // The lives to show changed (level start, a lost life): the spare-ball icons.
    virtual void showLives(Game& /*game*/, int32_t /*lives*/) {}
    // Every update while playing, after the rules: the score text.
    virtual void showScore(Game& /*game*/, int32_t /*score*/) {}
    // Every update while playing, after the score: the game's total.
    virtual void showTotal(Game& /*game*/, int32_t /*total*/) {}
};

}  // namespace bricks
