#include "platform/EglStartup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/HeadlessContext.h"
#include "zel/core/Log.h"
#include "zel/render/Renderer.h"

namespace zel::platform {

const EGLint EglStartup::ConfigAttributes[15] = {
    EGL_LEVEL, 0,
    EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
    EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
    EGL_NATIVE_RENDERABLE, EGL_FALSE,
    EGL_DEPTH_SIZE, 24,
    EGL_SAMPLE_BUFFERS, 1,
    EGL_SAMPLES, 4,
    EGL_NONE,
};

const EGLint EglStartup::ContextAttributes[3] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

void showStartupError(const char* text, const char* cause) {
    std::string shown = text;
    if (cause && *cause) {
        if (shown.empty() || shown.back() != '\n') shown += '\n';
        shown += cause;
    }
    std::fputs(shown.c_str(), stderr);
    if (shown.empty() || shown.back() != '\n') std::fputc('\n', stderr);
    Log::showBox("Error", shown, true);
}

bool EglStartup::checkEgl(void* hwnd, const char* function) {
    (void)hwnd;  // the box presenter takes its owner from WinUtils, which holds this window
    const EGLint code = eglGetError();
    if (code == EGL_SUCCESS) return true;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s failed (%d).\n", function, code);
    showStartupError(buffer);
    return false;
}

bool EglStartup::chooseConfig(EGLDisplay display, EGLConfig& config, bool* usedFallback,
                              bool* noneMatched) {
    EGLint attributes[15];
    std::memcpy(attributes, ConfigAttributes, sizeof attributes);
    if (usedFallback) *usedFallback = false;
    if (noneMatched) *noneMatched = false;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count)) return false;
    if (count == 0) {
        attributes[NativeRenderableIndex + 1] = EGL_DONT_CARE;
        if (usedFallback) *usedFallback = true;
        if (!eglChooseConfig(display, attributes, &config, 1, &count)) return false;
    }
    if (noneMatched) *noneMatched = count == 0;
    return count == 1;
}

bool EglStartup::start(EGLNativeDisplayType nativeDisplay, EGLNativeWindowType nativeWindow,
                       void* hwnd) {
    m_hwnd = hwnd;
    m_display = eglGetDisplay(nativeDisplay);
    if (m_display == EGL_NO_DISPLAY) m_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);

    if (!eglInitialize(m_display, nullptr, nullptr)) {
        // No display at all means no EGL driver could be loaded for X (libglvnd found no
        // vendor library, or Mesa's is not installed).
        char cause[96] = "No EGL driver found for the X display (is Mesa's libegl-mesa0 installed?)";
        if (m_display != EGL_NO_DISPLAY) {
            std::snprintf(cause, sizeof cause, "The EGL driver could not start (EGL error 0x%04x).",
                          static_cast<unsigned>(eglGetError()));
        }
        showStartupError("eglInitialize() failed.", cause);
        return false;
    }
    m_initialized = true;

    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint bindError = eglGetError();
    if (bindError != EGL_SUCCESS) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "%s failed (%d).\n", "eglBindAPI", bindError);
        showStartupError(buffer);
        return false;
    }

    bool noneMatched = false;
    if (!chooseConfig(m_display, m_config, nullptr, &noneMatched)) {
        showStartupError("eglChooseConfig() failed.",
                         noneMatched ? "No EGL configuration matched: a window surface with OpenGL "
                                       "ES 2.0, a 24-bit depth buffer and 4x multisampling."
                                     : nullptr);
        return false;
    }

    m_surface = eglCreateWindowSurface(m_display, m_config, nativeWindow, nullptr);
    if (m_surface == EGL_NO_SURFACE) {
        eglGetError();
        m_surface = eglCreateWindowSurface(m_display, m_config, 0, nullptr);
    }
    if (!checkEgl(hwnd, "eglCreateWindowSurface")) return false;

    m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, ContextAttributes);
    if (!checkEgl(hwnd, "eglCreateContext")) return false;

    eglMakeCurrent(m_display, m_surface, m_surface, m_context);
    if (!checkEgl(hwnd, "eglMakeCurrent")) return false;
    zel::Renderer::contextMadeCurrent();
    return true;
}

bool EglStartup::swapBuffers() {
    eglSwapBuffers(m_display, m_surface);
    return checkEgl(m_hwnd, "eglSwapBuffers");
}

void EglStartup::setSwapInterval(int interval) {
    if (m_display == EGL_NO_DISPLAY) return;
    if (!eglSwapInterval(m_display, interval)) eglGetError();  // clears the error for checkEgl
}

void EglStartup::teardown() {
    if (m_display == EGL_NO_DISPLAY) return;
    if (m_initialized) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (!HeadlessContext::skipTerminate()) eglTerminate(m_display);
    }
    m_display = EGL_NO_DISPLAY;
    m_initialized = false;
    m_config = nullptr;
    m_surface = EGL_NO_SURFACE;
    m_context = EGL_NO_CONTEXT;
}

}  // namespace zel::platform
