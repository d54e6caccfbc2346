/*
 * Opens an X11 window with an EGL context for the benchmarks and keeps its event queue drained.
 * Opening creates the window, waits for it to be mapped, then starts EGL on it; a frame loop calls
 * pump before drawing and swap after. Closing takes the two down in reverse order.
 */
#include "common/EglWindow.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <X11/Xlib.h>

namespace bunny {

EglWindow::~EglWindow() { close(); }

bool EglWindow::open(int width, int height, WindowConfig config, const char* title) {
    (void)m_window.registerClass(zel::platform::WindowClass{});  // create fails without it
    if (!m_window.create(title, width, height, false)) {
        m_error = "cannot open the X display";
        return false;
    }
    Display* display = m_window.display();
    // Wait until it is on screen, so the first frames do not race the map.
    XEvent event;
    // Blocks until the window is mapped and drops the events that arrive before that.
    do {
        XNextEvent(display, &event);
    } while (event.type != MapNotify);

    const zel::platform::RenderQuality quality =
        config == WindowConfig::Framework         ? zel::platform::RenderQuality::High
        : config == WindowConfig::FrameworkChoice ? zel::platform::RenderQuality::Auto
                                                  : zel::platform::RenderQuality::Low;
    if (!m_egl.start(reinterpret_cast<EGLNativeDisplayType>(display),
                     static_cast<EGLNativeWindowType>(m_window.window()), m_window.handle(),
                     quality)) {
        m_error = "EGL start-up failed";
        // The window already exists at this point, so a failed EGL start has to take it down
        // again.
        close();
        return false;
    }
    // Interval 0 lets a swap return without waiting for the display's refresh, which would
    // otherwise cap the frame times.
    m_egl.setSwapInterval(0);
    eglGetConfigAttrib(m_egl.display(), m_egl.config(), EGL_DEPTH_SIZE, &m_depth);
    eglGetConfigAttrib(m_egl.display(), m_egl.config(), EGL_STENCIL_SIZE, &m_stencil);
    eglGetConfigAttrib(m_egl.display(), m_egl.config(), EGL_SAMPLES, &m_samples);
    return true;
}

// A failed swap was shown and logged by the EGL check; the frame count goes on.
void EglWindow::swap() { (void)m_egl.swapBuffers(); }

bool EglWindow::pump() {
    Display* display = m_window.display();
    if (!display) return false;
    bool alive = true;
    // XNextEvent blocks on an empty queue, so it is called only while events are pending.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == DestroyNotify) alive = false;
    }
    return alive;
}

void EglWindow::close() {
    // EGL goes first because its surface is built on the window.
    m_egl.teardown();
    m_window.destroy();
}

// Queries the current GL context, so it has to be called before close.
void EglWindow::reportConfig(const std::string& name) const {
    GLint depth = 0, stencil = 0, samples = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_SAMPLES, &samples);
    printConfig(name, depth, stencil, samples,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

}  // namespace bunny
