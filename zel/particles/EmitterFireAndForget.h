#pragma once
// One-shot particle effects: a burst that plays once where it is put and removes itself when it
// is over, for brick smoke, powerup explosions and the celebration.
//
//   particles::spawnBurst(board, brick.x, brick.y, "assets/particles/brick_smoke");
//
// The burst lives at least its definition's systemLifeTime seconds of game time and then until
// the first update after its emitter drew no particle; it then removes itself from its parent
// (deleted with its emitter at the end of the frame). A burst whose texture never becomes ready
// ends when its time is up. Main thread only.

#include <string>

#include "zel/core/Timer.h"
#include "zel/display/DisplayObject.h"

namespace zel::particles {

class Emitter;

class EmitterFireAndForget : public zel::DisplayObject {
  public:
    // Loads the definition (through the definition cache), adds an emitter for it as the only
    // child at (0, 0) and starts it. A missing file gives an emitter that emits nothing, so the
    // burst just ends after its time.
    explicit EmitterFireAndForget(const std::string& definitionPath);
    ~EmitterFireAndForget() override;

    void onUpdate() override;

    zel::Timer lifeTimer;
    Emitter* emitter;  // the only child, owned through the display tree
};

// A burst of the definition at (x, y) in the parent's pixels, added as the parent's last child.
// Returns it (owned by the parent's tree); a null parent is a caller error and gives null.
EmitterFireAndForget* spawnBurst(zel::DisplayObject* parent, float x, float y,
                                 const std::string& definitionPath);

}  // namespace zel::particles
