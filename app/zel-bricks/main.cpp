// zel-bricks: the brick-breaker's executable. The framework knows nothing of the game; the
// entry point hands it the game's root object and the audio engine that plays the game's music
// and effects and the window's message hub the screens listen to, then runs the windowed
// program.
#include "app/zel-bricks/MusicOutput.h"
#include "app/zel-bricks/SoundOutput.h"
#include "game/flow/Flow.h"
#include "game/flow/FlowReload.h"
#include "game/meta/GameSettings.h"
#include "game/meta/StartupArguments.h"
#include "game/meta/WindowMessages.h"
#include "platform/WinMain.h"
#include "platform/WinUtils.h"
#include "zel/app/App.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    bricks::routeMusicToAudioEngine();
    bricks::routeSoundEffectsToAudioEngine();
    // The player's settings: language, music and effects now; the stored quality and a full
    // screen kept from an earlier run join the command line (StartupArguments.h).
    const bricks::Settings& settings = bricks::applyGameSettings();
    bricks::setWindowMessages(&zel::platform::WinUtils::instance());
    std::vector<std::string> arguments =
        bricks::startupArguments(settings, std::vector<std::string>(argv + 1, argv + argc));
    std::vector<char*> args{argv[0]};
    for (std::string& argument : arguments) args.push_back(argument.data());
    args.push_back(nullptr);
    zel::App::setRootFactory([] { return new bricks::Flow(); });
    bricks::installFlowLevelReload();  // with --watch, a changed level in play starts again
    return zel::platform::winMain(static_cast<int>(args.size()) - 1, args.data());
}
