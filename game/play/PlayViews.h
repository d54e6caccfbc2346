#pragma once
// What the game shows while a level is played: the pictures of bricks, paddle, balls and
// powerups as the rules create them, the paddle's keyboard controller, and the heads-up display
// of the game screen. Installed on a Game, it makes a started level playable.
//
//   auto* game = new Game();
//   attachPlayViews(*game, loadGameScreen());   // GameScreenDocument.h; null plays without one
//   routeSoundEffectsToAudioEngine();           // app/zel-bricks/SoundOutput.h, once
//   game->startLevel(0);
//
// Every view and controller goes onto the level's board (or under its model there), so they
// are deleted with the board at the next level start.

#include <cstdint>

#include "game/play/GameScreen.h"
#include "game/play/GameViews.h"

namespace zel {
class DisplayObject;
}

namespace bricks {

class PlayViews : public GameViews {
  public:
    // screen: the game's screen container (not owned), or null for a game without one.
    explicit PlayViews(zel::DisplayObject* screen) : hud(screen) {}

    void levelStarting(Game& game) override;
    void brickAdded(Game& game, BrickModel& brick) override;
    void paddleReset(Game& game, PaddleModel& paddle) override;
    void ballAdded(Game& game, BallModel& ball) override;
    void powerupAdded(Game& game, PowerupModel& powerup) override;
    void powerupCaught(Game& game, const PowerupModel& powerup) override;
    void showLives(Game& game, int32_t lives) override;
    void showScore(Game& game, int32_t score) override;
    void showTotal(Game& game, int32_t total) override;

    GameScreen hud;
};

// Puts the screen (owned by the game from then on; null for none) in front of the game's other
// children, so it is updated and drawn first, under the board, and installs PlayViews for it.
void attachPlayViews(Game& game, zel::DisplayObject* screen);

}  // namespace bricks
