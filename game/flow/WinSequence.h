#pragma once
// The celebration of a cleared level: for 7 seconds a burst of "assets/particles/celebration"
// every 0.2 to 0.6 seconds somewhere on the stage, the first in the first update. The bursts go
// to the sequence's parent (the game, whose origin is the stage centre) and outlive the
// sequence. When the time is up the sequence raises "WinSequenceCompleted" on itself, with
// itself as target, once, and removes itself. Draws nothing itself. Main thread only.

#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace bricks {

class WinSequence : public zel::DisplayObject {
  public:
    static constexpr float Duration = 7.0f;
    static constexpr const char* Burst = "assets/particles/celebration";

    WinSequence();
    void onUpdate() override;

    zel::Timer durationTimer;
    zel::Timer burstTimer;
};

}  // namespace bricks
