// zel-bricks: the brick-breaker's executable. The framework knows nothing of the game; the
// entry point hands it the game's root object and the audio engine that plays the game's music
// and effects, then runs the windowed program.
#include "game/Flow.h"
#include "game/SoundOutput.h"
#include "game/flow/FlowReload.h"
#include "game/flow/MusicOutput.h"
#include "platform/WinMain.h"
#include "zel/app/App.h"

int main(int argc, char** argv) {
    routeMusicToAudioEngine();
    routeSoundEffectsToAudioEngine();
    zel::App::setRootFactory([] { return new Flow(); });
    installFlowLevelReload();  // with --watch, a changed level in play starts again
    return zel::platform::winMain(argc, argv);
}
