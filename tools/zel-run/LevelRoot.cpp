/*
 * Builds a display tree around one running game and uses the same tree to visit the numbered
 * levels ahead of time. createLevelRoot places a game with its views under a new root and starts
 * the level. warmUpLevels puts such a root on the stage for one update, takes it off again, and
 * then walks the assets folder to load pictures, particle definitions and screens. The walk uses
 * relative paths, so the data root must already be the working directory.
 */
#include "tools/zel-run/LevelRoot.h"

#include <GLES2/gl2.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/board/LevelFile.h"
#include "game/play/Game.h"
#include "game/play/GameScreenDocument.h"
#include "game/play/PlayViews.h"
#include "zel/app/App.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/particles/EmitterDefinition.h"
#include "zel/resources/Image.h"
#include "zel/resources/ResourceManager.h"
#include "zel/scene/SceneLoader.h"

namespace zelrun {

zel::DisplayObject* createLevelRoot(int level) {
    auto* root = new zel::DisplayObject();
    root->name = "LevelRoot";
    auto* game = new bricks::Game();
    game->setPosition(zel::Screen::current().halfWidth, zel::Screen::current().halfHeight);
    bricks::attachPlayViews(*game, bricks::loadGameScreen());
    root->addChild(game);
    game->startLevel(level);
    return root;
}

void warmUpLevels() {
    zel::App& app = zel::App::instance();
    int level = 0;
    // The first number without a file ends the loop: with files for 0, 1 and 3, only 0 and 1 are
    // started and level ends as 2, one past the last level visited.
    for (; ::access(bricks::levelPath(level).c_str(), F_OK) == 0; ++level) {
        zel::DisplayObject* root = createLevelRoot(level);
        app.stage.addChild(root);
        app.update();
        app.stage.removeChild(root);
        zel::DisplayObject::deleteRemoved();
    }
    // What the game takes on first use as it goes on (a powerup's picture, an effect, a screen
    // shown only after a lost game) is taken now too.
    namespace fs = std::filesystem;
    std::error_code error;
    int pictures = 0, effects = 0, screens = 0;
    // The error_code overloads keep a missing assets folder from throwing: error is set, the loop
    // body never runs and the three counts stay 0.
    for (auto it = fs::recursive_directory_iterator("assets", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // A failed query returns false and sets error, but the increment that follows sets error
        // afresh, so one unreadable entry is skipped without ending the walk.
        if (!it->is_regular_file(error)) continue;
        const std::string path = it->path().string();
        const std::string extension = it->path().extension().string();
        if (extension == ".png") {
            zel::getImage(path, GL_CLAMP_TO_EDGE);
            ++pictures;
        } else if (extension.empty() && it->path().parent_path() == "assets/particles") {
            // Read for the cache; a definition that does not load was logged.
            (void)zel::particles::loadEmitterDefinition(path);
            ++effects;
        } else if (extension == ".xml" &&
                   it->path().parent_path() == "assets/flash/LIBRARY/screens") {
            zel::SceneLoader loader;
            if (zel::DisplayObject* screen = loader.load(
                    "assets/flash/LIBRARY", "screens/" + it->path().filename().string())) {
                zel::DisplayObject::destroyTree(screen);
            }
            // Counts documents tried, so one that gave no screen is included.
            ++screens;
        }
    }
    while (zel::ResourceManager::instance().pendingCount() > 0)
        zel::ResourceManager::instance().update();
    zel::Log::print(
        "zel-run: warmed up with levels 0 to %d, %d pictures, %d particle effects, %d screens",
        level - 1, pictures, effects, screens);
}

}  // namespace zelrun
