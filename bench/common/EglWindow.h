#pragma once
// A plain Xlib window with an EGL window surface and an OpenGL ES 2.0 context, as a program
// without a framework would make it. Framework config: the attribute list of the framework's own
// start-up (depth 24, 4x multisampling; asked again with EGL_NATIVE_RENDERABLE as don't-care when
// Mesa offers no config that is not native-renderable). Default config: only a window-capable
// ES2 config, which EGL sorts smallest first (no depth, no multisampling).

#include <string>

#include "common/Bunnymark.h"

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
    bool fail(const std::string& what);

    void* m_xdisplay = nullptr;
    unsigned long m_window = 0;
    void* m_eglDisplay = nullptr;
    void* m_surface = nullptr;
    void* m_context = nullptr;
    int m_depth = 0, m_stencil = 0, m_samples = 0;
    std::string m_error;
};

}  // namespace bunny
