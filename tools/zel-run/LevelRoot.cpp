#include "tools/zel-run/LevelRoot.h"

#include <unistd.h>

#include "game/Game.h"
#include "game/views/GameScreenDocument.h"
#include "game/views/PlayViews.h"
#include "game/models/LevelFile.h"
#include "zel/app/App.h"
#include "zel/core/Log.h"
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

void warmUpLevels() {
    zel::App& app = zel::App::instance();
    int level = 0;
    for (; ::access(levelPath(level).c_str(), F_OK) == 0; ++level) {
        zel::DisplayObject* root = createLevelRoot(level);
        app.stage.addChild(root);
        app.update();
        app.stage.removeChild(root);
        zel::DisplayObject::deleteRemoved();
    }
    zel::Log::print("zel-run: warmed up with levels 0 to %d", level - 1);
}

}  // namespace zelrun
