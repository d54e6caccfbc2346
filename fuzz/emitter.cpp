// Emitter definitions: the document parsed, then an emitter with that definition simulated for
// two seconds of frames (no texture, so nothing is drawn), as the game would run it.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "zel/core/FrameTime.h"
#include "zel/display/DisplayObject.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"

namespace {
void ignoreXmlError(void*, const char*, ...) {}
}  // namespace

#include <libxml/parser.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    xmlSetGenericErrorFunc(nullptr, ignoreXmlError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    particles::EmitterDefinition definition =
        particles::parseEmitterDefinition(reinterpret_cast<const char*>(data), size, "fuzz");
    definition.file.clear();

    auto* root = new zel::DisplayObject();
    auto* emitter = new particles::Emitter(definition);
    root->addChild(emitter);
    emitter->start();
    zel::FrameTime::step = 1.0f / 60.0f;
    for (int frame = 0; frame < 120; ++frame) {
        zel::FrameTime::gameTime += zel::FrameTime::step;
        root->update();
        zel::DisplayObject::deleteRemoved();
    }
    zel::DisplayObject::destroyTree(root);
    return 0;
}
