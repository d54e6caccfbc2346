#pragma once
// The runner's command line:
//   zel-run [--data DIR] [--size WxH] [--frames N] [--step SECONDS] [--script FILE]
//           [--shot FRAME=FILE.png]... [--autoplay] [--log FILE]
//           [--shot-on SCREEN[+FRAMES]=FILE.png]... [--autoplay-levels N]
//           [--autoplay-lose-every N] [--scene DOCUMENT [--library DIR]] [--level N]
//           [--watch]
//   zel-run --check [FILE] [--data DIR] [--log FILE]
// Each option takes its value as the next argument or after "=" (--frames=10).

#include <string>
#include <vector>

#include "tools/zel-run/FlowWatcher.h"

namespace zelrun {

// The highest frame number the runner counts to (--frames, --shot and script lines).
constexpr int MaxFrames = 100000000;
// The highest level --level accepts (the file name holds the number in decimal).
constexpr int MaxLevel = 1000000;

struct RunOptions {
    std::string dataDir;  // empty: found as the game finds it
    int width = 1024;
    int height = 768;
    int frames = 600;
    double step = 1.0 / 60.0;  // seconds per frame, in (0, 1]
    bool hasScript = false;    // --script was given (with a non-empty path)
    std::string scriptPath;
    struct Shot {
        int frame;
        std::string path;
    };
    std::vector<Shot> shots;  // written after frame `frame` (from 1) is drawn
    bool autoplay = false;
    // --autoplay-levels: the autoplayer steers in the first N levels started and then lets go
    // (no more steering, no more clicks on Start); -1 plays on without end.
    int autoplayLevels = -1;
    // --autoplay-lose-every: of every N levels started the autoplayer plays N - 1 and lets go in
    // the last, so that game is lost and the menu comes back; it clicks Start again and plays on.
    // 0 never lets go. Soak runs use it to pass through the lose sequence as well as the wins.
    int autoplayLoseEvery = 0;
    // --shot-on: written FRAMES frames after the frame in which the run first shows SCREEN.
    struct ScreenShot {
        FlowScreen screen;
        int after;
        std::string path;
    };
    std::vector<ScreenShot> screenShots;
    // --shot-on reload+FRAMES=FILE.png (with --watch): written FRAMES frames after each change
    // a live reload took or refused, the same file again each time.
    struct ReloadShot {
        int after;
        std::string path;
    };
    std::vector<ReloadShot> reloadShots;
    std::string logPath;
    // The scene preview: this document (a file name in the library folder) instead of the game.
    std::string scenePath;
    std::string libraryDir;  // empty: assets/flash/LIBRARY of the data root
    int level = -1;          // --level: play this level alone; -1 runs the whole game
    bool watch = false;      // --watch: reload content files that change while running
    bool warmUp = false;     // --warm-up: load every level once before the first frame
    bool check = false;      // --check: check the content files and exit, running nothing
    std::string checkFile;   // --check FILE: only this file (empty: all the game uses)
    bool help = false;

    // False with the reason in error for an unknown option, a missing or malformed value, a
    // --shot of a frame the run never reaches (beyond --frames), or options that cannot go
    // together (say which and why).
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();

  private:
    bool compatible(std::string& error) const;
};

}  // namespace zelrun
