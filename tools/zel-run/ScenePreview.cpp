/*
 * Wraps a loaded scene in a holder at half the design size, so at 1024 x 768 the scene's own
 * position counts from (512, 384). The load comes first, so a failure leaves no holder behind.
 */
#include "tools/zel-run/ScenePreview.h"

#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/scene/SceneLoader.h"

namespace zelrun {

zel::DisplayObject* loadScenePreview(const std::string& library, const std::string& file) {
    zel::SceneLoader loader;
    zel::DisplayObject* scene = loader.load(library, file);
    if (!scene) return nullptr;
    auto* holder = new zel::DisplayObject();
    holder->name = "scene_preview";
    holder->setPosition(static_cast<float>(zel::Screen::current().designWidth) * 0.5f,
                        static_cast<float>(zel::Screen::current().designHeight) * 0.5f);
    holder->addChild(scene);
    return holder;
}

}  // namespace zelrun
