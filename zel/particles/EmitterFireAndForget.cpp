#include "zel/particles/EmitterFireAndForget.h"

#include "zel/core/Assert.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"

namespace zel::particles {

EmitterFireAndForget::EmitterFireAndForget(const std::string& definitionPath) {
    const EmitterDefinition definition = loadEmitterDefinition(definitionPath);
    emitter = new Emitter(definition);
    addChild(emitter);
    emitter->start();
    lifeTimer.start(definition.systemLifeTime, false);
}

// The emitter is a child: the display tree's deletion pass deletes it with this object.
EmitterFireAndForget::~EmitterFireAndForget() = default;

void EmitterFireAndForget::onUpdate() {
    // drawnCount is the last draw's: the burst outlives its last drawn particle by one frame.
    if (!lifeTimer.isElapsed() || emitter->drawnCount != 0) return;
    if (parent) parent->removeChild(this);
}

EmitterFireAndForget* spawnBurst(zel::DisplayObject* parent, float x, float y,
                                 const std::string& definitionPath) {
    // Without a parent nothing would ever own or delete the burst.
    if (!ZEL_VERIFY(parent != nullptr, "spawnBurst needs a parent to add the burst to")) {
        return nullptr;
    }
    auto* burst = new EmitterFireAndForget(definitionPath);
    burst->setPosition(x, y);
    parent->addChild(burst);
    return burst;
}

}  // namespace zel::particles
