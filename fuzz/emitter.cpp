// Emitter definitions: the document parsed, then an emitter with that definition simulated for
// two seconds of game time (no texture, so nothing is drawn), as the game would run it, in frames
// of the longest step the game takes (0.05 s): an emitter at its bound of live particles whose
// particles die as they are born renews the whole bound every frame, which costs some 130 ms a
// frame under the sanitizers, so 120 frames of 1/60 s would pass the run's time limit.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "XmlSupport.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/display/DisplayObject.h"
#include "zel/particles/Emitter.h"
#include "zel/particles/EmitterDefinition.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLog();
    fuzzsupport::quietXml();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zel::particles::EmitterDefinition definition =
        zel::particles::parseEmitterDefinition(reinterpret_cast<const char*>(data), size, "fuzz");
    definition.file.clear();

    auto* root = new zel::DisplayObject();
    auto* emitter = new zel::particles::Emitter(definition);
    root->addChild(emitter);
    emitter->start();
    zel::FrameStepper::setStep(0.05f);
    for (int frame = 0; frame < 40; ++frame) {
        zel::FrameStepper::setGameTime(zel::FrameTime::current().gameTime + 0.05f);
        root->update();
        zel::DisplayObject::deleteRemoved();
    }
    zel::DisplayObject::destroyTree(root);
    return 0;
}
