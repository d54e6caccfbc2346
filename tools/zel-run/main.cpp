// zel-run: the headless runner. Starts the real application (App and the game's Flow) on a
// surfaceless EGL context of the requested size, advances it by a fixed frame step, feeds a
// script of window messages and writes PNG screenshots of chosen frames. With --scene it shows
// one scene document in place of the game (ScenePreview.h).
// With --check it checks the content files instead of running anything (ContentCheck.h).
// Exit status: 0 after Escape, a close or the last frame; 1 for fatal errors (a level or a scene
// document that does not load among them); 2, before the first frame, for a bad command line
// (options that cannot go together among them), a script that cannot be read or is malformed,
// or a log file that cannot be opened; 2 too after the run when the log file could not be
// written in full (the log is then not the run's).

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/zel-bricks/MusicOutput.h"
#include "app/zel-bricks/SoundOutput.h"
#include "game/board/LevelFile.h"
#include "game/flow/Flow.h"
#include "game/flow/FlowReload.h"
#include "game/meta/GameSettings.h"
#include "game/meta/WindowMessages.h"
#include "platform/FrameLoop.h"
#include "platform/HeadlessContext.h"
#include "platform/WinMain.h"
#include "platform/WinUtils.h"
#include "platform/WindowProc.h"
#include "tools/zel-run/ContentCheck.h"
#include "tools/zel-run/HeadlessBackend.h"
#include "tools/zel-run/LevelRoot.h"
#include "tools/zel-run/RunOptions.h"
#include "tools/zel-run/RunScript.h"
#include "tools/zel-run/ScenePreview.h"
#include "zel/app/App.h"
#include "zel/app/LiveReload.h"
#include "zel/core/File.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"

namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string currentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

// Paths on the command line are relative to where the runner was started, not to the data root.
std::string absolute(const std::string& path, const std::string& base) {
    if (path.empty() || path[0] == '/') return path;
    return base + "/" + path;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Where --scene finds its document: the library folder and the file name in it, as the loader
// takes them, and every place looked at, for the message when it is not there.
struct SceneSource {
    std::string library;
    std::string file;
    std::string lookedAt;
};

std::string withXml(const std::string& name) {
    return name.find(".xml") != std::string::npos ? name : name + ".xml";
}

// A name with a slash is a path (absolute, or from the working directory the runner started
// in) when that file exists; its symbols and pictures are in its own folder unless --library
// names one. Otherwise the name is a file of the library folder, as the game names its screens.
SceneSource findScene(const std::string& name, const std::string& libraryOption,
                      const std::string& startDir) {
    SceneSource source;
    if (name.find('/') != std::string::npos) {
        const std::string path = absolute(withXml(name), startDir);
        source.lookedAt = path;
        if (isRegularFile(path)) {
            const size_t slash = path.rfind('/');
            const std::string folder = path.substr(0, slash + 1);
            source.library = libraryOption.empty() ? folder : absolute(libraryOption, startDir);
            source.file = path.substr(slash + 1);
            if (!libraryOption.empty()) {
                // The document's path from the library folder, so its symbols are the library's.
                source.file = absolute(path, startDir);
                const std::string lib =
                    source.library.back() == '/' ? source.library : source.library + "/";
                if (source.file.rfind(lib, 0) == 0) source.file = source.file.substr(lib.size());
            }
            return source;
        }
    }
    source.library = libraryOption.empty() ? std::string("assets/flash/LIBRARY")
                                           : absolute(libraryOption, startDir);
    source.file = name;
    const std::string inLibrary = source.library + "/" + withXml(name);
    source.lookedAt = source.lookedAt.empty() ? inLibrary : source.lookedAt + " and " + inLibrary;
    return source;
}

}  // namespace

int main(int argc, char** argv) {
    zelrun::RunOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "zel-run: %s\n%s", error.c_str(), zelrun::RunOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(zelrun::RunOptions::usage(), stdout);
        return 0;
    }

    zelrun::RunScript script;
    if (options.hasScript && !script.load(options.scriptPath, error)) {
        std::fprintf(stderr, "zel-run: %s: %s\n", options.scriptPath.c_str(), error.c_str());
        return 2;
    }

    const std::string startDir = currentDirectory();
    for (auto& shot : options.shots) shot.path = absolute(shot.path, startDir);
    for (auto& shot : options.screenShots) shot.path = absolute(shot.path, startDir);
    for (auto& shot : options.reloadShots) shot.path = absolute(shot.path, startDir);
    const SceneSource scene = findScene(options.scenePath, options.libraryDir, startDir);
    if (!options.logPath.empty() && !zel::Log::setLogFile(absolute(options.logPath, startDir))) {
        std::fprintf(stderr, "zel-run: cannot open the log file %s: %s\n", options.logPath.c_str(),
                     std::strerror(errno));
        return 2;
    }

    if (!options.dataDir.empty()) {
        if (!isDirectory(options.dataDir + "/assets") || ::chdir(options.dataDir.c_str()) != 0) {
            std::fprintf(stderr, "zel-run: %s is not a data root (no assets/ in it)\n%s",
                         options.dataDir.c_str(), zelrun::RunOptions::usage());
            return 2;
        }
    } else {
        // The game's own rule (ZEL_BRICKS_DATA, then the installed and the build tree's data).
        const zel::platform::DataRootSearch data = zel::platform::findDataRoot("");
        if (data.root.empty() || ::chdir(data.root.c_str()) != 0) {
            std::fprintf(stderr, "zel-run: %s\n",
                         zel::platform::describeMissingDataRoot(data).c_str());
            return 1;
        }
    }

    if (options.check) return zelrun::runContentCheck(options.checkFile, startDir);

    if (options.scenePath.empty() && options.level >= 0) {
        // The game would take a level file it cannot read for an empty level, won at once.
        const std::string path = bricks::levelPath(options.level);
        zel::File file(path, false);
        if (!file.open("rb", false)) {
            std::fprintf(stderr,
                         "zel-run: level %d does not load: cannot open %s in the data root %s\n",
                         options.level, path.c_str(), currentDirectory().c_str());
            return 1;
        }
        file.close();
    }

    zel::platform::HeadlessContext context;
    if (!context.create(options.width, options.height)) {
        std::fprintf(stderr, "zel-run: no headless GL context: %s\n", context.error().c_str());
        return 1;
    }
    zel::Screen::setRealSize(options.width, options.height);

    zelrun::HeadlessBackend backend(options, script, context);
    bricks::routeMusicToAudioEngine();
    bricks::routeSoundEffectsToAudioEngine();
    // In the data root: the language and the sound as the player's settings and environment say.
    bricks::applyGameSettings();
    bricks::setWindowMessages(&zel::platform::WinUtils::instance());
    zel::App::setFrameClock([&backend] { return backend.clockReading(); });
    bool loaded = false;  // whether the scene preview's last build gave a tree
    if (options.scenePath.empty() && options.level >= 0) {
        zel::App::setRootFactory(
            [level = options.level] { return zelrun::createLevelRoot(level); });
    } else if (options.scenePath.empty()) {
        zel::App::setRootFactory([] { return new bricks::Flow(); });
    } else {
        // The application is made here, before the first frame, so a document that does not
        // load stops the run before anything is drawn.
        zel::App::setRootFactory([&] {
            zel::DisplayObject* preview = zelrun::loadScenePreview(scene.library, scene.file);
            loaded = preview != nullptr;
            return preview;
        });
        zel::App::instance();
        // Kept while watching: a changed document builds the preview again.
        if (!options.watch) zel::App::setRootFactory(nullptr);
        if (!loaded) {
            std::fprintf(stderr, "zel-run: the scene document %s did not load (looked for %s)\n",
                         options.scenePath.c_str(), scene.lookedAt.c_str());
            zel::App::setFrameClock(nullptr);
            return 1;
        }
    }
    zel::platform::setCloseHandler([&backend] { backend.close(); });
    if (options.watch) {
        bricks::installFlowLevelReload();  // the game's flow restarts the level it plays
        // A watcher that does not start says why; the run goes on without it.
        (void)zel::LiveReload::instance().start(".");
    }

    if (options.warmUp) zelrun::warmUpLevels();
    const zel::platform::FrameLoopEnd end = zel::platform::runFrameLoop(backend);

    zel::platform::setCloseHandler(nullptr);
    zel::App::setFrameClock(nullptr);
    // A shader that did not build ends the run as it ends the game: shown, status 1.
    if (end.reason == zel::platform::FrameLoopEnd::RenderFailed) {
        zel::platform::showRenderFailure();
        std::fflush(nullptr);
        return 1;
    }
    std::fflush(nullptr);
    if (zel::Log::logFileFailed()) {
        std::fprintf(stderr, "zel-run: the log file %s could not be written in full\n",
                     options.logPath.c_str());
        return 2;
    }
    // A shot of a screen the run never showed fails the run as a shot that could not be written.
    return backend.failedShots() + backend.missedScreenShots() > 0 ? 1 : 0;
}
