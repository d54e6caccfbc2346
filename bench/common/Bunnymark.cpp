/*
 * Supplies the deterministic workload and the measuring for the benchmark programs. Parsed options
 * size the flock and the timer; each frame then steps the flock, draws it and reports its end to
 * the timer, whose stored intervals become the median and 90th percentile of the result line. The
 * random state belongs to the flock and is used both for placing bunnies and for floor kicks, so
 * the order of its calls is part of the workload. Results go to stdout and diagnostics to stderr,
 * which keeps the result line easy to collect.
 */
#include "common/Bunnymark.h"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace bunny {

bool parseOptions(int argc, char** argv, Options& options, const char* program) {
    auto usage = [&] {
        std::fprintf(
            stderr,
            "usage: %s N FRAMES [--window framework|default] [--warmup W] [--driver NAME]\n",
            program);
        return false;
    };
    if (argc < 3) return usage();
    // atoi gives 0 for text that is not a number, so "abc" is turned away by the check for
    // positive values below.
    options.count = std::atoi(argv[1]);
    options.frames = std::atoi(argv[2]);
    if (options.count <= 0 || options.frames <= 0) return usage();
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a name at the very end of the line is an error.
        if (i + 1 >= argc) return usage();
        const std::string value = argv[++i];
        if (arg == "--window") {
            if (value == "framework")
                options.window = WindowConfig::Framework;
            else if (value == "default")
                options.window = WindowConfig::Default;
            else
                return usage();
        } else if (arg == "--warmup") {
            options.warmup =
                std::max(1, std::atoi(value.c_str()));  // the first interval needs a previous frame
        } else if (arg == "--driver") {
            options.driver = value;
        } else {
            return usage();
        }
    }
    return true;
}

// A zero state would stay zero under xorshift for ever, so seed 0 becomes 1. Each bunny takes four
// numbers in the order x, y, vx, vy; reordering them changes the whole run.
Flock::Flock(int count, uint32_t seed) : m_state(seed ? seed : 1u) {
    bunnies.resize(size_t(count));
    for (Bunny& b : bunnies) {
        b.x = random01() * MaxX;
        b.y = random01() * MaxY;
        b.vx = random01() * 10.0f - 5.0f;
        b.vy = random01() * 10.0f - 5.0f;
    }
}

float Flock::random01() {
    // xorshift32: cheap, deterministic, the same sequence in every program
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The largest result
    // is 16777215/16777216, so 1.0 is never reached.
    return float(m_state >> 8) * (1.0f / 16777216.0f);
}

void Flock::step() {
    for (Bunny& b : bunnies) {
        b.x += b.vx;
        b.y += b.vy;
        // Added after the move, so this frame's gravity first shows in the next frame's position.
        b.vy += Gravity;
        if (b.x > MaxX) {
            b.vx = -b.vx;
            // Putting the bunny back on the edge keeps it from being found outside again next
            // frame and having its speed flipped back.
            b.x = MaxX;
        } else if (b.x < 0.0f) {
            b.vx = -b.vx;
            b.x = 0.0f;
        }
        if (b.y > MaxY) {
            // The bounce keeps 85% of the speed: falling at 10 turns into rising at 8.5. About
            // half of the bounces then get up to 6 more upwards. The second random number is drawn
            // only for those, so the sequence depends on the motion.
            b.vy *= -0.85f;
            b.y = MaxY;
            if (random01() > 0.5f) b.vy -= random01() * 6.0f;
        } else if (b.y < 0.0f) {
            b.vy = 0.0f;
            b.y = 0.0f;
        }
    }
}

std::vector<uint8_t> makeImage() {
    std::vector<uint8_t> pixels(size_t(ImageSize) * ImageSize * 4);
    // For radius 10, a distance of 8.5 gives 1, 9.25 gives 0.5 and 10 gives 0.
    auto coverage = [](float d, float radius) {
        // 1 inside, 0 outside, a 1.5-pixel soft rim
        return std::clamp((radius - d) / 1.5f, 0.0f, 1.0f);
    };
    for (int y = 0; y < ImageSize; ++y) {
        for (int x = 0; x < ImageSize; ++x) {
            // Distances are taken from the pixel's centre, hence the half.
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float body = coverage(std::hypot(px - 16.0f, py - 21.0f), 10.0f);
            // Stretching the x distance by 2.2 narrows the circle to an ellipse, about 3.2 pixels
            // to each side and 7 up and down.
            const float earL = coverage(std::hypot((px - 11.0f) * 2.2f, py - 8.0f), 7.0f);
            const float earR = coverage(std::hypot((px - 21.0f) * 2.2f, py - 8.0f), 7.0f);
            const float a = std::max(body, std::max(earL, earR));
            uint8_t* p = &pixels[(size_t(y) * ImageSize + x) * 4];
            // The shading darkens downwards and stays within a byte: in row 31 red is 235 - 62 =
            // 173 and green 230 - 93 = 137.
            p[0] = uint8_t(235 - y * 2);
            p[1] = uint8_t(230 - y * 3);
            p[2] = uint8_t(240);
            p[3] = uint8_t(std::lround(a * 230.0f));  // never fully opaque: blending matters
        }
    }
    return pixels;
}

void FrameTimer::frameDone() {
    const auto now = std::chrono::steady_clock::now();
    // The interval ending at frame index m_done; frames 0 .. warmup-1 are the warm-up.
    if (m_done >= m_warmup) {
        // With a warm-up of 30, the first interval stored runs from the end of frame 29 to the end
        // of frame 30. A warm-up of at least 1 guarantees that m_last has been set by then.
        m_intervals.push_back(std::chrono::duration<double, std::milli>(now - m_last).count());
    }
    m_last = now;
    ++m_done;
}

double FrameTimer::medianMs() const {
    if (m_intervals.empty()) return 0.0;
    std::vector<double> sorted = m_intervals;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    // An even count averages the two middle values: 1, 2, 3, 10 gives 2.5. No samples gave 0
    // above.
    return n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
}

double FrameTimer::percentileMs(double p) const {
    if (m_intervals.empty()) return 0.0;
    std::vector<double> sorted = m_intervals;
    std::sort(sorted.begin(), sorted.end());
    // nearest rank
    size_t rank = size_t(std::ceil(p / 100.0 * double(sorted.size())));
    // For 300 samples, p = 90 gives rank 270, index 269. The clamp covers p = 0, whose rank 0
    // would index before the start.
    rank = std::clamp<size_t>(rank, 1, sorted.size());
    return sorted[rank - 1];
}

void printResult(const std::string& name, int count, const FrameTimer& timer,
                 double drawsPerFrame) {
    char draws[32];
    if (drawsPerFrame < 0) {
        std::snprintf(draws, sizeof draws, "-");
    } else if (std::fabs(drawsPerFrame - std::round(drawsPerFrame)) < 1e-9) {
        // A whole average prints without decimals, so one draw per frame reads "1" and a fraction
        // such as 1.5 reads "1.50".
        std::snprintf(draws, sizeof draws, "%.0f", drawsPerFrame);
    } else {
        std::snprintf(draws, sizeof draws, "%.2f", drawsPerFrame);
    }
    std::printf("%s %d %.3f %.3f %s\n", name.c_str(), count, timer.medianMs(),
                timer.percentileMs(90.0), draws);
    std::fflush(stdout);
}

void printConfig(const std::string& name, int depthBits, int stencilBits, int samples,
                 const char* renderer) {
    std::fprintf(stderr,
                 "%s: depth %d, stencil %d, samples %d, renderer \"%s\", llvmpipe threads %d\n",
                 name.c_str(), depthBits, stencilBits, samples, renderer ? renderer : "?",
                 llvmpipeThreadCount());
}

int llvmpipeThreadCount() {
    int count = 0;
    DIR* dir = opendir("/proc/self/task");
    // -1 says the thread list could not be read, as distinct from 0 threads found.
    if (!dir) return -1;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (name.rfind("llvmpipe-", 0) == 0) ++count;
    }
    closedir(dir);
    return count;
}

}  // namespace bunny
