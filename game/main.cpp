// zel-bricks: the brick-breaker's executable. The framework knows nothing of the game; the
// entry point hands it the game's root object and the audio engine that plays the game's music
// and effects and the window's message hub the screens listen to, then runs the windowed
// program.
#include "game/flow/Flow.h"
#include "game/SoundOutput.h"
#include "game/flow/FlowReload.h"
#include "game/flow/MusicOutput.h"
#include "game/meta/GameSettings.h"
#include "game/meta/WindowMessages.h"
#include "platform/WinMain.h"
#include "platform/WinUtils.h"
#include "zel/app/App.h"

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    routeMusicToAudioEngine();
    routeSoundEffectsToAudioEngine();
    // The player's settings: language, music and effects now; a full screen kept from an
    // earlier run joins the command line.
    const Settings& settings = applyGameSettings();
    setWindowMessages(&zel::platform::WinUtils::instance());
    std::vector<char*> args(argv, argv + argc);
    static char fullscreen[] = "fullscreen";
    bool asked = false;
    for (char* arg : args) asked = asked || std::strcmp(arg, fullscreen) == 0;
    if (settings.fullscreen && !asked) args.push_back(fullscreen);
    args.push_back(nullptr);
    zel::App::setRootFactory([] { return new Flow(); });
    installFlowLevelReload();  // with --watch, a changed level in play starts again
    return zel::platform::winMain(static_cast<int>(args.size()) - 1, args.data());
}
