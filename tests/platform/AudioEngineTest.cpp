// The audio engine on the real SDL2_mixer, listened to through SDL's "disk" driver, which writes
// the mix as raw signed 16-bit stereo at 44.1 kHz to a file in real time. Each check reads the
// part of that file mixed after the call it is about.

#include <gtest/gtest.h>

#include "platform/AudioEngine.h"
#include "tools/soundgen/WavHeader.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using zel::platform::AudioEngine;

namespace {

constexpr int Rate = 44100;
constexpr size_t BytesPerSecond = Rate * 4;  // two 16-bit channels

size_t bytesFor(double seconds) { return static_cast<size_t>(seconds * Rate) * 4; }

// Mixed audio reaches the file up to a device buffer and a stdio buffer after it was mixed;
// skipping this much after a call makes sure what is read was mixed after the call returned.
const size_t Settle = bytesFor(0.15);

// A 16-bit stereo WAV of a sine at `hz` whose amplitude follows `level(t)`, t in seconds.
void writeWav(const fs::path& path, double seconds, double hz,
              const std::function<double(double)>& level) {
    const uint32_t frames = static_cast<uint32_t>(seconds * Rate);
    std::vector<int16_t> samples(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / Rate;
        const double v = level(t) * std::sin(2.0 * M_PI * hz * t);
        samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    const uint32_t data = frames * 4;
    std::ofstream out(path, std::ios::binary);
    soundgen::writeWavHeader(out, Rate, data);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
}

class AudioEngineTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/zel-audio-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        output = dir / "mix.raw";
        // Before the engine's first use: the device is opened once per process.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);

        auto steady = [](double) { return 0.3; };
        // Whole numbers of cycles, so a file played in a loop is one unbroken sine.
        writeWav(dir / "a.wav", 2.0, 440.0, steady);
        writeWav(dir / "b.wav", 2.0, 552.0, steady);
        writeWav(dir / "short.wav", 0.25, 440.0, steady);
        writeWav(dir / "ramp.wav", 2.0, 440.0, [](double t) { return 0.4 * t; });
        // The same sounds as MP3, the way the game's music is made.
        for (const char* name : {"a", "b", "short", "ramp"}) {
            const std::string command = "lame --quiet -b 192 " + (dir / name).string() + ".wav " +
                                        (dir / name).string() + ".mp3";
            ASSERT_EQ(std::system(command.c_str()), 0) << "lame is needed: " << command;
        }
        std::ofstream(dir / "text.wav") << std::string(4000, 'x');
        std::ofstream(dir / "text.mp3") << std::string(4000, 'x');
        std::ofstream(dir / "empty.wav");
        fs::create_directory(dir / "folder.wav");
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }

    void SetUp() override { ASSERT_EQ(engine().driverName(), "disk"); }
    void TearDown() override { engine().stopAll(); }

    static AudioEngine& engine() { return AudioEngine::instance(); }
    static std::string fixture(const std::string& name) { return (dir / name).string(); }

    // How much the device has written so far, in whole frames.
    static size_t mark() {
        std::error_code ec;
        const auto size = fs::file_size(output, ec);
        return ec ? 0 : static_cast<size_t>(size) / 4 * 4;
    }

    // The left channel of the output from `from` for `length` bytes, once written.
    static std::vector<int16_t> left(size_t from, size_t length) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (mark() < from + length) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the disk driver stopped writing";
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(output, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> samples(length / 2);
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(length));
        std::vector<int16_t> channel(samples.size() / 2);
        for (size_t i = 0; i < channel.size(); ++i) channel[i] = samples[2 * i];
        return channel;
    }
    // The loudest sample (0 to 1) of the output from `from` for `length` bytes.
    static double peak(size_t from, size_t length) {
        const std::vector<int16_t> samples = left(from, length);
        if (samples.empty()) return -1.0;
        int loudest = 0;
        for (int16_t s : samples) loudest = std::max(loudest, std::abs(int(s)));
        return loudest / 32768.0;
    }
    // The largest change from one sample to the next (0 to 2): a gap or a jump is a click.
    static double largestStep(size_t from, size_t length) {
        const std::vector<int16_t> samples = left(from, length);
        int largest = 0;
        for (size_t i = 1; i < samples.size(); ++i) {
            largest = std::max(largest, std::abs(int(samples[i]) - int(samples[i - 1])));
        }
        return largest / 32768.0;
    }
    // The loudest sample of the quietest 5 ms stretch (longer than a period of the fixtures'
    // sines): a gap of silence, even one faded in and out, brings it near zero.
    static double quietestStretch(size_t from, size_t length) {
        const std::vector<int16_t> samples = left(from, length);
        const size_t stretch = Rate / 200;
        int quietest = 32768;
        for (size_t start = 0; start + stretch <= samples.size(); start += stretch / 2) {
            int loudest = 0;
            for (size_t i = start; i < start + stretch; ++i) {
                loudest = std::max(loudest, std::abs(int(samples[i])));
            }
            quietest = std::min(quietest, loudest);
        }
        return quietest / 32768.0;
    }
    // The loudest sample of `seconds` of output mixed after the call that preceded `at`.
    static double peakAfter(size_t at, double seconds, double later = 0.0) {
        return peak(at + Settle + bytesFor(later), bytesFor(seconds));
    }

    static inline fs::path dir;
    static inline fs::path output;
};

TEST_F(AudioEngineTest, SoundsWhilePlayingAndStopAllSilencesEverything) {
    EXPECT_EQ(peakAfter(mark(), 0.1), 0.0) << "nothing plays yet";
    for (const char* name : {"a.wav", "a.mp3"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(engine().play(fixture(name), false), 0u);
        EXPECT_GT(peakAfter(mark(), 0.2), 0.2);
        engine().stopAll();
        EXPECT_EQ(peakAfter(mark(), 0.3), 0.0);
    }
    // Music and effects at once, then both stopped by the one call.
    engine().play(fixture("a.mp3"), true);
    engine().play(fixture("b.wav"), true);
    EXPECT_GT(peakAfter(mark(), 0.2), 0.45);
    engine().stopAll();
    EXPECT_EQ(peakAfter(mark(), 0.3), 0.0);
}

// A looped file still sounds after two of its own lengths, and runs from its end into its
// beginning without a gap (the MP3 one thanks to the encoder's delay and padding record); played
// once it has ended by then.
TEST_F(AudioEngineTest, LoopedFileRepeatsWithoutAGapAndAFilePlayedOnceEnds) {
    // A sine of 0.3 at 440 Hz changes by at most 0.019 from one sample to the next.
    const double smooth = 0.3 * 2.0 * M_PI * 440.0 / Rate;
    for (const char* name : {"short.wav", "short.mp3"}) {
        SCOPED_TRACE(name);
        size_t at = mark();
        engine().play(fixture(name), true);
        EXPECT_GT(peakAfter(at, 0.1, 0.6), 0.2) << "looping";
        // 0.3 s holds at least one loop point.
        const size_t loopPoint = at + Settle + bytesFor(0.3);
        EXPECT_LT(largestStep(loopPoint, bytesFor(0.3)), 1.5 * smooth) << "a click";
        EXPECT_GT(quietestStretch(loopPoint, bytesFor(0.3)), 0.2) << "a gap";
        engine().stopAll();

        at = mark();
        engine().play(fixture(name), false);
        EXPECT_EQ(peakAfter(at, 0.1, 0.6), 0.0) << "once";
        engine().stopAll();
    }
}

// The ramp grows louder over two seconds: played again after 1.2 s it must start quiet again,
// neither carry on loud nor sound twice.
TEST_F(AudioEngineTest, SamePathRestartsAndDifferentPathsSoundTogether) {
    for (const char* ext : {".wav", ".mp3"}) {
        SCOPED_TRACE(ext);
        const std::string ramp = fixture(std::string("ramp") + ext);
        size_t at = mark();
        engine().play(ramp, false);
        EXPECT_GT(peakAfter(at, 0.1, 1.1), 0.4);
        at = mark();
        engine().play(ramp, false);
        EXPECT_LT(peakAfter(at, 0.1), 0.2) << "restarted from its beginning";
        engine().stopAll();

        // 0.3 each: together they reach about 0.6, one alone 0.3.
        engine().play(fixture(std::string("a") + ext), false);
        engine().play(fixture(std::string("b") + ext), false);
        EXPECT_GT(peakAfter(mark(), 0.2), 0.45) << "both sound";
        engine().stopAll();
    }
}

TEST_F(AudioEngineTest, MissingOrUnplayableFileStaysSilentAndTheEngineKeepsWorking) {
    for (const std::string name :
         {"missing.wav", "missing.mp3", "text.wav", "text.mp3", "empty.wav", "folder.wav"}) {
        SCOPED_TRACE(name);
        engine().play(fixture(name), true);
        EXPECT_EQ(peakAfter(mark(), 0.15), 0.0);
        engine().play(fixture("a.wav"), false);
        EXPECT_GT(peakAfter(mark(), 0.1), 0.2) << "still working";
        engine().stopAll();
    }
}

// audio-probe runs the engine in a process of its own with the environment given.
struct ProbeRun {
    int status = -1;
    std::string out, err;
};

ProbeRun runProbe(const std::string& environment, const std::string& arguments) {
    const fs::path dir = fs::temp_directory_path() / ("zel-probe-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string command = "env -u SDL_AUDIODRIVER -u SDL_DISKAUDIOFILE " + environment + " " +
                                ZEL_BIN_DIR "/audio-probe " + arguments + " >" +
                                (dir / "out").string() + " 2>" + (dir / "err").string();
    ProbeRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    run.out = slurp(dir / "out");
    run.err = slurp(dir / "err");
    fs::remove_all(dir);
    return run;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// With no device (here: a driver that does not exist) the engine runs on the silent driver and
// plays without complaint; the log says once that the game plays silently, and why. The machine's
// default device, which on a machine without a sound card is no device at all, says the same
// once or nothing.
TEST(AudioEngineDevice, WithoutADeviceItRunsSilentlyAndSaysSoOnce) {
    const ProbeRun none =
        runProbe("SDL_AUDIODRIVER=bogus", "assets/sound/Blip.wav assets/sound/NoSuchSound.wav");
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.out.find("driver dummy\n"), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find("play assets/sound/Blip.wav 0\n"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("play assets/sound/NoSuchSound.wav 0\n"), std::string::npos)
        << none.out;
    EXPECT_EQ(count(none.err, "\n"), 1u) << none.err;
    EXPECT_EQ(count(none.err, "the game plays silently"), 1u) << none.err;
    EXPECT_NE(none.err.find("SDL_AUDIODRIVER=bogus"), std::string::npos) << none.err;

    const ProbeRun standard = runProbe("", "");
    EXPECT_EQ(standard.status, 0);
    EXPECT_EQ(standard.out.find("driver \n"), std::string::npos) << standard.out;
    EXPECT_LE(count(standard.err, "\n"), 1u) << standard.err;
    EXPECT_EQ(count(standard.err, "\n"), count(standard.err, "the game plays silently"))
        << standard.err;
}

}  // namespace
