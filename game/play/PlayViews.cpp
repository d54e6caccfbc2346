#include "game/play/PlayViews.h"

#include <algorithm>
#include <memory>

#include "game/ball/BallView.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/BrickView.h"
#include "game/paddle/PaddleController.h"
#include "game/paddle/PaddleView.h"
#include "game/play/Game.h"
#include "game/play/LevelTitle.h"
#include "game/powerups/EffectBars.h"
#include "game/powerups/PowerupLabel.h"
#include "game/powerups/PowerupView.h"

namespace bricks {

void PlayViews::levelStarting(Game& /*game*/) { hud.fadeIn(); }

void PlayViews::brickAdded(Game& game, BrickModel& brick) {
    game.board->addChild(new BrickView(&brick));
}

void PlayViews::paddleReset(Game& game, PaddleModel& paddle) {
    game.board->addChild(new PaddleView(&paddle));
    auto* controller = new PaddleController(&paddle);
    controller->onLaunch = [&game] {
        game.launchHeldBalls();
        game.launchOrbitingBalls();
    };
    game.board->addChild(controller);
    game.board->addChild(new EffectBars(&game));
    // After the bricks and the paddle: drawn over them, and the board's first children stay
    // the bricks and their views in file order.
    game.board->addChild(new LevelTitle(game.level));
}

void PlayViews::ballAdded(Game& /*game*/, BallModel& ball) { ball.addChild(new BallView(&ball)); }

void PlayViews::powerupAdded(Game& /*game*/, PowerupModel& powerup) {
    powerup.addChild(new PowerupView(&powerup));
}

void PlayViews::powerupCaught(Game& game, const PowerupModel& powerup) {
    game.board->addChild(new PowerupLabel(powerup.type,
                                          BoardCoordinates::toPixelX(powerup.x + 0.5f),
                                          BoardCoordinates::toPixelY(powerup.y)));
}

void PlayViews::showLives(Game& /*game*/, int32_t lives) { hud.showLives(lives); }

void PlayViews::showScore(Game& /*game*/, int32_t score) { hud.showScore(score); }

void PlayViews::showTotal(Game& /*game*/, int32_t total) { hud.showTotal(total); }

void attachPlayViews(Game& game, zel::DisplayObject* screen) {
    if (screen != nullptr) {
        game.addChild(screen);
        // The screen is the game's first child whenever it is attached: the board (and anything
        // the flow added) stays drawn over it.
        std::rotate(game.children.begin(), game.children.end() - 1, game.children.end());
    }
    game.setViews(std::make_unique<PlayViews>(screen));
}

}  // namespace bricks
