// game_frames: what a frame of the real game costs. Starts the application with the game's Flow
// (the same App, Flow, pictures, shaders and music as zel-bricks), headless on a surfaceless EGL
// context or in a real X window through the game's own window and EGL start-up, lets the
// runner's autoplayer click Start and play level 0, and times every frame (update, clear,
// render, and the buffer swap, or glFinish headless). The game advances by a fixed step of 1/60 s
// a frame, so every run plays the same level the same way whatever the machine's speed.
//
//   game_frames headless|window [--frames N] [--size WxH] [--hide PIECE]... [--backdrop direct]
//   [--quality auto|low|high]
//
// --hide Aura or --hide Background leaves that backdrop pass out (the piece is made invisible),
// so the cost of each pass shows on its own. --backdrop direct draws the backdrop straight into
// the window every frame instead of through its cached layer (the way of drawing before it).
// --quality chooses the window configuration as the game's option does (auto by the renderer).
//
// Prints one line:
//   MODE THREADS PASSES MENU_MS FRAMES MEDIAN_MS P90_MS P99_MS MAX_MS
// MENU_MS: from the start of main to the end of the first presented frame that shows the menu
// with every image ready (nothing left with the loading thread). The frame figures are over the
// frames in which a level is played (from the first frame after Start to the level's end, or N
// frames in all). THREADS is LP_NUM_THREADS as set ("-" when unset: llvmpipe uses every core).

#include <GLES2/gl2.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/zel-bricks/MusicOutput.h"
#include "app/zel-bricks/SoundOutput.h"
#include "game/flow/BackdropLayer.h"
#include "game/flow/Flow.h"
#include "game/meta/WindowMessages.h"
#include "game/play/Game.h"
#include "platform/EglStartup.h"
#include "platform/FrameLoop.h"
#include "platform/HeadlessContext.h"
#include "platform/MessageQueue.h"
#include "platform/WinMain.h"
#include "platform/WinUtils.h"
#include "platform/WindowProc.h"
#include "platform/X11Window.h"
#include "platform/XEventTranslator.h"
#include "tools/zel-run/Autoplayer.h"
#include "tools/zel-run/StageFlow.h"
#include "zel/app/App.h"
#include "zel/core/Screen.h"
#include "zel/resources/ResourceManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class BenchBackend : public zel::platform::FrameBackend {
  public:
    BenchBackend(Clock::time_point processStart, int maxFrames, zel::platform::EglStartup* egl,
                 const zel::platform::X11Window* window)
        : m_processStart(processStart), m_maxFrames(maxFrames), m_egl(egl), m_window(window) {
        if (window) m_context = window->eventContext();
    }

    void beginFrame(int frame) override {
        m_frame = frame;
        m_autoplayer.frame(frame);
        m_frameStart = Clock::now();
    }
    bool swapBuffers() override {
        if (m_egl) return m_egl->swapBuffers();
        glFinish();
        return true;
    }
    void endFrame(int) override {
        const double ms = msSince(m_frameStart);
        bricks::Flow* flow = zelrun::findFlow();
        if (!flow) return;
        if (m_menuMs < 0.0 && flow->state() == bricks::Flow::State::Menu &&
            zel::ResourceManager::instance().pendingCount() == 0) {
            m_menuMs = msSince(m_processStart);
        }
        if (flow->state() == bricks::Flow::State::Playing && flow->game->playing()) {
            if (!m_playing)
                m_playing = true;  // the frame of the tap itself is not one of play
            else
                frameMs.push_back(ms);
        } else if (m_playing) {
            m_levelOver = true;
        }
    }
    bool peekMessage(zel::platform::Message& out) override {
        if (zel::platform::MessageQueue::instance().take(out)) return true;
        if (!m_window || !m_window->display()) return false;
        return zel::platform::nextWindowMessage(m_window->display(), m_context, out);
    }
    bool done(int framesRun) const override { return m_levelOver || framesRun >= m_maxFrames; }
    bool framebufferSize(int& width, int& height) const override {
        if (m_egl) return m_egl->surfaceSize(width, height);
        width = zel::Screen::current().realWidth;  // the headless framebuffer is made at this size
        height = zel::Screen::current().realHeight;
        return true;
    }

    float clockReading() const { return static_cast<float>(m_frame) / 60.0f; }

    std::vector<double> frameMs;
    double menuMs() const { return m_menuMs; }

  private:
    Clock::time_point m_processStart;
    Clock::time_point m_frameStart;
    int m_maxFrames;
    int m_frame = 0;
    zel::platform::EglStartup* m_egl;
    const zel::platform::X11Window* m_window;
    zel::platform::XEventContext m_context{};
    zelrun::Autoplayer m_autoplayer;
    double m_menuMs = -1.0;
    bool m_playing = false;
    bool m_levelOver = false;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(p * (values.size() - 1) + 0.5));
    return values[index];
}

int usage() {
    std::fprintf(stderr,
                 "usage: game_frames headless|window [--frames N] [--size WxH] [--hide PIECE]...\n"
                 "                   [--backdrop direct] [--quality auto|low|high]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point processStart = Clock::now();
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    if (mode != "headless" && mode != "window") return usage();
    int maxFrames = 20000;
    int width = 1024, height = 768;
    std::vector<std::string> hidden;
    bool directBackdrop = false;
    zel::platform::RenderQuality quality = zel::platform::RenderQuality::Auto;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) {
            maxFrames = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--hide") == 0) {
            hidden.push_back(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--backdrop") == 0) {
            if (std::strcmp(argv[i + 1], "direct") != 0) return usage();
            directBackdrop = true;
        } else if (std::strcmp(argv[i], "--quality") == 0) {
            if (!zel::platform::parseRenderQuality(argv[i + 1], quality)) return usage();
        } else if (std::strcmp(argv[i], "--size") == 0) {
            if (std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) return usage();
        } else {
            return usage();
        }
    }
    if (maxFrames <= 0 || width <= 0 || height <= 0) return usage();
    if (!zel::platform::enterDataRoot() && ::chdir(ZEL_BENCH_DATA) != 0) {
        std::fprintf(stderr, "game_frames: no data root\n");
        return 1;
    }

    bricks::routeMusicToAudioEngine();
    bricks::routeSoundEffectsToAudioEngine();
    // The screens and the paddle hear the window's messages (the autoplayer's keys among them).
    bricks::setWindowMessages(&zel::platform::WinUtils::instance());
    zel::App::setRootFactory([] { return new bricks::Flow(); });
    zel::Screen::setRealSize(width, height);

    zel::platform::HeadlessContext headless;
    zel::platform::X11Window window;
    zel::platform::EglStartup egl;
    Display* deviceContext = nullptr;
    if (mode == "headless") {
        if (!headless.create(width, height, quality)) {
            std::fprintf(stderr, "game_frames: %s\n", headless.error().c_str());
            return 1;
        }
    } else {
        XInitThreads();
        zel::platform::X11Window::installErrorHandler();
        (void)window.registerClass(zel::platform::WindowClass());  // create fails without it
        if (!window.create("Zel Application", width, height, false)) {
            std::fprintf(stderr, "game_frames: no window (is DISPLAY set?)\n");
            return 1;
        }
        zel::platform::WinUtils::instance().setWindow(window.handle());
        deviceContext = XOpenDisplay(nullptr);
        if (!deviceContext || !egl.start(reinterpret_cast<EGLNativeDisplayType>(deviceContext),
                                         static_cast<EGLNativeWindowType>(window.window()),
                                         window.handle(), quality)) {
            std::fprintf(stderr, "game_frames: EGL start-up failed\n");
            return 1;
        }
        // Frame times of the work itself: no wait for the display (EGL's default is 1).
        egl.setSwapInterval(0);
    }

    BenchBackend backend(processStart, maxFrames, mode == "window" ? &egl : nullptr,
                         mode == "window" ? &window : nullptr);
    zel::App::setFrameClock([&backend] { return backend.clockReading(); });
    zel::App::instance();
    std::string passes = "all";
    if (bricks::Flow* flow = zelrun::findFlow()) {
        auto* layer = dynamic_cast<bricks::BackdropLayer*>(flow->getChildByName("Backdrop"));
        if (directBackdrop) {
            if (!layer) {
                std::fprintf(stderr, "game_frames: the flow has no backdrop layer\n");
                return 2;
            }
            layer->cached = false;
            passes = "direct-backdrop";
        }
        for (const std::string& piece : hidden) {
            // The backdrop's pieces sit in its layer's content.
            zel::DisplayObject* child = flow->getChildByName(piece);
            if (!child && layer) child = layer->content->getChildByName(piece);
            if (!child) {
                std::fprintf(stderr, "game_frames: the flow has no %s\n", piece.c_str());
                return 2;
            }
            child->visible = false;
            passes = passes == "all" || passes == "direct-backdrop"
                         ? (passes == "all" ? "" : passes + ",") + "no-" + piece
                         : passes + "," + piece;
        }
    }
    // The figures are printed whatever ended the run (the window closed, the frames done).
    (void)zel::platform::runFrameLoop(backend);

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("%-8s %-7s %-22s %8.1f %6zu %9.2f %9.2f %9.2f %9.2f\n", mode.c_str(),
                threads ? threads : "-", passes.c_str(), backend.menuMs(), backend.frameMs.size(),
                percentile(backend.frameMs, 0.5), percentile(backend.frameMs, 0.9),
                percentile(backend.frameMs, 0.99),
                backend.frameMs.empty()
                    ? 0.0
                    : *std::max_element(backend.frameMs.begin(), backend.frameMs.end()));
    std::fflush(stdout);
    // Like the game, end without tearing the application down (the audio thread may still run).
    std::_Exit(0);
}
