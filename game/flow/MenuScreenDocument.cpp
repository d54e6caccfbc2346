#include "game/flow/MenuScreenDocument.h"

#include "zel/scene/SceneLoader.h"

zel::DisplayObject* loadMenuScreen() {
    zel::SceneLoader loader;
    return loader.load(MenuScreenLibrary, MenuScreenDocument);
}
