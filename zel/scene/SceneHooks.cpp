#include "zel/scene/SceneHooks.h"

#include <string>

#include "zel/behaviours/ButtonBehaviour.h"
#include "zel/display/DisplayObject.h"
#if __has_include("zel/particles/Emitter.h")  // TEMP until particles lands
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"
#define TEMP_PARTICLES 1
#endif

namespace zel {

namespace {

constexpr const char* ParticlePrefix = "particle_";
constexpr size_t ParticlePrefixLength = 9;

}  // namespace

void applyNameHooks(DisplayObject& object) {
    const std::string& name = object.name;
    if (name.find("button") != std::string::npos) object.addChild(new ButtonBehaviour(true));
    if (name.size() >= ParticlePrefixLength && name.compare(0, ParticlePrefixLength, ParticlePrefix) == 0) {
#if TEMP_PARTICLES
        const std::string path = "assets/particles/" + name.substr(ParticlePrefixLength);
        auto* emitter = new particles::Emitter(particles::loadEmitterDefinition(path));
        emitter->start();
        object.addChild(emitter);
#endif
    }
}

}  // namespace zel
