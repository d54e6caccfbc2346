#pragma once
// The end of a lost game: "GAME OVER" fading in over a second at the sequence's origin (the
// game's centre) and bobbing 20 pixels up and down with the game time, with the game's total
// below it when one is given ("Total: 125"). After 5 seconds the sequence raises
// "LoseSequenceCompleted" on itself, with itself as target, once, and removes itself. Main
// thread only.

#include <cstdint>

#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace zel {
class TextField;
}

namespace bricks {

class LoseSequence : public zel::DisplayObject {
  public:
    static constexpr float Duration = 5.0f;
    static constexpr const char* Font = "assets/fonts/Neuropol-Regular.ttf";
    static constexpr const char* Text = "GAME OVER";
    static constexpr float TotalSize = 24.0f;
    static constexpr float TotalY = 56.0f;  // pixels below the top of "GAME OVER"

    // "GAME OVER" alone.
    LoseSequence();
    // "GAME OVER" and, below it, the game's total.
    explicit LoseSequence(int32_t total);
    void onUpdate() override;

    zel::Timer durationTimer;
    zel::TextField* text;             // the first child, owned through the display tree
    zel::TextField* total = nullptr;  // the total's line (a child), null without a total
};

}  // namespace bricks
