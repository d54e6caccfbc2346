#include "game/powerups/PowerupModel.h"

#include "game/play/GameEvents.h"
#include "game/play/SoundEffects.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Random.h"
#include "zel/events/Event.h"

namespace bricks {

PowerupModel::PowerupModel(Collider* paddle)
    : type(zel::random01() >= 0.9f ? MultiBall : Bonus), paddle(paddle) {
    name = "powerup";
}

void PowerupModel::onUpdate() {
    y = y + FallSpeed * zel::FrameTime::current().step;
    if (paddle == nullptr || !catchBox().intersects(paddle->getBounds())) return;
    SoundEffects::play(SoundEffects::Powerup);
    zel::events::Event deploy(PowerupDeploy);
    deploy.target = this;
    dispatchEvent(deploy);
    // Without a parent there is nothing to leave; the next frame may catch it again.
    if (parent != nullptr) parent->removeChild(this);
}

PowerupModel::Type lastingPowerup(float r, float badShare) {
    if (r < badShare) return r < badShare * 0.5f ? PowerupModel::Narrower : PowerupModel::Faster;
    // The rest of the range, by the weights of the good ones.
    const float good = (r - badShare) / (1.0f - badShare) * 10.0f;
    if (good < 3.0f) return PowerupModel::Wider;
    if (good < 6.0f) return PowerupModel::Slower;
    if (good < 9.0f) return PowerupModel::Sticky;
    return PowerupModel::ExtraLife;
}

}  // namespace bricks
