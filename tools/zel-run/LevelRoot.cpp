#include "tools/zel-run/LevelRoot.h"

#include "game/Game.h"
#include "game/views/GameScreenDocument.h"
#include "game/views/PlayViews.h"
#include "zel/core/Screen.h"

namespace zelrun {

zel::DisplayObject* createLevelRoot(int level) {
    auto* root = new zel::DisplayObject();
    root->name = "LevelRoot";
    auto* game = new Game();
    game->setPosition(zel::Screen::halfWidth, zel::Screen::halfHeight);
    attachPlayViews(*game, loadGameScreen());
    root->addChild(game);
    game->startLevel(level);
    return root;
}

}  // namespace zelrun
