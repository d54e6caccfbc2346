/*
 * Turns the command line into the fields of RunOptions and refuses what is malformed or
 * contradictory, with a reason for the user. parse walks the arguments once, checking each value
 * as it is stored; after the walk it compares the shots with the frame count and hands over to
 * compatible, which judges the combination of modes. Those two checks wait until the end because
 * options may come in any order. A false return can leave some fields already changed, so the
 * object is only meaningful after parse returned true.
 */
#include "tools/zel-run/RunOptions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "tools/zel-run/QuotedText.h"

namespace zelrun {

namespace {

// A whole-text decimal integer in [low, high].
bool readInt(const std::string& text, long low, long high, int& out) {
    // Ten digits are enough for every limit used here and keep the conversion short. Leading zeros
    // count towards them: "007" is read as 7, but eleven digits are refused whatever their value.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text) {
        // Signs, blanks and trailing letters all fail here, so strtol below sees digits only and
        // needs no end pointer.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // out is written only after this test, so a refused value leaves the caller's default in
    // place.
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

// The text is one string literal with static lifetime, so the caller must not free it. The
// defaults it names (1024x768, 600 frames, 1/60 s) are written out by hand and have to be changed
// together with the initial values of the fields.
const char* RunOptions::usage() {
    return "usage: zel-run [--data DIR] [--size WxH] [--frames N] [--step SECONDS] [--script "
           "FILE]\n"
           "               [--shot FRAME=FILE.png]... [--autoplay] [--log FILE]\n"
           "               [--shot-on SCREEN[+FRAMES]=FILE.png]... [--autoplay-levels N]\n"
           "               [--autoplay-lose-every N] [--scene DOCUMENT [--library DIR]] [--level "
           "N]\n"
           "               [--watch]\n"
           "       zel-run --check [FILE] [--data DIR] [--log FILE]\n"
           "  --data DIR          the data root (default: ZEL_BRICKS_DATA, else the installed\n"
           "                      or the build tree's data beside the executable)\n"
           "  --size WxH          the framebuffer in pixels (default 1024x768)\n"
           "  --frames N          frames to run (default 600)\n"
           "  --step SECONDS      game time per frame, above 0, at most 1 (default 1/60)\n"
           "  --script FILE       window messages, FRAME WORD ARGS a line (default: none)\n"
           "  --shot FRAME=FILE   a PNG after frame FRAME is drawn (default: none)\n"
           "  --shot-on SCREEN[+FRAMES]=FILE  a PNG FRAMES (default 0) frames after the run\n"
           "                      first shows SCREEN: menu, play, won, lost or scores (the name\n"
           "                      entry or the high-score table) (default: none); SCREEN reload\n"
           "                      (with --watch): after every reload\n"
           "  --autoplay          click Start and steer the paddle (default: off); with --level\n"
           "                      it plays that level\n"
           "  --autoplay-levels N play the first N levels started, then let go (default: all)\n"
           "  --autoplay-lose-every N  let go in every Nth level started, then start again\n"
           "                      (default: never)\n"
           "  --log FILE          also write every log line to FILE, started afresh (default: "
           "none)\n"
           "  --scene DOCUMENT    show one scene document alone, no game, its origin at the "
           "centre\n"
           "                      of the 1024x768 design stage. A name without '/' is a file of "
           "the\n"
           "                      library folder (\".xml\" added unless the name holds it); a "
           "name\n"
           "                      with '/' is a path (absolute, or from the working directory) "
           "when\n"
           "                      that file exists, else a file of the library folder\n"
           "  --library DIR       the library folder of --scene (default: assets/flash/LIBRARY of\n"
           "                      the data root; for a --scene path, the document's own folder)\n"
           "  --level N           play level N (assets/level_N.txt) alone, without the menu\n"
           "                      (default: the whole game from its menu)\n"
           "  --warm-up           load every level, picture, particle effect and screen once\n"
           "                      before the first frame, so first loads are not taken for\n"
           "                      growth (default: off)\n"
           "  --watch             reload a level, scene document, particle definition, "
           "lockit.xml,\n"
           "                      shader or picture of the data root when it changes, and run in\n"
           "                      real time, a frame every --step seconds (default: off)\n"
           "  --check [FILE]      check every content file the game uses (or only FILE), print\n"
           "                      FILE:LINE: error|warning: MESSAGE per problem, run nothing; exit "
           "1\n"
           "                      on errors, else 0\n"
           "  Status: 0 after Escape, a close or the last frame; 1 for a fatal error (a level or\n"
           "  scene document that does not load, a shot not written); 2 for a bad command line.\n";
}

// Scalar options given twice keep the last value, while the shot options add to their lists. The
// first problem found ends the parse, so error describes one problem only.
bool RunOptions::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value;
        bool hasValue = false;
        // Only the first "=" splits, and only in an argument that begins with "--".
        // "--shot=5=a.png" becomes the option --shot with the value "5=a.png", whose own "=" is
        // left for the branch of that option.
        const size_t eq = option.find('=');
        if (option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.erase(eq);
            hasValue = true;
        }
        // Gives the current option its value, from after "=" or else from the next argument, and
        // moves i past an argument it uses so that the loop does not read it as an option. The
        // next argument is taken even if it begins with "--"; "--frames --watch" therefore fails
        // as a bad count.
        auto takeValue = [&]() {
            if (hasValue) return true;
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return false;
            }
            value = argv[++i];
            hasValue = true;
            return true;
        };

        if (option == "--help" || option == "-h") {
            // Only a flag is set and the walk goes on, so a bad option after --help still makes
            // parse return false.
            help = true;
        } else if (option == "--autoplay") {
            // A flag never calls takeValue, so hasValue can be true here only through "=", as in
            // "--autoplay=1".
            if (hasValue) {
                error = "--autoplay takes no value";
                return false;
            }
            autoplay = true;
        } else if (option == "--data") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--data needs a directory";
                return false;
            }
            dataDir = value;
        } else if (option == "--size") {
            if (!takeValue()) return false;
            // Splits at the first x. In "800x600x2" the second part is "600x2", which readInt
            // refuses because of the letter.
            const size_t x = value.find('x');
            if (x == std::string::npos || !readInt(value.substr(0, x), 1, 16384, width) ||
                !readInt(value.substr(x + 1), 1, 16384, height)) {
                error = "--size wants WxH with both from 1 to 16384, not " + quoted(value);
                return false;
            }
        } else if (option == "--frames") {
            if (!takeValue()) return false;
            if (!readInt(value, 0, MaxFrames, frames)) {
                error = "--frames wants a count from 0 to " + std::to_string(MaxFrames) + ", not " +
                        quoted(value);
                return false;
            }
        } else if (option == "--step") {
            if (!takeValue()) return false;
            // strtod stops at the first character it cannot use and end shows where. "1/60" stops
            // at the slash and is refused, so a fraction has to be given in decimal. An empty
            // value needs its own test, because end would then already point at the terminator.
            char* end = nullptr;
            const double s = std::strtod(value.c_str(), &end);
            // Above 0 so the clock moves; at most 1 so it stays finite and meaningful (the
            // application caps every frame at 0.05 s anyway).
            if (value.empty() || *end != '\0' || !std::isfinite(s) || s <= 0.0 || s > 1.0) {
                error = "--step wants seconds above 0 and at most 1, not " + quoted(value);
                return false;
            }
            step = s;
        } else if (option == "--script") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--script needs a file";
                return false;
            }
            hasScript = true;
            scriptPath = value;
        } else if (option == "--shot") {
            if (!takeValue()) return false;
            // The first "=" ends the frame number, so the file name may hold more of them:
            // "10=a=b.png" is frame 10 and file "a=b.png". An "=" with nothing after it is
            // refused, since the shot would have no file.
            const size_t sep = value.find('=');
            Shot shot{0, ""};
            if (sep == std::string::npos ||
                !readInt(value.substr(0, sep), 1, MaxFrames, shot.frame) ||
                sep + 1 >= value.size()) {
                error = "--shot wants FRAME=FILE.png with FRAME from 1 to " +
                        std::to_string(MaxFrames) + ", not " + quoted(value);
                return false;
            }
            shot.path = value.substr(sep + 1);
            shots.push_back(shot);
        } else if (option == "--autoplay-levels") {
            if (!takeValue()) return false;
            // 0 is a real count here, which is why the field uses -1 for an option that was not
            // given. Both counting options switch autoplay on by themselves, and compatible relies
            // on that.
            if (!readInt(value, 0, MaxFrames, autoplayLevels)) {
                error = "--autoplay-levels wants a count from 0 to " + std::to_string(MaxFrames) +
                        ", not " + quoted(value);
                return false;
            }
            autoplay = true;
        } else if (option == "--autoplay-lose-every") {
            if (!takeValue()) return false;
            // The count starts at 1 because 0 is the field's value for never letting go.
            if (!readInt(value, 1, MaxFrames, autoplayLoseEvery)) {
                error = "--autoplay-lose-every wants a count from 1 to " +
                        std::to_string(MaxFrames) + ", not " + quoted(value);
                return false;
            }
            autoplay = true;
        } else if (option == "--shot-on") {
            if (!takeValue()) return false;
            const size_t sep = value.find('=');
            // Without "=" sep is npos and when becomes the whole value; the tests below refuse
            // that case. The "+" is looked for in this part only, so a file name may contain one.
            const std::string when = value.substr(0, sep);
            const size_t plus = when.find('+');
            // "won+30=a.png" gives the screen won, 30 frames and the file "a.png". With
            // "won=a.png" there is no "+", and the count stays at the 0 set here.
            ScreenShot shot{FlowScreen::Menu, 0, ""};
            if (sep != std::string::npos && sep + 1 < value.size() &&
                when.substr(0, plus) == "reload") {
                // The word reload is handled before parseFlowScreen and goes to a list of its own,
                // which lets compatible apply different rules to reload shots and screen shots. A
                // reload without a file name does not get here and ends in the general message
                // below.
                ReloadShot reload{0, value.substr(sep + 1)};
                if (plus != std::string::npos &&
                    !readInt(when.substr(plus + 1), 0, MaxFrames, reload.after)) {
                    error = "--shot-on reload+FRAMES wants FRAMES from 0 to " +
                            std::to_string(MaxFrames) + ", not " + quoted(value);
                    return false;
                }
                reloadShots.push_back(reload);
                continue;
            }
            if (sep == std::string::npos || sep + 1 >= value.size() ||
                !parseFlowScreen(when.substr(0, plus), shot.screen) ||
                (plus != std::string::npos &&
                 !readInt(when.substr(plus + 1), 0, MaxFrames, shot.after))) {
                error =
                    "--shot-on wants SCREEN[+FRAMES]=FILE.png with SCREEN menu, play, won, lost "
                    "or scores and FRAMES from 0 to " +
                    std::to_string(MaxFrames) + ", not " + quoted(value);
                return false;
            }
            shot.path = value.substr(sep + 1);
            screenShots.push_back(shot);
        } else if (option == "--scene" || option == "--library") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = option + " needs a " + (option == "--scene" ? "document" : "directory");
                return false;
            }
            (option == "--scene" ? scenePath : libraryDir) = value;
        } else if (option == "--log") {
            if (!takeValue()) return false;
            if (value.empty()) {
                error = "--log needs a file";
                return false;
            }
            logPath = value;
        } else if (option == "--warm-up") {
            if (hasValue) {
                error = "--warm-up takes no value";
                return false;
            }
            warmUp = true;
        } else if (option == "--watch") {
            if (hasValue) {
                error = "--watch takes no value";
                return false;
            }
            watch = true;
        } else if (option == "--check") {
            // The file is optional: the next argument is it unless it is another option.
            check = true;
            // A following argument that begins with "--" stays an option, so "--check --data DIR"
            // checks everything. A file whose name begins that way can still be given as
            // "--check=--name".
            if (!hasValue && i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) {
                value = argv[++i];
                hasValue = true;
            }
            // An empty checkFile means all content files, so an explicit but empty name is refused
            // instead of widening the check.
            if (hasValue && value.empty()) {
                error = "--check= needs a file";
                return false;
            }
            checkFile = value;
        } else if (option == "--level") {
            if (!takeValue()) return false;
            if (!readInt(value, 0, MaxLevel, level)) {
                error = "--level wants a level number from 0 to " + std::to_string(MaxLevel) +
                        ", not " + quoted(value);
                return false;
            }
        } else {
            // Quotes argv[i] and not option, which has already lost any "=" and what followed it;
            // the user sees the argument as typed.
            error = "unknown option " + quoted(argv[i]);
            return false;
        }
    }
    // A shot the run never reaches would otherwise end as a success without its file.
    for (const Shot& shot : shots) {
        // Compared after the walk because --frames may follow --shot. Without --frames the default
        // of 600 applies, so a shot of frame 601 is refused.
        if (shot.frame > frames) {
            error = "--shot of frame " + std::to_string(shot.frame) + " is beyond --frames " +
                    std::to_string(frames);
            return false;
        }
    }
    return compatible(error);
}

// Works from the stored fields alone: a non-empty path, a level of at least 0 or a non-empty list
// shows that an option was given. An option whose default looks the same as a given value could
// not be tested this way.
bool RunOptions::compatible(std::string& error) const {
    // What each mode has no use for: said at once, instead of being dropped in silence.
    auto refuse = [&error](const std::string& why) {
        error = why;
        return false;
    };
    // Tells the two counting options from plain --autoplay. The test is >= 0 for the first,
    // because "--autoplay-levels 0" counts as given.
    const bool autoplaying = autoplayLevels >= 0 || autoplayLoseEvery > 0;
    if (check) {
        // Testing autoplay covers the two counting options as well, since parse sets it for both.
        if (!scenePath.empty() || level >= 0 || watch || autoplay || hasScript || !shots.empty() ||
            !screenShots.empty() || !libraryDir.empty()) {
            return refuse("--check runs nothing: it takes only --data and --log (and a FILE)");
        }
        return true;
    }
    if (!libraryDir.empty() && scenePath.empty()) return refuse("--library is for --scene");
    // Tested before the modes are told apart, so it holds for a scene, a single level and the
    // whole game alike.
    if (!reloadShots.empty() && !watch) return refuse("--shot-on reload needs --watch");
    if (!scenePath.empty()) {
        if (level >= 0)
            return refuse("--scene and --level cannot go together: each is the whole stage");
        if (autoplay) return refuse("--autoplay has no game to play in a --scene preview");
        // Looks at screenShots only, so a preview with --watch may still take reload shots.
        if (!screenShots.empty())
            return refuse("--shot-on needs the game's screens; a --scene preview has none");
    }
    if (level >= 0) {
        // Plain --autoplay passes, as a single level is something to play; only the counts are
        // refused. A scene cannot be set at this point, because the block above has already
        // refused it together with a level.
        if (autoplaying) {
            return refuse(
                "--autoplay-levels and --autoplay-lose-every count the levels of a game "
                "from its menu; a --level run plays one level (use --autoplay)");
        }
        if (!screenShots.empty())
            return refuse("--shot-on needs the game's screens; a --level run shows no menu");
    }
    return true;
}

}  // namespace zelrun
