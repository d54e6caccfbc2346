#pragma once
// What lies behind every screen, for the whole run: the repeating picture tile and the glow
// drawn over it. Both are the flow's first children, stage-sized at the stage's origin.
//
// Background: "assets/use_your_illusion.png" with repeating wrap over 1024 x 768, 16 tiles
// across and 16 down.
// Aura: a stage-sized quad of "assets/white_tile.png" drawn with the aura's own material (the
// default vertex shader and "assets/shaders/aura.fsh", priority 1, so its child uses it;
// premultiplied blending, since the shader's colour comes out premultiplied by its alpha), fed
// every frame with "time" (the game time, seconds) and "iResolution" (1024, 768). Main thread
// only.

#include "zel/display/DisplayObject.h"

namespace zel {
class Bitmap;
}

namespace bricks {

class Background : public zel::DisplayObject {
  public:
    static constexpr const char* Picture = "assets/use_your_illusion.png";
    static constexpr float Repeats = 16.0f;

    Background();

    zel::Bitmap* tile;  // the only child, owned through the display tree
};

class Aura : public zel::DisplayObject {
  public:
    static constexpr const char* Carrier = "assets/white_tile.png";
    static constexpr const char* FragmentShader = "assets/shaders/aura.fsh";

    Aura();
    void onUpdate() override;

    zel::Bitmap* quad;  // the only child, owned through the display tree
};

}  // namespace bricks
