/*
 * Builds the menu screen through a loader that lives only as long as the call.
 */
#include "game/flow/MenuScreenDocument.h"

#include "zel/scene/SceneLoader.h"

namespace bricks {

zel::DisplayObject* loadMenuScreen() {
    zel::SceneLoader loader;
    return loader.load(MenuScreenLibrary, MenuScreenDocument);
}

}  // namespace bricks
