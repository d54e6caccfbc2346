// M in the real game window under Xvfb turns the music off and on: the game's sound goes to
// SDL's "disk" driver, and the mix it writes after M is silent, then sounds again after the
// second M. The choice is saved in the settings file of the test process's config folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/x11/GameProcess.h"
#include "tests/support/x11/XvfbServer.h"

namespace {

using namespace zel::test;
namespace fs = std::filesystem;

// The loudest sample the mix (S16LE) holds from byte `from` to its end, and how many it holds.
int loudestSince(const fs::path& audio, uintmax_t from, size_t& samples) {
    std::ifstream in(audio, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from & ~uintmax_t(3)));
    std::vector<int16_t> data((fs::file_size(audio) - from) / 2 + 2);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size() * 2));
    data.resize(static_cast<size_t>(in.gcount()) / 2);
    samples = data.size();
    int loudest = 0;
    for (int16_t s : data) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    return loudest;
}

// After the key: the mix from a moment later, over a second.
int loudestAfterKey(const fs::path& audio, size_t& samples) {
    sleepFor(0.5);
    const uintmax_t from = fs::file_size(audio);
    sleepFor(1.0);
    return loudestSince(audio, from, samples);
}

std::string settingsText() {
    std::ifstream in(fs::path(std::getenv("XDG_CONFIG_HOME")) / "zel-bricks" / "settings");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(MusicKeyEndToEndTest, MSilencesTheMusicAndBringsItBack) {
    ASSERT_NE(XvfbServer::shared(), nullptr) << "Xvfb did not start";
    char pattern[] = "/tmp/zel-music-key-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const std::string log = (dir / "zel-bricks.log").string();
    const fs::path audio = dir / "audio.raw";
    ChildProcess child =
        launch({}, dir.string(), log,
               {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio.string()}});
    ASSERT_GT(child.pid(), 0);
    const Window window = waitForWindow(display, "Zel Application", 30.0, &child);
    ASSERT_NE(window, 0u) << "no window; log in " << log;

    // The menu music sounds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!fs::exists(audio) || fs::file_size(audio) < 4 * 44100) &&
           std::chrono::steady_clock::now() < deadline) {
        sleepFor(0.05);
    }
    ASSERT_TRUE(fs::exists(audio)) << "no mix written; log in " << log;
    size_t samples = 0;
    EXPECT_GT(loudestAfterKey(audio, samples), 1000) << "the menu is silent before M";

    const std::string keys = "xdotool windowfocus --sync " + std::to_string(window) + " ";
    ASSERT_EQ(runShell(keys + "key m"), 0);
    const int off = loudestAfterKey(audio, samples);
    EXPECT_GT(samples, 44100u) << "the mix stopped being written";
    EXPECT_LT(off, 50) << "the music plays on after M";
    EXPECT_NE(settingsText().find("music=off\n"), std::string::npos) << settingsText();

    ASSERT_EQ(runShell(keys + "key m"), 0);
    EXPECT_GT(loudestAfterKey(audio, samples), 1000) << "the music did not come back";
    EXPECT_NE(settingsText().find("music=on\n"), std::string::npos) << settingsText();

    ASSERT_TRUE(child.running()) << "ended early; log in " << log;
    EXPECT_EQ(runShell(keys + "key Escape"), 0);
    EXPECT_EQ(waitForExit(child, 30.0), 0) << "log in " << log;
    XCloseDisplay(display);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
