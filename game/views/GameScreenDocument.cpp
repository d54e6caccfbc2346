/*
 * Loads the game screen's display tree through the scene loader if its header exists at compile
 * time; otherwise it logs the document's name and returns null, which callers must handle.
 */
#include "game/views/GameScreenDocument.h"

#if __has_include("zel/scene/SceneLoader.h")
#include "zel/scene/SceneLoader.h"
#define ZEL_GAME_HAS_SCENE_LOADER 1
#else
#include "zel/core/Log.h"
#endif

zel::DisplayObject* loadGameScreen() {
#if ZEL_GAME_HAS_SCENE_LOADER
    zel::SceneLoader loader;
    return loader.load(GameScreenLibrary, GameScreenDocument);
#else
    // A framework built without its scene layer reads no documents.
    zel::Log::print("No scene loader: the game screen %s/%s.xml is not read", GameScreenLibrary,
                    GameScreenDocument);
    return nullptr;
#endif
}
