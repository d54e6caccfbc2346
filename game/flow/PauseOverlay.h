#pragma once
// What a paused game shows over everything: the stage dimmed and "PAUSED" in its middle, with a
// line saying how to go on, both texts from the localisation table (rows TID_PAUSED and
// TID_PAUSED_HINT) in the current language. It lies at the stage's origin and covers the
// 1024 x 768 design stage. Nothing in it moves: the game's time stands still under it.
// Main thread only.

#include "zel/display/DisplayObject.h"

namespace zel {
class Bitmap;
class TextField;
}  // namespace zel

namespace bricks {

class PauseOverlay : public zel::DisplayObject {
  public:
    static constexpr const char* Carrier = "assets/white_tile.png";
    static constexpr const char* Font = "assets/fonts/Neuropol-Regular.ttf";
    static constexpr const char* TitleKey = "TID_PAUSED";
    static constexpr const char* HintKey = "TID_PAUSED_HINT";
    static constexpr float Dimming = 0.55f;  // the black veil's opacity

    PauseOverlay();

    zel::Bitmap* veil;  // children, owned through the display tree
    zel::TextField* title;
    zel::TextField* hint;
};

}  // namespace bricks
