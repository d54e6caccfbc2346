#pragma once
// The runner's scene preview (--scene): one scene document as the stage's only content, with no
// game logic, so a screen can be looked at and screenshotted while it is written. The document's
// origin goes to the centre of the 1024 x 768 design stage, where the game puts its screens
// (they are laid out around their origin).

#include <string>

namespace zel {
class DisplayObject;
}

namespace zelrun {

// The holder of the document file (relative to library) at the design centre, or null when the
// document does not load (the loader has written why).
zel::DisplayObject* loadScenePreview(const std::string& library, const std::string& file);

}  // namespace zelrun
