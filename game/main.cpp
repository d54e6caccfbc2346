// zel-bricks: the brick-breaker's executable. The framework knows nothing of the game; the
// entry point hands it the game's root object and the audio engine that plays the game's music
// and effects and the window's message hub the screens listen to, then runs the windowed
// program.
#include "game/Flow.h"
#include "game/SoundOutput.h"
#include "game/flow/MusicOutput.h"
#include "game/meta/WindowMessages.h"
#include "platform/WinMain.h"
#include "platform/WinUtils.h"
#include "zel/app/App.h"

int main(int argc, char** argv) {
    routeMusicToAudioEngine();
    routeSoundEffectsToAudioEngine();
    setWindowMessages(&zel::platform::WinUtils::instance());
    zel::App::setRootFactory([] { return new Flow(); });
    return zel::platform::winMain(argc, argv);
}
