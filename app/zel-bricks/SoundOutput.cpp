#include "app/zel-bricks/SoundOutput.h"

#include <string>

#include "game/play/SoundEffects.h"
#include "platform/AudioEngine.h"

void routeSoundEffectsToAudioEngine() {
    SoundEffects::setPlayer([](const std::string& path) {
        zel::platform::AudioEngine::instance().play(path, false);
    });
}
