/*
 * Starts the game as a child process with its output in a log, and reads back what it drew through
 * XGetImage as plain RGB or RGBA values. Screenshots and the paddle search both work on the byte
 * layout that windowPixels produces: four bytes a pixel, rows packed from the top. The Start
 * button's place comes from a separate headless run, whose log is parsed, so no window is needed
 * for it.
 */
#include "tests/support/x11/GameProcess.h"

#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

#include "platform/HeadlessContext.h"

namespace zel::test {

ChildProcess launch(const std::vector<std::string>& args, const std::string& workingDir,
                    const std::string& logPath, const Environment& environment) {
    return launchProgram(std::string(ZEL_BIN_DIR) + "/zel-bricks", args, workingDir, logPath,
                         environment);
}

ChildProcess launchProgram(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workingDir, const std::string& logPath,
                           const Environment& environment) {
    testsupport::ChildOptions options;
    options.workingDir = workingDir;
    options.outputPath = options.errorPath = logPath;
    // The game's log file goes to the test's folder, not the user's.
    options.environment = environment;
    options.environment.emplace_back("XDG_STATE_HOME", workingDir + "/state");
    ChildProcess child;
    // The result of the start is not looked at here; the child is returned either way, and the
    // caller tells a failure by its pid().
    child.start(program, args, options);
    return child;
}

// The window's pixel at (x, y), read from the server (Xvfb keeps every window's contents).
Rgb windowPixel(Display* display, Window window, int x, int y) {
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return {-1, -1, -1};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    // The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7: 0x336699 gives
    // 51, 102, 153. The masks belong to the image, so this comes before XDestroyImage.
    const Rgb rgb{static_cast<int>((pixel & image->red_mask) >> 16),
                  static_cast<int>((pixel & image->green_mask) >> 8),
                  static_cast<int>(pixel & image->blue_mask)};
    XDestroyImage(image);
    return rgb;
}

std::vector<uint8_t> windowPixels(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // In a window 1024 wide, pixel (2, 1) starts at byte (1 * 1024 + 2) * 4 = 4104.
            uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = static_cast<uint8_t>((p & image->red_mask) >> 16);
            out[1] = static_cast<uint8_t>((p & image->green_mask) >> 8);
            out[2] = static_cast<uint8_t>(p & image->blue_mask);
            out[3] = 255;
        }
    }
    XDestroyImage(image);
    return rgba;
}

void saveScreenshot(Display* display, Window window, int width, int height,
                    const std::string& path) {
    const std::vector<uint8_t> rgba = windowPixels(display, window, width, height);
    // For a person to look at after a failure; no test depends on it.
    if (!rgba.empty()) (void)zel::platform::writeRgbaPng(path, rgba.data(), width, height);
}

bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

bool startButton(const std::filesystem::path& dir, int& x, int& y) {
    const std::filesystem::path log = dir / "runner.log";
    testsupport::ChildOptions options;
    options.outputPath = options.errorPath = "/dev/null";
    const testsupport::ChildRun run = testsupport::runChild(
        std::string(ZEL_BIN_DIR) + "/zel-run",
        {"--autoplay-levels", "0", "--frames", "120", "--log", log.string()}, options, 120);
    if (run.status != 0) return false;
    const std::string text = testsupport::readText(log);
    const size_t at = text.find("autoplay clicks Start at (");
    // Both numbers must parse. On false, x and y may be untouched or half set, so callers use them
    // only after true.
    return at != std::string::npos &&
           std::sscanf(text.c_str() + at, "autoplay clicks Start at (%d, %d)", &x, &y) == 2;
}

double paddleCentre(const std::vector<uint8_t>& rgba) {
    // This also catches the empty vector of a failed read. The rows below are stepped at 1024
    // pixels, so the picture must be exactly that wide.
    if (rgba.size() < size_t(1024) * 768 * 4) return -1.0;
    long sum = 0, n = 0;
    for (int y = 706; y < 726; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const uint8_t* c = &rgba[(static_cast<size_t>(y) * 1024 + x) * 4];
            // Red must stand out, not just be bright: (200, 110, 60) counts, (200, 130, 60) does
            // not, as 200 is not above 210.
            if (c[0] > 150 && c[0] > c[1] + 80 && c[0] > c[2] + 80) {
                sum += x;
                ++n;
            }
        }
    }
    // Fewer than 100 of the 20480 pixels looked at is taken as no paddle. Otherwise the mean
    // column is the centre: columns 400 to 499 evenly filled give 449.5.
    return n < 100 ? -1.0 : static_cast<double>(sum) / static_cast<double>(n);
}

}  // namespace zel::test
