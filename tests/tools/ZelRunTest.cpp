// Runs the real zel-run binary as a child process and checks what it leaves behind.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int status = -1;  // exit status, or -1 when the child did not exit normally
    std::string err;  // everything written to standard error
};

class ZelRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zel-run-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts zel-run in the temporary directory, which holds no assets/, so the data root is
    // found beside the executable as the game finds it.
    RunResult run(const std::vector<std::string>& args) const {
        const std::string exe = std::string(ZEL_BIN_DIR) + "/zel-run";
        const std::string errPath = (dir / "stderr.txt").string();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            FILE* err = std::fopen(errPath.c_str(), "w");
            if (!err) _exit(126);
            dup2(fileno(err), 2);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(exe.c_str()));
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(exe.c_str(), argv.data());
            _exit(127);
        }
        RunResult result;
        int status = 0;
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        }
        result.err = readText(errPath);
        return result;
    }

    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    static std::string readText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

bool readPng(const fs::path& path, Picture& out) {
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

}  // namespace

// The game covers its design area (1024 x 768 units, scaled to fit) with its backdrop; only what
// lies beyond it, right of it here, shows the clear colour.
TEST_F(ZelRunTest, ShotsHaveTheRequestedSizeWithTheClearColourBesideTheDesignArea) {
    struct Case { int width, height, clearColumns; };
    for (const Case c : {Case{1024, 768, 0}, Case{800, 600, 0}, Case{1124, 768, 100}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        fs::remove(dir / "shot.png");
        writeFile("run.log", "older run\n");  // each run starts its log afresh
        const RunResult r = run({"--size", size, "--frames", "2", "--shot", "2=shot.png",
                                 "--log", "run.log"});
        ASSERT_EQ(r.status, 0) << r.err;
        Picture p;
        ASSERT_TRUE(readPng(dir / "shot.png", p));
        ASSERT_EQ(p.width, static_cast<uint32_t>(c.width));
        ASSERT_EQ(p.height, static_cast<uint32_t>(c.height));
        size_t misplaced = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            const bool clear = p.rgba[i] == 20 && p.rgba[i + 1] == 202 && p.rgba[i + 2] == 237 &&
                               p.rgba[i + 3] == 255;
            const int x = static_cast<int>((i / 4) % p.width);
            if (clear != (x >= c.width - c.clearColumns)) ++misplaced;
        }
        EXPECT_EQ(misplaced, 0u);
        // The log path is taken relative to where the runner started, not the data root.
        const std::string log = readText(dir / "run.log");
        EXPECT_NE(log.find("Real Screen (" + size + ")"), std::string::npos);
        EXPECT_EQ(log.find("older run"), std::string::npos);
    }
}

TEST_F(ZelRunTest, EscapeOrCloseEndsTheRunWithStatusZero) {
    const char* scripts[] = {
        "5 keydown ESCAPE\n",
        "# the same key by number\n5 keydown VK=0x1B\n",
        "3 close\n",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        fs::remove(dir / "early.png");
        fs::remove(dir / "late.png");
        writeFile("run.script", script);
        const RunResult r = run({"--frames", "100", "--script", "run.script", "--shot",
                                 "2=early.png", "--shot", "50=late.png"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(dir / "early.png"));
        EXPECT_FALSE(fs::exists(dir / "late.png"));
    }
}

TEST_F(ZelRunTest, MalformedScriptStopsBeforeTheFirstFrame) {
    struct Case { const char* script; int line; };
    const Case cases[] = {
        {"1 keydown A\n\n# comment\n3 jump 1 2\n", 4},
        {"x keydown A\n", 1},
        {"0 close\n", 1},
        {"1 keydown LEFT\n2 click 10\n", 2},
        {"1 keydown F13\n", 1},
        {"1 close now\n", 1},
        {"1 mousemove 10 70000\n", 1},
        {"1 wheel 1.5 0 0\n", 1},
        {"7\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        writeFile("bad.script", c.script);
        const RunResult r = run({"--script", "bad.script", "--shot", "1=first.png"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "first.png"));
    }
}

TEST_F(ZelRunTest, BadOptionsGiveUsageAndStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},          {"--frames", "abc"},    {"--frames"},
        {"--size", "0x600"},  {"--size", "800"},      {"--step", "fast"},
        {"--shot", "5"},      {"--shot", "0=a.png"},  {"--data", "/nonexistent-zel-data"},
        {"--script", "missing.script"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const RunResult r = run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_FALSE(r.err.empty());
    }
    // The usage names the options.
    EXPECT_NE(run({"--bogus"}).err.find("usage: zel-run"), std::string::npos);
}

// Each refusal ends the run with status 2 before the first frame (no screenshot), with a
// message that names the cause.
TEST_F(ZelRunTest, RefusalsNameTheirCauseBeforeTheFirstFrame) {
    using namespace std::string_literals;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: reading it would block
    writeFile("big.script", std::string(5 << 20, '#'));
    writeFile("long.script", "1 keydown A\n# " + std::string(5000, 'x') + "\n");
    writeFile("nul.script", "1 keydown A\0B\n"s);
    writeFile("token.script", std::string(3000, '7') + "x close\n");
    writeFile("far.script", "100000001 close\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--frames", "5", "--shot", "6=late.png"}, "--shot of frame 6 is beyond --frames 5"},
        {{"--shot", "601=late.png"}, "--shot of frame 601 is beyond --frames 600"},
        {{"--log", "no-such-dir/run.log"}, "cannot open the log file no-such-dir/run.log"},
        {{"--script", "."}, "the script is a directory"},
        {{"--script", ""}, "--script needs a file"},
        {{"--script", "/dev/zero"}, "the script is not a regular file"},
        {{"--script", "fifo"}, "the script is not a regular file"},
        {{"--script", "big.script"}, "the script is 5242880 bytes, above the limit of 4194304"},
        {{"--script", "long.script"}, "line 2: longer than 4096 bytes"},
        // Quoted text is escaped (a NUL no longer ends the message) and cut at 80 bytes.
        {{"--script", "nul.script"}, R"(line 1: unknown key "A\0B")"},
        {{"--script", "token.script"}, "line 1: \"" + std::string(80, '7') + "\"... is not"},
        {{"--script", "far.script"}, "is not a frame number (from 1 to 100000000)"},
        {{"--frames", std::string(100000, '9')}, "--frames wants a count from 0 to 100000000"},
        {{"--step", "0"}, "--step wants seconds above 0 and at most 1"},
        {{"--step", "1.5"}, "--step wants seconds above 0 and at most 1"},
        {{"--step", "1e308"}, "--step wants seconds above 0 and at most 1"},
        {{"--step", "-0.01"}, "--step wants seconds above 0 and at most 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--shot", "1=first.png"});
        SCOPED_TRACE(c.message);
        const RunResult r = run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 1000u) << "the message echoes its input whole";
        EXPECT_FALSE(fs::exists(dir / "first.png"));
    }
}

// The limits the messages name are the real ones: the last accepted values run.
TEST_F(ZelRunTest, TheLimitsInTheMessagesAreAccepted) {
    writeFile("far.script", "100000000 close\n");
    const RunResult r =
        run({"--frames", "1", "--step", "1", "--script", "far.script", "--shot", "1=last.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "last.png"));
}
