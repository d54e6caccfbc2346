/*
 * Runs the content check, over everything the game uses or over one file, and turns the result
 * into an exit status. runContentCheck silences the log, sets up the GL context and the content
 * loader, then hands a shared CheckContext to checkEverything or checkOne. Both work in two steps:
 * checking documents and listing the game's own files fills the context's tables of definitions,
 * pictures and fonts, then checkNamed walks those tables. Text keys, scenes and firedOnce
 * therefore have to be dealt with before checkNamed runs.
 */
#include "tools/zel-run/ContentCheck.h"

#include <dirent.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/ball/BallView.h"
#include "game/board/BrickModel.h"
#include "game/board/BrickView.h"
#include "game/board/LevelFile.h"
#include "game/flow/Backdrop.h"
#include "game/flow/Flow.h"
#include "game/flow/LoseSequence.h"
#include "game/flow/MenuScreenDocument.h"
#include "game/flow/Music.h"
#include "game/flow/WinSequence.h"
#include "game/paddle/PaddleView.h"
#include "game/play/SoundEffects.h"
#include "game/powerups/PowerupModel.h"
#include "game/powerups/PowerupView.h"
#include "platform/HeadlessContext.h"
#include "tools/zel-run/CheckParts.h"
#include "zel/content/DefaultContentLoader.h"
#include "zel/content/Localization.h"
#include "zel/core/ContentPath.h"
#include "zel/core/Log.h"

namespace zelrun {

namespace {

constexpr const char* Library = bricks::MenuScreenLibrary;

// The size test comes first because the unsigned subtraction would wrap for a text shorter than
// the ending. Case counts: ".PNG" does not match ".png".
bool endsWith(const std::string& text, const char* end) {
    const std::string e = end;
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

// readdir promises no order, so the names are sorted to keep the report the same from run to run.
// A folder that cannot be opened gives an empty list and no message.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The pictures, fonts and effects the documents and definitions named, each checked once.
void checkNamed(CheckContext& context) {
    // Definitions name pictures: they go first.
    for (const auto& [path, use] : context.definitions) checkParticleDefinition(context, path, use);
    for (const auto& [path, use] : context.pictures) checkPicture(context, path, use);
    for (const auto& [path, use] : context.fonts) checkFont(context, path, use);
}

// The lockit goes first for the keys the scenes' texts use. Entries added with an empty Use stand
// for the game itself, which describe prints as "the game"; emplace keeps an entry already there,
// so a file that a screen named first stays tied to that screen.
void checkEverything(CheckContext& context) {
    checkLockit(context);
    // These two are asked for by name, so a missing one still reaches the checker, where a folder
    // listing would pass over it.
    checkSceneDocument(context, Library, "screens/menu.xml", Use{}, true);
    checkSceneDocument(context, Library, "screens/game.xml", Use{}, true);
    // The other screens the game builds (the high scores, the name entry) sit beside them.
    for (const std::string& name : filesIn(std::string(Library) + "/screens")) {
        if (endsWith(name, ".xml"))
            checkSceneDocument(context, Library, "screens/" + name, Use{}, true);
    }

    // The campaign's levels, then any other level file beside them.
    std::set<std::string> levels;
    // Campaign paths go in whether or not the files exist, so a missing level is still checked.
    // The set drops a path the folder listing repeats, and orders paths as text: level_10.txt
    // comes before level_2.txt.
    for (int32_t level = 0; level < bricks::Flow::CampaignLevels; ++level)
        levels.insert(bricks::levelPath(level));
    for (const std::string& name : filesIn("assets")) {
        if (name.rfind("level_", 0) == 0 && endsWith(name, ".txt")) levels.insert("assets/" + name);
    }
    for (const std::string& path : levels) checkLevel(context, path);

    // The game's own effects (the bursts among them), then every definition file of the folder.
    context.firedOnce = {zel::normalPath(bricks::BrickView::SmokeDefinition),
                         zel::normalPath(bricks::PowerupView::ExplosionDefinition),
                         zel::normalPath(bricks::WinSequence::Burst)};
    // The ball's trail is checked along with the three effects above but is not in firedOnce.
    for (const char* path :
         {bricks::BallView::TrailDefinition, bricks::BrickView::SmokeDefinition,
          bricks::PowerupView::ExplosionDefinition, bricks::WinSequence::Burst}) {
        context.definitions.emplace(zel::normalPath(path), Use{});
    }
    for (const std::string& name : filesIn("assets/particles")) {
        // Definition files have no extension, so a name with a dot in it is left out.
        if (name.find('.') == std::string::npos)
            context.definitions.emplace("assets/particles/" + name, Use{});
    }

    // The game's own pictures: every brick colour and powerup kind it can show.
    for (const char* path : {bricks::Background::Picture, bricks::Aura::Carrier,
                             bricks::BallView::Picture, bricks::PaddleView::Picture}) {
        context.pictures.emplace(zel::normalPath(path), Use{});
    }
    // The first colour without a picture ends the loop; 64 is only an upper bound, so more colours
    // than that would need it raised.
    for (int32_t colour = 0; colour < 64; ++colour) {
        const std::string path = bricks::brickPicture(colour);
        if (path.empty()) break;
        context.pictures.emplace(zel::normalPath(path), Use{});
    }
    // Steel and tough bricks, these at every stage of their damage.
    for (const auto& [kind, hits] : {std::pair{bricks::BrickModel::Kind::Steel, 1},
                                     std::pair{bricks::BrickModel::Kind::Tough, 2},
                                     std::pair{bricks::BrickModel::Kind::Tough, 3}}) {
        bricks::BrickModel brick(0, 0, hits, 0, kind);
        // The picture depends on the hits left, so a tough brick starting at 3 is asked for its
        // picture at 3, 2 and 1, and a steel one at 1 only. A path met twice adds nothing.
        for (; brick.hits() > 0; brick.setHits(brick.hits() - 1))
            context.pictures.emplace(zel::normalPath(bricks::brickPicture(brick)), Use{});
    }
    for (const bricks::PowerupModel::Type type : bricks::PowerupModel::Types) {
        context.pictures.emplace(zel::normalPath(bricks::powerupPicture(type)), Use{});
    }
    context.fonts.emplace(zel::normalPath(bricks::LoseSequence::Font), Use{});
    // Has to stay below every emplace above: a definition, picture or font listed after this call
    // would go unchecked.
    checkNamed(context);

    for (const std::string& name : filesIn("assets/shaders")) {
        if (endsWith(name, ".vsh") || endsWith(name, ".fsh"))
            checkShader(context, "assets/shaders/" + name);
    }
    for (const char* path :
         {bricks::SoundEffects::Blip, bricks::SoundEffects::Powerup, bricks::BrickModel::ToughSound,
          bricks::BrickModel::SteelSound, bricks::Music::MenuTrack, bricks::Music::GameTrack}) {
        checkSound(context, path, Use{});
    }
}

// getcwd fails when the path does not fit the buffer, among other reasons; "." then stands in for
// it.
std::string currentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

// The file as a path from the data root: as given from where the runner started when it is
// there (inside the data root), otherwise as given from the data root.
std::string fromDataRoot(const std::string& file, const std::string& startDir) {
    // The closing slash keeps a sibling folder out: with the root /data, the file /data2/a.png
    // must not pass as inside it. Started in /data/assets, level_1.txt becomes
    // /data/assets/level_1.txt and is returned as assets/level_1.txt.
    const std::string root = currentDirectory() + "/";
    const std::string given = file[0] == '/' ? file : startDir + "/" + file;
    const std::string normal = zel::normalPath(given);
    if (fileExists(normal) && normal.rfind(root, 0) == 0) return normal.substr(root.size());
    // An absolute path that is outside the root, or does not exist, stays absolute; checkOne
    // reports the missing one.
    if (file[0] == '/') return normal;
    return zel::normalPath(file);
}

// The name alone picks the check, and the order of the tests matters: lockit.xml has to be caught
// before the general .xml case, which would treat it as a scene. Whatever matches no ending is
// taken for a particle definition.
void checkOne(CheckContext& context, const std::string& path) {
    const std::string name =
        path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    if (!fileExists(path)) {
        context.report.error(path, 0, "no such file");
    } else if (name == "lockit.xml") {
        checkLockit(context);
    } else if (endsWith(path, ".txt")) {
        checkLevel(context, path);
    } else if (endsWith(path, ".xml")) {
        checkLockit(context);  // for the keys its texts use
        const std::string library = std::string(Library) + "/";
        const size_t at = path.find(library);
        // A document inside the library is split after the library's folder, so its name comes out
        // as checkEverything gives it, such as screens/game.xml. Any other document gets its own
        // folder as the library.
        if (at != std::string::npos) {
            checkSceneDocument(context, path.substr(0, at + library.size()),
                               path.substr(at + library.size()), Use{}, false);
        } else {
            const size_t slash = path.rfind('/');
            checkSceneDocument(context, slash == std::string::npos ? "." : path.substr(0, slash),
                               name, Use{}, false);
        }
        // Checks the files this scene named; the tables were empty before it.
        checkNamed(context);
    } else if (endsWith(path, ".vsh") || endsWith(path, ".fsh")) {
        checkShader(context, path);
    } else if (endsWith(path, ".ttf")) {
        // The file is given as its own user, so describe yields its path and not "the game".
        checkFont(context, path, Use{path, 0});
    } else if (endsWith(path, ".png") || endsWith(path, ".jpg") || endsWith(path, ".jpeg") ||
               endsWith(path, ".pvr")) {
        checkPicture(context, path, Use{path, 0});
    } else if (endsWith(path, ".wav") || endsWith(path, ".mp3")) {
        checkSound(context, path, Use{path, 0});
    } else {
        // A file without extension: a particle definition.
        context.firedOnce = {zel::normalPath(bricks::BrickView::SmokeDefinition),
                             zel::normalPath(bricks::PowerupView::ExplosionDefinition),
                             zel::normalPath(bricks::WinSequence::Burst)};
        // firedOnce is filled before this, as in the full check, so one of the game's bursts is
        // judged the same way when checked alone.
        context.definitions.emplace(path, Use{});
        checkNamed(context);
    }
}

}  // namespace

int runContentCheck(const std::string& file, const std::string& startDir) {
    // What the readers log along the way is not the check's output: it goes to --log only.
    zel::Log::setLineSink([](const std::string&) {});
    zel::Log::setBoxSink([](const std::string&, const std::string&) {});
    zel::platform::HeadlessContext gl;
    if (!gl.create(64, 64)) {
        std::fprintf(stderr, "zel-run: no headless GL context for the check: %s\n",
                     gl.error().c_str());
        return 1;
    }
    // Static because the loader is registered by address and has to outlive this call.
    static DefaultContentLoader files;
    zel::setContentLoader(&files);

    CheckReport report(stdout);
    CheckContext context(report);
    if (file.empty()) {
        checkEverything(context);
    } else {
        checkOne(context, fromDataRoot(file, startDir));
    }
    std::fflush(stdout);
    zel::Log::setLineSink(nullptr);
    zel::Log::setBoxSink(nullptr);
    // Warnings alone leave the status at 0.
    return report.errors() > 0 ? 1 : 0;
}

}  // namespace zelrun
