// Starts the game headless (zel-run --autoplay) on a copy of the data root in which one asset
// file at a time is missing or damaged, and checks that the run neither crashes nor hangs, ends
// as it should (status 0; 1 only for a shader, without which nothing can be drawn) and logs what
// went wrong with that file. One test case per kind of asset and kind of damage, so ctest runs
// them side by side; a file the game does not read within the run's frames says nothing and is
// passed over (a case with no file read at all is skipped, naming the files).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Truncated, Random, WrongFormat };
constexpr Damage Damages[] = {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Random,
                              Damage::WrongFormat};
constexpr int DamageCount = 5;

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "Missing";
        case Damage::Empty:
            return "Empty";
        case Damage::Truncated:
            return "Truncated";
        case Damage::Random:
            return "Random";
        case Damage::WrongFormat:
            return "WrongFormat";
    }
    return "?";
}

void PrintTo(Damage damage, std::ostream* out) { *out << damageName(damage); }

// What the game does with one damaged file: its exit status and a regular expression the log
// must match, where {path} stands for the file's path under the data root (null: nothing is
// logged, by design).
struct Outcome {
    int status;
    const char* message;
};

// A kind of asset: the files it covers (paths under the data root) and the outcome of each
// damage, in the order of Damages. traced: the game reads these files through File, whose trace
// line ("File PATH") shows whether the run read the file at all; the audio engine opens its
// files itself, so every sound counts as read.
struct Kind {
    const char* name;
    const char* files;
    bool traced;
    Outcome outcomes[DamageCount];
};

constexpr const char* Opening = "Error opening file '{path}'";
constexpr const char* Decoding = "Error decoding '{path}': ";
constexpr const char* Font = "Error: initializaing font loading '{path}'";
constexpr const char* NoParticles = "Error: particle definition '{path}' is empty";
constexpr const char* Particles = "Error: particle definition '{path}' does not parse: ";
constexpr const char* NoBrick = "{path}: no brick in the level";
constexpr const char* NotCells = "{path}: [0-9]+ cell\\(s\\) hold neither";
constexpr const char* Scene = "error: could not parse file {path}";
constexpr const char* Table =
    "Error: ";  // the parser's message follows; an intact run logs no error

const Kind Kinds[] = {
    // The renderer compiles every shader it is asked for and cannot draw without it.
    {"shader",
     R"(assets/shaders/.*)",
     true,
     {{1, Opening},
      {1, "Shader error: "},
      {1, "Shader error: "},
      {1, "Shader error: "},
      {1, "Shader error: "}}},
    // Pictures that do not decode draw as nothing (one transparent texel).
    {"image",
     R"(.*\.(png|jpg|jpeg|pvr))",
     true,
     {{0, Opening}, {0, Decoding}, {0, Decoding}, {0, Decoding}, {0, Decoding}}},
    // A font that does not load measures every text as 0 and draws nothing.
    {"font", R"(.*\.ttf)", true, {{0, Opening}, {0, Font}, {0, Font}, {0, Font}, {0, Font}}},
    // A definition that does not parse emits nothing.
    {"particles",
     R"(assets/particles/[^.]*)",
     true,
     {{0, Opening}, {0, NoParticles}, {0, Particles}, {0, Particles}, {0, Particles}}},
    // Half a level is still a level (nothing to say); bytes that are not cells are named, and
    // a level without a brick is said to be one.
    {"level",
     R"(assets/level_[0-9]+\.txt)",
     true,
     {{0, Opening}, {0, NoBrick}, {0, nullptr}, {0, NotCells}, {0, NotCells}}},
    // A screen or symbol document that does not parse gives nothing; the objects around it stay.
    {"scene",
     R"(assets/flash/LIBRARY/.*\.xml)",
     true,
     {{0, Opening}, {0, Scene}, {0, Scene}, {0, Scene}, {0, Scene}}},
    // Without its table every text shows its key.
    {"localisation",
     R"(lockit\.xml)",
     true,
     {{0, Opening}, {0, Table}, {0, Table}, {0, Table}, {0, Table}}},
    // The audio engine is silent and quiet by design for files it cannot play.
    {"sound",
     R"(.*\.(wav|mp3|ogg))",
     false,
     {{0, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}}},
};

// Ten seconds of game time in 200 frames of the longest step, in a small window on one llvmpipe
// thread: the menu, the start of the first level and its first bricks' smoke, in well under a
// second per run.
constexpr int Frames = 200;
constexpr const char* Step = "0.05";
constexpr const char* Size = "64x48";
constexpr int TimeoutSeconds = 120;  // a run this long is a hang (sanitizer builds are slow)

using testsupport::lastLines;
using testsupport::readText;

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string escapeRegex(const std::string& text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(text, special, R"(\$&)");
}

std::string expectedPattern(const char* message, const std::string& path) {
    std::string pattern = message;
    const std::string placeholder = "{path}";
    for (size_t at; (at = pattern.find(placeholder)) != std::string::npos;) {
        pattern.replace(at, placeholder.size(), escapeRegex(path));
    }
    return pattern;
}

bool isImage(const std::string& path) {
    return std::regex_match(path, std::regex(R"(.*\.(png|jpg|jpeg|pvr))"));
}

// The damaged bytes of one file (Missing removes it instead). Random bytes keep the size (at
// least 64) and are the same from run to run; the wrong format is a sound under an image's name
// and a picture under any other name.
std::string damagedBytes(Damage damage, const std::string& original, const std::string& path,
                         const fs::path& root) {
    switch (damage) {
        case Damage::Missing:
        case Damage::Empty:
            return "";
        case Damage::Truncated:
            return original.substr(0, original.size() / 2);
        case Damage::Random: {
            std::mt19937 random(static_cast<uint32_t>(std::hash<std::string>()(path)));
            std::string bytes(std::max<size_t>(original.size(), 64), '\0');
            for (char& c : bytes) c = static_cast<char>(random() & 0xff);
            return bytes;
        }
        case Damage::WrongFormat:
            return readText(root / (isImage(path) ? "assets/sound/Blip.wav"
                                                  : "assets/flash/LIBRARY/png/ballGrey.png"));
    }
    return "";
}

struct RunResult {
    bool hung = false;
    int signal = 0;   // the signal that ended the run, 0 when it exited
    int status = -1;  // its exit status
    std::string log;
    std::string err;
};

class BrokenAssetsTest : public ::testing::TestWithParam<std::tuple<int, Damage>> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-broken-assets-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        data = dir / "data";
        fs::copy(ZEL_TEST_DATA, data, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult run() const {
        const std::string exe = std::string(ZEL_BIN_DIR) + "/zel-run";
        const std::string logPath = (dir / "log.txt").string();
        fs::remove(logPath);
        const std::vector<std::string> args = {
            "--data",     data.string(), "--frames", std::to_string(Frames),
            "--step",     Step,          "--size",   Size,
            "--autoplay", "--log",       logPath};
        testsupport::ChildOptions options;
        options.outputPath = options.errorPath = dir / "stderr.txt";
        options.environment = {{"LP_NUM_THREADS", "1"}};
        const testsupport::ChildRun run = testsupport::runChild(exe, args, options, TimeoutSeconds);
        RunResult result;
        result.hung = run.timedOut;
        result.signal = run.signal;
        result.status = run.status;
        result.log = readText(logPath);
        result.err = run.err;
        return result;
    }

    fs::path dir;
    fs::path data;
};

TEST_P(BrokenAssetsTest, GameKeepsRunningAndSaysWhatIsWrong) {
    const Kind& kind = Kinds[std::get<0>(GetParam())];
    const Damage damage = std::get<1>(GetParam());
    const Outcome& outcome = kind.outcomes[static_cast<int>(damage)];
    const std::regex files(kind.files);

    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(ZEL_TEST_DATA)) {
        if (!entry.is_regular_file()) continue;
        // Lexically: fs::relative resolves links, and the font the game asks for is a link to
        // the file kept under the font's own name.
        const std::string path = entry.path().lexically_relative(ZEL_TEST_DATA).string();
        if (std::regex_match(path, files)) paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end());
    ASSERT_FALSE(paths.empty()) << "no " << kind.name << " file in " << ZEL_TEST_DATA;

    int checked = 0;
    std::string unread;
    for (const std::string& path : paths) {
        const fs::path file = data / path;
        const std::string original = readText(file);
        if (damage == Damage::Missing) {
            fs::remove(file);
        } else {
            writeBytes(file, damagedBytes(damage, original, path, ZEL_TEST_DATA));
        }
        RunResult result = run();
        // In sanitizer builds LeakSanitizer's own thread-stopping sometimes crashes at exit (about
        // one run in 250 here, more often on a loaded machine, "Tracer caught signal 11" and this
        // line, status 1): the tool failed, not the program, and that run says nothing. It is run
        // up to three times more; a leak report is another message and is never run again.
        for (int again = 0;
             again < 3 &&
             result.err.find("LeakSanitizer has encountered a fatal error") != std::string::npos;
             ++again) {
            std::printf("%s %s: LeakSanitizer failed at exit; run again\n", path.c_str(),
                        damageName(damage));
            result = run();
        }
        writeBytes(file, original);

        const bool read = !kind.traced ||
                          result.log.find("File " + path + "\n") != std::string::npos ||
                          result.log.find("'" + path + "'") != std::string::npos;
        if (!read) {
            unread += " " + path;
            continue;
        }
        ++checked;
        SCOPED_TRACE(path + " " + damageName(damage));
        ASSERT_FALSE(result.hung) << "still running after " << TimeoutSeconds << " s";
        ASSERT_EQ(result.signal, 0) << "ended by signal " << result.signal << "\n"
                                    << lastLines(result.err, 40);
        EXPECT_EQ(result.status, outcome.status) << lastLines(result.err, 40);
        if (outcome.message) {
            const std::string pattern = expectedPattern(outcome.message, path);
            EXPECT_TRUE(std::regex_search(result.log, std::regex(pattern)))
                << "no line matching \"" << pattern << "\" in the log:\n"
                << lastLines(result.log, 20);
        }
    }
    if (checked == 0) {
        GTEST_SKIP() << "no " << kind.name << " file is read within " << Frames
                     << " frames:" << unread;
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Damage>>& info) {
    return std::string(Kinds[std::get<0>(info.param)].name) + "_" +
           damageName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Assets, BrokenAssetsTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(Kinds))),
                                            ::testing::ValuesIn(Damages)),
                         caseName);

}  // namespace
