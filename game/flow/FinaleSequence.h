#pragma once
// The end of the campaign, after its last level is won: a bigger celebration than a level's
// (bursts twice as often, three at a time, for 10 seconds) with "CAMPAIGN COMPLETE" and the
// player's final score across the middle, through the localisation table ("TID_FINALE",
// "TID_FINAL_SCORE"). When the time is up it raises "WinSequenceCompleted" on itself, with
// itself as target, once, and removes itself, as a level's win sequence does. Main thread only.
//
//   game->addChild(new FinaleSequence(finalScore));

#include <cstdint>

#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace zel {
class TextField;
}

namespace bricks {

class FinaleSequence : public zel::DisplayObject {
  public:
    static constexpr float Duration = 10.0f;
    static constexpr int32_t BurstsAtOnce = 3;
    static constexpr const char* Burst = "assets/particles/celebration";
    static constexpr const char* Font = "assets/fonts/Neuropol-Regular.ttf";

    explicit FinaleSequence(int32_t finalScore);
    void onUpdate() override;

    zel::Timer durationTimer;
    zel::Timer burstTimer;
    zel::TextField* title = nullptr;  // "CAMPAIGN COMPLETE"
    zel::TextField* score = nullptr;  // "Final score: N"
};

}  // namespace bricks
