/*
 * Installs a music callback that silences the engine before each change, so an empty path stops
 * playback and starts nothing new.
 */
#include "app/zel-bricks/MusicOutput.h"

#include <string>

#include "game/flow/Music.h"
#include "platform/AudioEngine.h"

namespace bricks {

void routeMusicToAudioEngine() {
    Music::setPlayer([](const std::string& path) {
        zel::platform::AudioEngine& audio = zel::platform::AudioEngine::instance();
        audio.stopAll();
        if (!path.empty()) audio.play(path, true);
    });
}

}  // namespace bricks
