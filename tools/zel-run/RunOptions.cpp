#include "tools/zel-run/RunOptions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "tools/zel-run/QuotedText.h"

namespace zelrun {

namespace {

// A whole-text decimal integer in [low, high].
bool readInt(const std::string& text, long low, long high, int& out) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

const char* RunOptions::usage() {
    return "usage: zel-run [--data DIR] [--size WxH] [--frames N] [--step SECONDS] [--script FILE]\n"
           "               [--shot FRAME=FILE.png]... [--autoplay] [--log FILE]\n"
           "               [--shot-on SCREEN[+FRAMES]=FILE.png]... [--autoplay-levels N]\n"
           "               [--autoplay-lose-every N] [--scene DOCUMENT [--library DIR]] [--level N]\n"
           "  SCREEN: menu, play, won, lost or scores (the name entry or the high-score table);\n"
           "  the shot is written FRAMES (default 0) frames after the frame in which the run\n"
           "  first shows it.\n"
           "  --autoplay-lose-every N lets go in every Nth level started (that game is lost), then\n"
           "  clicks Start again and plays on.\n"
           "  --scene shows the scene document DOCUMENT (a file in the library folder DIR,\n"
           "  assets/flash/LIBRARY of the data root by default) alone, with no game, its origin\n"
           "  at the centre of the 1024x768 design stage.\n"
           "  --level plays level N (assets/level_N.txt) at once, without the menu: the game\n"
           "  alone, its origin at the centre of the 1024x768 design stage.\n";
}

bool RunOptions::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value;
        bool hasValue = false;
        const size_t eq = option.find('=');
        if (option.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.erase(eq);
            hasValue = true;
        }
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
            help = true;
        } else if (option == "--autoplay") {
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
            const size_t x = value.find('x');
            if (x == std::string::npos || !readInt(value.substr(0, x), 1, 16384, width) ||
                !readInt(value.substr(x + 1), 1, 16384, height)) {
                error = "--size wants WxH with both from 1 to 16384, not " + quoted(value);
                return false;
            }
        } else if (option == "--frames") {
            if (!takeValue()) return false;
            if (!readInt(value, 0, MaxFrames, frames)) {
                error = "--frames wants a count from 0 to " + std::to_string(MaxFrames) +
                        ", not " + quoted(value);
                return false;
            }
        } else if (option == "--step") {
            if (!takeValue()) return false;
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
            const size_t sep = value.find('=');
            Shot shot{0, ""};
            if (sep == std::string::npos || !readInt(value.substr(0, sep), 1, MaxFrames, shot.frame) ||
                sep + 1 >= value.size()) {
                error = "--shot wants FRAME=FILE.png with FRAME from 1 to " +
                        std::to_string(MaxFrames) + ", not " + quoted(value);
                return false;
            }
            shot.path = value.substr(sep + 1);
            shots.push_back(shot);
        } else if (option == "--autoplay-levels") {
            if (!takeValue()) return false;
            if (!readInt(value, 0, MaxFrames, autoplayLevels)) {
                error = "--autoplay-levels wants a count from 0 to " + std::to_string(MaxFrames) +
                        ", not " + quoted(value);
                return false;
            }
            autoplay = true;
        } else if (option == "--autoplay-lose-every") {
            if (!takeValue()) return false;
            if (!readInt(value, 1, MaxFrames, autoplayLoseEvery)) {
                error = "--autoplay-lose-every wants a count from 1 to " + std::to_string(MaxFrames) +
                        ", not " + quoted(value);
                return false;
            }
            autoplay = true;
        } else if (option == "--shot-on") {
            if (!takeValue()) return false;
            const size_t sep = value.find('=');
            const std::string when = value.substr(0, sep);
            const size_t plus = when.find('+');
            ScreenShot shot{FlowScreen::Menu, 0, ""};
            if (sep == std::string::npos || sep + 1 >= value.size() ||
                !parseFlowScreen(when.substr(0, plus), shot.screen) ||
                (plus != std::string::npos &&
                 !readInt(when.substr(plus + 1), 0, MaxFrames, shot.after))) {
                error = "--shot-on wants SCREEN[+FRAMES]=FILE.png with SCREEN menu, play, won, lost "
                        "or scores and FRAMES from 0 to " + std::to_string(MaxFrames) + ", not " +
                        quoted(value);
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
        } else if (option == "--level") {
            if (!takeValue()) return false;
            if (!readInt(value, 0, MaxLevel, level)) {
                error = "--level wants a level number from 0 to " + std::to_string(MaxLevel) +
                        ", not " + quoted(value);
                return false;
            }
        } else {
            error = "unknown option " + quoted(argv[i]);
            return false;
        }
    }
    // A shot the run never reaches would otherwise end as a success without its file.
    for (const Shot& shot : shots) {
        if (shot.frame > frames) {
            error = "--shot of frame " + std::to_string(shot.frame) + " is beyond --frames " +
                    std::to_string(frames);
            return false;
        }
    }
    if (!libraryDir.empty() && scenePath.empty()) {
        error = "--library is for --scene";
        return false;
    }
    return true;
}

}  // namespace zelrun
