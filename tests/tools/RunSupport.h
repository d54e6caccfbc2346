#pragma once
// What the tests of the runner and of the installed programs share: a program started as a
// child in a directory of the test's, its standard error kept; whole files read back; PNG
// pictures read back as RGBA.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace runsupport {

namespace fs = std::filesystem;

using testsupport::readText;

// A copy of the data root `from` (its lockit.xml and assets/, symbolic links kept) at `to`, for
// a test that changes content. Files other tests make and remove meanwhile in the shared staged
// folder are passed over.
inline void copyDataRoot(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    // cp goes on past a file that vanished under it, and keeps links as links.
    const std::string command = "cp -a '" + (from / "lockit.xml").string() + "' '" +
                                (from / "assets").string() + "' '" + to.string() + "/' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "copyDataRoot: cp reported a problem\n");
}

struct RunResult {
    int status = -1;  // exit status, or -1 when the child did not exit normally
    std::string err;  // everything written to standard error
    std::string out;  // everything written to standard output
};

// Runs the program with the arguments in `dir`, its standard error written to dir/stderr.txt
// and its standard output to dir/stdout.txt (a run that LeakSanitizer's own tracer ended is
// started again by runChild).
inline RunResult runProgram(const std::string& exe, const std::vector<std::string>& args,
                            const fs::path& dir) {
    testsupport::ChildOptions options;
    options.workingDir = dir;
    options.outputPath = dir / "stdout.txt";
    options.errorPath = dir / "stderr.txt";
    const testsupport::ChildRun run = testsupport::runChild(exe, args, options);
    return RunResult{run.status, run.err, run.out};
}

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(uint32_t x, uint32_t y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

inline bool readPng(const fs::path& path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// A data root in dir/data that is the staged one but for level 0, whose text is given: the
// rest are links into the staged tree.
inline fs::path dataRootWithLevelZero(const fs::path& dir, const std::string& levelZero) {
    const fs::path staged = ZEL_TEST_DATA;
    const fs::path root = dir / "data";
    fs::create_directories(root / "assets");
    for (const auto& entry : fs::directory_iterator(staged)) {
        if (entry.path().filename() != "assets")
            fs::create_symlink(entry.path(), root / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(staged / "assets")) {
        if (entry.path().filename() != "level_0.txt") {
            fs::create_symlink(entry.path(), root / "assets" / entry.path().filename());
        }
    }
    std::ofstream(root / "assets" / "level_0.txt") << levelZero;
    return root;
}

}  // namespace runsupport
