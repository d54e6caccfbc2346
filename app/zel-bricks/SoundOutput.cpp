/*
 * Installs an effects callback that starts each sound unlooped and, unlike the music route, stops
 * nothing first.
 */
#include "app/zel-bricks/SoundOutput.h"

#include <string>

#include "game/play/SoundEffects.h"
#include "platform/AudioEngine.h"

namespace bricks {

void routeSoundEffectsToAudioEngine() {
    SoundEffects::setPlayer(
        [](const std::string& path) { zel::platform::AudioEngine::instance().play(path, false); });
}

}  // namespace bricks
