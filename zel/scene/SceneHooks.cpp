/*
 * Turns an object's name into child behaviours; the two tests are independent, so
 * "particle_button" passes both.
 */
#include "zel/scene/SceneHooks.h"

#include <string>

#include "zel/behaviours/ButtonBehaviour.h"
#include "zel/core/ContentPath.h"
#include "zel/display/DisplayObject.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"

namespace zel {

namespace {

constexpr const char* ParticlePrefix = "particle_";
// Must equal the length of ParticlePrefix, as it both bounds the comparison and cuts the name:
// "particle_smoke" leaves "smoke".
constexpr size_t ParticlePrefixLength = 9;

}  // namespace

void applyNameHooks(DisplayObject& object) {
    const std::string& name = object.name;
    if (name.find("button") != std::string::npos) object.addChild(new ButtonBehaviour(true));
    if (name.size() >= ParticlePrefixLength &&
        name.compare(0, ParticlePrefixLength, ParticlePrefix) == 0) {
        // The effect's name comes from a content file: it must name a file inside the data root.
        const std::string path = containedPath(
            "assets/particles/", name.substr(ParticlePrefixLength), "object '" + name + "'");
        // A refused path adds no emitter, but a button behaviour added above stays.
        if (path.empty()) return;
        auto* emitter = new particles::Emitter(particles::loadEmitterDefinition(path));
        // Started before it is attached; the object receives an emitter already running.
        emitter->start();
        object.addChild(emitter);
    }
}

}  // namespace zel
