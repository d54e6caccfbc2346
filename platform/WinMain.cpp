#include "platform/WinMain.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/DamagePresenter.h"
#include "platform/EglStartup.h"
#include "platform/FrameLoop.h"
#include "platform/FramePacer.h"
#include "platform/HelpText.h"
#include "platform/MessageQueue.h"
#include "platform/RenderQuality.h"
#include "platform/RendererThreads.h"
#include "platform/UserLog.h"
#include "platform/WinUtils.h"
#include "platform/WindowIcon.h"
#include "platform/WindowProc.h"
#include "platform/X11Window.h"
#include "platform/XEventTranslator.h"
#include "platform/XMessageBox.h"
#include "zel/app/App.h"
#include "zel/app/LiveReload.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/core/WindowMode.h"
#include "zel/render/Renderer.h"

namespace zel::platform {

namespace {

// Presents each frame through EGL and feeds the loop: a posted message first (Escape posts
// WM_CLOSE), then the next X event that becomes a message. Never waits for events; after each
// frame the pacer sleeps out the rest of the frame's slot. A change of the window's size, seen
// in its ConfigureNotify events, reaches the application before the next frame's update.
// With a presenter (partial redraws), a frame that changed only part of the window shows only
// that part, and an Expose (the server lost some of the window's picture) draws the next frame
// whole.
class X11FrameBackend : public FrameBackend {
  public:
    X11FrameBackend(EglStartup& egl, const X11Window& window, int framesPerSecond,
                    DamagePresenter* presenter)
        : m_egl(egl),
          m_window(window),
          m_context(window.eventContext()),
          m_pacer(framesPerSecond),
          m_presenter(presenter) {
        m_context.onResize = [this](int width, int height) {
            m_pendingWidth = width;
            m_pendingHeight = height;
            m_surfaceKnown = false;
        };
        m_context.onExpose = [] { Renderer::instance().invalidateWindow(); };
        // A window manager tells its full screen (its own toggle too) in _NET_WM_STATE.
        const Atom wmState =
            window.display() ? XInternAtom(window.display(), "_NET_WM_STATE", False) : None;
        m_context.onPropertyChange = [this, wmState](Atom property) {
            if (property == wmState) m_stateChanged = true;
        };
    }

    void beginFrame(int) override {
        if (m_pendingWidth > 0) {
            App::instance().resize(m_pendingWidth, m_pendingHeight);
            m_pendingWidth = m_pendingHeight = 0;
        }
        if (m_stateChanged) {
            m_stateChanged = false;
            WindowMode::reportFullscreen(m_window.isFullscreen());
        }
    }

    bool swapBuffers() override {
        const DamageRegion& damage = Renderer::instance().frameDamage();
        if (m_presenter && !damage.isWhole()) {
            m_presenter->present(damage, damage.windowHeight());
            return true;
        }
        return m_egl.swapBuffers();
    }
    // The surface has the window's size, which changes only with a ConfigureNotify: asked again
    // after one rather than every frame, since each question is a round trip to the server.
    bool framebufferSize(int& width, int& height) const override {
        if (!m_surfaceKnown) {
            if (!m_egl.surfaceSize(m_surfaceWidth, m_surfaceHeight)) return false;
            m_surfaceKnown = true;
        }
        width = m_surfaceWidth;
        height = m_surfaceHeight;
        return true;
    }

    void endFrame(int) override { m_pacer.frameDone(); }

    bool peekMessage(Message& out) override {
        if (MessageQueue::instance().take(out)) return true;
        if (!m_window.display()) return false;
        return nextWindowMessage(m_window.display(), m_context, out);
    }

  private:
    EglStartup& m_egl;
    const X11Window& m_window;
    XEventContext m_context;
    FramePacer m_pacer;
    DamagePresenter* m_presenter;
    int m_pendingWidth = 0, m_pendingHeight = 0;
    bool m_stateChanged = false;
    mutable bool m_surfaceKnown = false;
    mutable int m_surfaceWidth = 0, m_surfaceHeight = 0;
};

}  // namespace

int winMain(int argc, char** argv) {
    StartupSettings settings = parseArguments(argumentList(argc, argv));
    if (settings.help || settings.version) {
        // No window, no log file: the text goes to standard output and the program ends.
        const std::string text =
            settings.help ? helpText(findDataRoot(settings.dataDir)) : versionText();
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::string logError;
    if (!startUserLog(logError)) Log::print("Not writing a log file: %s", logError.c_str());

    // The loading thread shows its boxes on its own connection while the main thread runs.
    XInitThreads();
    X11Window::installErrorHandler();
    Log::setBoxPresenter([](const std::string& caption, const std::string& text) {
        XMessageBox::show(WinUtils::instance().hwnd, caption, text, caption == "Error");
    });

    // Every path of the game is relative to the data root, so it comes before anything else.
    const DataRootSearch data = findDataRoot(settings.dataDir);
    if (data.root.empty() || ::chdir(data.root.c_str()) != 0) {
        const std::string text = data.root.empty() ? describeMissingDataRoot(data)
                                                   : "Cannot enter the data root " + data.root +
                                                         ": " + std::strerror(errno);
        Log::print("%s", text.c_str());
        Log::showBox("Error", text, true);
        return 1;
    }
    Log::print("Data root: %s (%s)", data.root.c_str(), data.source.c_str());

    // The window class record: the arrow cursor, a white background, "PVRShellClass".
    const WindowClass windowClass;

    if (settings.width > MaxWindowSide || settings.height > MaxWindowSide) {
        // Without a display start-up fails below anyway; the design size then stands in.
        int32_t screenWidth = 1024, screenHeight = 768;
        if (Display* display = XOpenDisplay(nullptr)) {
            screenWidth = DisplayWidth(display, DefaultScreen(display));
            screenHeight = DisplayHeight(display, DefaultScreen(display));
            XCloseDisplay(display);
        }
        clampToScreen(settings, screenWidth, screenHeight);
    }
    for (const std::string& note : settings.notes) Log::print("%s", note.c_str());
    Screen::setRealSize(settings.width, settings.height);

    X11Window window;
    if (!window.registerClass(windowClass)) {
        showStartupError("Failed to register the window class");
    }
    // X adds no frame: the window's size is the client size, in both modes.
    const bool created = window.create("Zel Application", Screen::current().realWidth,
                                       Screen::current().realHeight, settings.fullscreen);
    void* hwnd = window.handle();
    WinUtils::instance().setWindow(hwnd);
    const IconPicture icon = loadIconPicture("assets/icon.png");
    window.setIcon(
        windowIconProperty(icon, std::vector<int>(std::begin(IconSides), std::end(IconSides))));
    WindowMode::reportFullscreen(settings.fullscreen);
    WindowMode::setSwitch([&window](bool on) {
        window.setFullscreen(on);
        // A window manager's answer comes with the new size; without one it is done already.
        if (!window.hasWindowManager()) WindowMode::reportFullscreen(on);
    });
    setScreenToClient([&window](void*, int32_t& x, int32_t& y) {
        int cx = x, cy = y;
        window.screenToClient(cx, cy);
        x = cx;
        y = cy;
    });

    // Mesa's software renderer starts one thread per core unless told otherwise. A paced frame
    // needs few (RendererThreads.h); uncapped frames (the benchmarks) keep Mesa's choice, and so
    // does a LP_NUM_THREADS given from outside.
    if (settings.fps != 0 && !std::getenv("LP_NUM_THREADS")) {
        const std::string threads = std::to_string(pacedRendererThreads(usableCores()));
        ::setenv("LP_NUM_THREADS", threads.c_str(), 0);
    }

    // The device context: the connection EGL draws through, to the window; without a window
    // (no display, or no class to make it from) there is none.
    Display* deviceContext = created ? XOpenDisplay(nullptr) : nullptr;
    EglStartup egl;
    // A failure that was shown is still a failure: a script or a launcher reads the status.
    int status = 1;
    if (!deviceContext) {
        showStartupError("Failed to create the device context",
                         created || window.isClassRegistered()
                             ? "Cannot open the X display; is DISPLAY set?"
                             : "No window was created: its class is not registered.");
    } else if (egl.start(reinterpret_cast<EGLNativeDisplayType>(deviceContext),
                         static_cast<EGLNativeWindowType>(window.window()), hwnd,
                         settings.quality)) {
        // A display that waits for its refresh paces the loop by itself; the pacer covers the
        // rest. Uncapped (0) asks for no waiting at all.
        egl.setSwapInterval(settings.fps == 0 ? 0 : 1);
        App& app = App::instance();
        // In the data root by now: the watcher sees the files the game reads.
        // A watcher that does not start says why and the game runs on without it.
        if (settings.watch) (void)LiveReload::instance().start(".");
        // The start-up record keeps the command line's size; the window may already have
        // another (full screen), which the stage follows from the first frame.
        int width = 0, height = 0;
        if (window.clientSize(width, height)) app.resize(width, height);
        // Paced on a software renderer, a frame draws and shows only what changed (the swap
        // would send the whole frame to the X server each time); uncapped frames, which the
        // benchmarks measure, stay whole, as does every frame with ZEL_WHOLE_FRAMES set.
        DamagePresenter presenter;
        const GLubyte* rendererName = glGetString(GL_RENDERER);
        const char* wholeFrames = std::getenv("ZEL_WHOLE_FRAMES");
        const bool partial = settings.fps != 0 && !(wholeFrames && *wholeFrames) &&
                             isSoftwareRenderer(reinterpret_cast<const char*>(rendererName)) &&
                             egl.preserveBackBuffer() &&
                             presenter.start(deviceContext, static_cast<::Window>(window.window()));
        Renderer::instance().setDamageTracking(partial);
        if (partial) Log::print("Frames: only the changed parts are drawn and shown");
        X11FrameBackend backend(egl, window, settings.fps, partial ? &presenter : nullptr);
        // The renderer's start-up (the application's first program) may have failed already.
        const FrameLoopEnd end = Renderer::instance().failed()
                                     ? FrameLoopEnd{FrameLoopEnd::RenderFailed, 0}
                                     : runFrameLoop(backend);
        // A failed swap was shown already; a shader that did not build is shown here, while the
        // window still stands. WM_QUIT (the window destroyed) and WM_CLOSE end the run normally.
        if (end.reason == FrameLoopEnd::RenderFailed) showRenderFailure();
        status = exitStatus(end);
    }

    egl.teardown();
    if (deviceContext) XCloseDisplay(deviceContext);
    setScreenToClient(nullptr);
    WindowMode::setSwitch(nullptr);
    window.destroy();
    return status;
}

}  // namespace zel::platform
