#pragma once
// The benchmarks' window: the game's own X window and EGL start-up (platform/X11Window,
// platform/EglStartup), so a benchmark draws on exactly what the game draws on. Framework config:
// the game's configuration request (depth 24, 4x multisampling, asked again with
// EGL_NATIVE_RENDERABLE as don't-care when Mesa offers no config that is not native-renderable).
// Default config: the game's low-quality request, a window-capable ES2 config with no depth and
// no multisampling, which EGL sorts smallest first as it does for a program asking only for that.
// FrameworkChoice: what the game opens with quality auto (the low request on llvmpipe).

#include <string>

#include "common/Bunnymark.h"
#include "platform/EglStartup.h"
#include "platform/X11Window.h"

namespace bunny {

class EglWindow {
  public:
    EglWindow() = default;
    ~EglWindow();
    EglWindow(const EglWindow&) = delete;
    EglWindow& operator=(const EglWindow&) = delete;

    bool open(int width, int height, WindowConfig config, const char* title);
    // Swap interval 0 was asked for at open; Xvfb never throttles anyway.
    void swap();
    // Prints what the window's context really got (depth, stencil, samples, renderer) on stderr.
    void reportConfig(const std::string& name) const;
    // Takes whatever X events are pending; false once the window is gone.
    bool pump();
    void close();

    const std::string& error() const { return m_error; }
    int depthBits() const { return m_depth; }
    int stencilBits() const { return m_stencil; }
    int samples() const { return m_samples; }

  private:
    zel::platform::X11Window m_window;
    zel::platform::EglStartup m_egl;
    int m_depth = 0, m_stencil = 0, m_samples = 0;
    std::string m_error;
};

}  // namespace bunny
