/*
 * Builds the game screen through a loader that lasts only for the call.
 */
#include "game/play/GameScreenDocument.h"

#include "zel/scene/SceneLoader.h"

namespace bricks {

zel::DisplayObject* loadGameScreen() {
    zel::SceneLoader loader;
    return loader.load(GameScreenLibrary, GameScreenDocument);
}

}  // namespace bricks
