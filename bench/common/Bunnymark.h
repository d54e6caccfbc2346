#pragma once
// What every bunnymark program shares, so that they differ only in how they draw: the command
// line, the bunny motion (same seed, same arithmetic), the 32 x 32 image, the frame timer and the
// one result line "NAME N MS_MEDIAN MS_P90 DRAWS_PER_FRAME".

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bunny {

constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 768;
constexpr int ImageSize = 32;

// Window configurations a program can ask for.
enum class WindowConfig {
    Framework,  // the framework's high-quality request: depth 24, 4x multisampling
    Default,    // whatever the library gives when nothing is asked for
    // What the framework picks by itself (quality auto): on a software renderer no depth and no
    // multisampling, else the high-quality request. The framework's own default window.
    FrameworkChoice,
};

struct Options {
    int count = 1000;  // N bunnies
    int frames = 300;  // measured frames
    int warmup = 30;   // frames run before measuring (at least 1)
    WindowConfig window = WindowConfig::Framework;
    std::string driver;  // library-specific choice (the SDL2 render driver)

    // Frames 0 .. warmup-1 warm up; frames warmup .. warmup+frames-1 are measured, each from the
    // end of the frame before it.
    int totalFrames() const { return warmup + frames; }
};

// argv: N FRAMES [--window framework|default] [--warmup W] [--driver NAME]
// Prints the usage and returns false when the command line does not parse.
bool parseOptions(int argc, char** argv, Options& options, const char* program);

struct Bunny {
    float x, y;    // top-left corner, window pixels
    float vx, vy;  // pixels per frame
};

// The flock moves by a fixed step per frame (no wall-clock time), so every program does the same
// arithmetic on the same numbers: gravity, bouncing off the window edges, a random kick on the
// floor. Bunnies start spread over the window so the raster work is spread too from frame one.
class Flock {
  public:
    explicit Flock(int count, uint32_t seed = 12345u);
    void step();
    std::vector<Bunny> bunnies;

    static constexpr float Gravity = 0.5f;
    static constexpr float MaxX = float(WindowWidth - ImageSize);
    static constexpr float MaxY = float(WindowHeight - ImageSize);

  private:
    float random01();  // [0, 1)
    uint32_t m_state;
};

// 32 x 32 RGBA, straight alpha: a round body with two ears and a soft, partly transparent edge,
// so the blending does real work on every pixel. Row 0 is the top row.
std::vector<uint8_t> makeImage();

// Frame-to-frame intervals after the warm-up, from the end of one frame (after the buffer swap)
// to the end of the next.
class FrameTimer {
  public:
    explicit FrameTimer(int warmup) : m_warmup(warmup) {}
    void frameDone();
    double medianMs() const;
    double percentileMs(double p) const;
    size_t samples() const { return m_intervals.size(); }

  private:
    int m_warmup;
    int m_done = 0;
    std::chrono::steady_clock::time_point m_last;
    std::vector<double> m_intervals;  // milliseconds
};

// Writes the result line on stdout. drawsPerFrame < 0 prints "-" (not counted).
void printResult(const std::string& name, int count, const FrameTimer& timer, double drawsPerFrame);

// Diagnostics on stderr: what the window really got, and how many llvmpipe threads run.
void printConfig(const std::string& name, int depthBits, int stencilBits, int samples,
                 const char* renderer);
int llvmpipeThreadCount();  // threads of this process named "llvmpipe-*"

}  // namespace bunny
