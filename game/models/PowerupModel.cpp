#include "game/models/PowerupModel.h"

#include "game/GameEvents.h"
#include "game/models/SoundEffects.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Random.h"
#include "zel/events/Event.h"

PowerupModel::PowerupModel(Collider* paddle)
    : type(zel::random01() >= 0.9f ? MultiBall : Bonus), paddle(paddle) {
    name = "powerup";
}

void PowerupModel::onUpdate() {
    y = y + FallSpeed * zel::FrameTime::step;
    if (paddle == nullptr || !catchBox().intersects(paddle->getBounds())) return;
    SoundEffects::play(SoundEffects::Powerup);
    events::Event deploy(events::PowerupDeploy);
    deploy.target = this;
    dispatchEvent(deploy);
    // Without a parent there is nothing to leave; the next frame may catch it again.
    if (parent != nullptr) parent->removeChild(this);
}
