#include "common/EglWindow.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace bunny {

namespace {
int ignoreXErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

EglWindow::~EglWindow() { close(); }

bool EglWindow::fail(const std::string& what) {
    char code[32];
    std::snprintf(code, sizeof code, " (0x%04x)", unsigned(eglGetError()));
    m_error = what + code;
    close();
    return false;
}

bool EglWindow::open(int width, int height, WindowConfig config, const char* title) {
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        m_error = "cannot open the X display";
        return false;
    }
    m_xdisplay = dpy;
    XSetErrorHandler(ignoreXErrors);

    EGLDisplay egl = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(dpy));
    if (egl == EGL_NO_DISPLAY || !eglInitialize(egl, nullptr, nullptr)) return fail("eglInitialize");
    m_eglDisplay = egl;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("eglBindAPI");

    EGLint frameworkAttribs[] = {
        EGL_LEVEL, 0,
        EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_NATIVE_RENDERABLE, EGL_FALSE,
        EGL_DEPTH_SIZE, 24,
        EGL_SAMPLE_BUFFERS, 1,
        EGL_SAMPLES, 4,
        EGL_NONE,
    };
    EGLint defaultAttribs[] = {
        EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_NONE,
    };
    EGLint* attribs = config == WindowConfig::Framework ? frameworkAttribs : defaultAttribs;
    EGLConfig chosen = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(egl, attribs, &chosen, 1, &found)) return fail("eglChooseConfig");
    if (found == 0 && config == WindowConfig::Framework) {
        frameworkAttribs[7] = EGL_DONT_CARE;  // every X11 config of Mesa is native-renderable
        if (!eglChooseConfig(egl, attribs, &chosen, 1, &found)) return fail("eglChooseConfig");
    }
    if (found == 0) return fail("eglChooseConfig found no config");

    EGLint visualId = 0;
    eglGetConfigAttrib(egl, chosen, EGL_NATIVE_VISUAL_ID, &visualId);
    eglGetConfigAttrib(egl, chosen, EGL_DEPTH_SIZE, &m_depth);
    eglGetConfigAttrib(egl, chosen, EGL_STENCIL_SIZE, &m_stencil);
    eglGetConfigAttrib(egl, chosen, EGL_SAMPLES, &m_samples);

    // The window takes the config's visual, or the surface would not match it.
    XVisualInfo templ{};
    templ.visualid = VisualID(visualId);
    int visualCount = 0;
    XVisualInfo* visual = XGetVisualInfo(dpy, VisualIDMask, &templ, &visualCount);
    const Window root = DefaultRootWindow(dpy);
    XSetWindowAttributes swa{};
    unsigned long mask = CWEventMask | CWBorderPixel | CWBackPixel;
    swa.event_mask = StructureNotifyMask | ExposureMask;
    Visual* vis = CopyFromParent;
    int depth = CopyFromParent;
    if (visual) {
        swa.colormap = XCreateColormap(dpy, root, visual->visual, AllocNone);
        mask |= CWColormap;
        vis = visual->visual;
        depth = visual->depth;
    }
    m_window = XCreateWindow(dpy, root, 0, 0, unsigned(width), unsigned(height), 0, depth,
                             InputOutput, vis, mask, &swa);
    if (visual) XFree(visual);
    XStoreName(dpy, m_window, title);
    XMapWindow(dpy, m_window);
    // Wait until it is on screen, so the first frames do not race the map.
    XEvent event;
    do {
        XNextEvent(dpy, &event);
    } while (event.type != MapNotify);

    m_surface = eglCreateWindowSurface(egl, chosen, EGLNativeWindowType(m_window), nullptr);
    if (m_surface == EGL_NO_SURFACE) return fail("eglCreateWindowSurface");
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(egl, chosen, EGL_NO_CONTEXT, contextAttribs);
    if (m_context == EGL_NO_CONTEXT) return fail("eglCreateContext");
    if (!eglMakeCurrent(egl, m_surface, m_surface, m_context)) return fail("eglMakeCurrent");
    eglSwapInterval(egl, 0);
    return true;
}

void EglWindow::swap() { eglSwapBuffers(m_eglDisplay, m_surface); }

bool EglWindow::pump() {
    Display* dpy = static_cast<Display*>(m_xdisplay);
    bool alive = true;
    while (XPending(dpy)) {
        XEvent event;
        XNextEvent(dpy, &event);
        if (event.type == DestroyNotify) alive = false;
    }
    return alive;
}

void EglWindow::close() {
    if (m_eglDisplay) {
        eglMakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_context) eglDestroyContext(m_eglDisplay, m_context);
        if (m_surface) eglDestroySurface(m_eglDisplay, m_surface);
        eglTerminate(m_eglDisplay);
    }
    m_eglDisplay = m_surface = m_context = nullptr;
    if (m_xdisplay) {
        Display* dpy = static_cast<Display*>(m_xdisplay);
        if (m_window) XDestroyWindow(dpy, m_window);
        XCloseDisplay(dpy);
    }
    m_xdisplay = nullptr;
    m_window = 0;
}

void EglWindow::reportConfig(const std::string& name) const {
    GLint depth = 0, stencil = 0, samples = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_SAMPLES, &samples);
    printConfig(name, depth, stencil, samples, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

}  // namespace bunny
