// The sound generator and the sounds and music it made: the effects are what it makes now, and
// the committed MP3 tracks, decoded as a gapless player does (lame reads the encoder's delay and
// padding record), are of the right length and level and loop without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return rate ? double(frames()) / rate : 0.0; }
};

std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// 16-bit PCM WAV; the chunks are walked, so lame's extra chunks are skipped.
bool readWav(const fs::path& path, Wav& out) {
    const std::vector<char> b = bytesOf(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4)) {
        return false;
    }
    size_t p = 12;
    while (p + 8 <= b.size()) {
        uint32_t size;
        std::memcpy(&size, &b[p + 4], 4);
        if (!std::memcmp(&b[p], "fmt ", 4) && p + 24 <= b.size()) {
            uint16_t channels, bits;
            uint32_t rate;
            std::memcpy(&channels, &b[p + 10], 2);
            std::memcpy(&rate, &b[p + 12], 4);
            std::memcpy(&bits, &b[p + 22], 2);
            if (bits != 16) return false;
            out.channels = channels;
            out.rate = static_cast<int>(rate);
        } else if (!std::memcmp(&b[p], "data", 4)) {
            const size_t n = std::min<size_t>(size, b.size() - p - 8) / 2;
            out.samples.resize(n);
            std::memcpy(out.samples.data(), &b[p + 8], n * 2);
            return out.channels > 0;
        }
        p += 8 + size + (size & 1);
    }
    return false;
}

double peakOf(const Wav& w) {
    int loudest = 0;
    for (int16_t s : w.samples) loudest = std::max(loudest, std::abs(int(s)));
    return loudest / 32768.0;
}

double rmsOf(const Wav& w) {
    double sum = 0.0;
    for (int16_t s : w.samples) sum += (s / 32768.0) * (s / 32768.0);
    return w.samples.empty() ? 0.0 : std::sqrt(sum / w.samples.size());
}

class SoundgenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/soundgen-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    static int run(const std::string& command) { return std::system(command.c_str()); }
    static inline fs::path root;
};

// The effects are made again and must be the committed files, sample for sample give or take
// the last bit of rounding (a generator change without making them again, or an edited file,
// fails here). Both start sounding at once, end in silence, and leave the music room (peak
// well under full scale).
TEST_F(SoundgenTest, EffectsAreCurrentShortAndClean) {
    const std::string command = std::string(ZEL_BIN_DIR) + "/soundgen " + root.string() +
                                " Blip Powerup Clank Ting >/dev/null";
    ASSERT_EQ(run(command), 0);
    struct Effect {
        const char* path;
        double longest;  // seconds
    };
    for (const Effect e :
         {Effect{"assets/sound/Blip.wav", 0.15}, Effect{"assets/sound/Powerup.wav", 1.5},
          Effect{"assets/sound/Clank.wav", 0.3}, Effect{"assets/sound/Ting.wav", 0.4}}) {
        SCOPED_TRACE(e.path);
        Wav w, committed;
        ASSERT_TRUE(readWav(root / e.path, w));
        ASSERT_TRUE(readWav(fs::path(ZEL_SOURCE_DIR) / e.path, committed)) << "not committed";
        ASSERT_EQ(w.samples.size(), committed.samples.size());
        int worst = 0;
        for (size_t i = 0; i < w.samples.size(); ++i) {
            worst = std::max(worst, std::abs(int(w.samples[i]) - int(committed.samples[i])));
        }
        EXPECT_LE(worst, 1) << "make them again with: cmake --build build --target sounds";
        EXPECT_EQ(w.rate, 44100);
        EXPECT_LE(w.seconds(), e.longest);
        const double peak = peakOf(w);
        EXPECT_GT(peak, 0.3);
        EXPECT_LT(peak, 0.8);
        // Within the first 5 ms the sound is up; the last samples are silence.
        int early = 0;
        for (size_t i = 0; i < size_t(w.rate / 200) * w.channels; ++i) {
            early = std::max(early, std::abs(int(w.samples[i])));
        }
        EXPECT_GT(early, 3000);
        EXPECT_EQ(w.samples.back(), 0);
        EXPECT_EQ(w.samples[w.samples.size() - 2], 0);
    }
}

// Each track, decoded, lasts 30 to 90 seconds, sounds all the way through at a level below the
// effects, never clips, and its last sample runs into its first one no more steeply than the
// music moves anywhere inside: no click at the loop point.
TEST_F(SoundgenTest, MusicTracksLoopWithoutAClick) {
    for (const char* path :
         {"assets/music/660835_Drifter.mp3", "assets/music/646883_Bleep-vr3.mp3"}) {
        SCOPED_TRACE(path);
        const fs::path mp3 = fs::path(ZEL_SOURCE_DIR) / path;
        const fs::path wav = root / (fs::path(path).stem().string() + ".wav");
        ASSERT_EQ(run("lame --quiet --decode '" + mp3.string() + "' '" + wav.string() + "'"), 0)
            << "lame is needed to decode";
        Wav w;
        ASSERT_TRUE(readWav(wav, w));
        ASSERT_EQ(w.channels, 2);
        EXPECT_GE(w.seconds(), 30.0);
        EXPECT_LE(w.seconds(), 90.0);
        EXPECT_LT(peakOf(w), 0.9);
        EXPECT_GT(rmsOf(w), 0.05);

        // Every second has sound in it (no silent stretch, no track that ends early).
        const size_t second = size_t(w.rate) * 2;
        for (size_t s = 0; s + second <= w.samples.size(); s += second) {
            int loudest = 0;
            for (size_t i = s; i < s + second; ++i) {
                loudest = std::max(loudest, std::abs(int(w.samples[i])));
            }
            EXPECT_GT(loudest, 1000) << "silent around " << s / second << " s";
        }

        for (int c = 0; c < 2; ++c) {
            std::vector<int> steps;
            for (size_t i = 1; i < w.frames(); ++i) {
                steps.push_back(std::abs(w.samples[i * 2 + c] - w.samples[(i - 1) * 2 + c]));
            }
            std::sort(steps.begin(), steps.end());
            const int usual = steps[steps.size() * 999 / 1000];
            const int wrap = std::abs(w.samples[c] - w.samples[(w.frames() - 1) * 2 + c]);
            EXPECT_LE(wrap, usual) << "channel " << c;
        }
    }
}

}  // namespace
