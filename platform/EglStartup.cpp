/*
 * Brings up EGL with an OpenGL ES 2.0 context on a native window and shows an error box when a
 * step fails. start works in a fixed order, because each step needs the one before: display, API,
 * quality, configuration, surface, context, make current. EGL's error code is state shared by
 * these steps: checkEgl reads it right after a call, and calls that are allowed to fail read it
 * off themselves. A failed start keeps what it has made so far, which teardown can release from
 * any stage.
 */
#include "platform/EglStartup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <GLES2/gl2.h>

#include "platform/HeadlessContext.h"
#include "zel/core/Log.h"
#include "zel/render/Renderer.h"

namespace zel::platform {

// Names and values alternate, seven pairs and the closing EGL_NONE. configAttributesFor and
// chooseConfig change entries by index, so a pair that moves, or a new one, needs the index
// constants and the array length adjusted too.
const EGLint EglStartup::ConfigAttributes[15] = {
    EGL_LEVEL,
    0,
    EGL_SURFACE_TYPE,
    EGL_WINDOW_BIT,
    EGL_RENDERABLE_TYPE,
    EGL_OPENGL_ES2_BIT,
    EGL_NATIVE_RENDERABLE,
    EGL_FALSE,
    EGL_DEPTH_SIZE,
    24,
    EGL_SAMPLE_BUFFERS,
    1,
    EGL_SAMPLES,
    4,
    EGL_NONE,
};

const EGLint EglStartup::ContextAttributes[3] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};

void showStartupError(const char* text, const char* cause) {
    std::string shown = text;
    if (cause && *cause) {
        // Puts the cause on a line of its own, without a blank line when the text already ends in
        // a newline.
        if (shown.empty() || shown.back() != '\n') shown += '\n';
        shown += cause;
    }
    // Through the log, so the log file has it too.
    Log::print("%s", shown.c_str());
    Log::showBox("Error", shown, true);
}

bool EglStartup::checkEgl(void* hwnd, const char* function) {
    (void)hwnd;  // the box presenter takes its owner from WinUtils, which holds this window
    // Reading the code also resets it, so call this directly after the EGL function it names;
    // another EGL call in between would replace the result.
    const EGLint code = eglGetError();
    if (code == EGL_SUCCESS) return true;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s failed (%d).\n", function, code);
    showStartupError(buffer);
    return false;
}

void EglStartup::configAttributesFor(RenderQuality quality, EGLint (&attributes)[15]) {
    // The parameter is a reference to an array of 15, so sizeof gives the size of the whole array
    // and not of a pointer.
    std::memcpy(attributes, ConfigAttributes, sizeof attributes);
    if (quality != RenderQuality::Low) return;
    // These values are minimums, so 0 asks for nothing. EGL lists smaller depth and sample counts
    // first among otherwise equal matches, which favours a configuration without them.
    attributes[DepthSizeIndex] = 0;
    attributes[SampleBuffersIndex] = 0;
    attributes[SamplesIndex] = 0;
}

std::string EglStartup::describeConfiguration(RenderQuality asked, RenderQuality chosen,
                                              const char* glRenderer) {
    std::string text = "Window configuration: ";
    text += chosen == RenderQuality::Low ? "no multisampling, no depth buffer"
                                         : "4x multisampling, 24-bit depth buffer";
    text += " (quality ";
    text += renderQualityName(asked);
    // The renderer is named only for auto, the one case where start probes for it; an empty or
    // null name reads as "unknown".
    if (asked == RenderQuality::Auto) {
        text += ", renderer ";
        text += glRenderer && *glRenderer ? glRenderer : "unknown";
    }
    text += ")";
    return text;
}

// Learns the GL renderer's name before a window configuration is chosen, by making a throwaway
// context current without a surface. Where the driver refuses that, the name stays empty and start
// passes null to resolveRenderQuality.
std::string EglStartup::probeRenderer(EGLDisplay display) {
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint any[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    if (!eglChooseConfig(display, any, &config, 1, &count) || count < 1) {
        eglGetError();
        return {};
    }
    // The probe replaces whatever context this thread has current, so that one is remembered here
    // and put back at the end.
    const EGLDisplay previousDisplay = eglGetCurrentDisplay();
    const EGLContext previousContext = eglGetCurrentContext();
    const EGLSurface previousDraw = eglGetCurrentSurface(EGL_DRAW);
    const EGLSurface previousRead = eglGetCurrentSurface(EGL_READ);
    std::string name;
    EGLContext probe = eglCreateContext(display, config, EGL_NO_CONTEXT, ContextAttributes);
    if (probe != EGL_NO_CONTEXT) {
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, probe)) {
            const GLubyte* text = glGetString(GL_RENDERER);
            // Copied into the string while the context still lives, as the text belongs to GL.
            if (text) name = reinterpret_cast<const char*>(text);
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(display, probe);
    }
    if (previousContext != EGL_NO_CONTEXT) {
        eglMakeCurrent(previousDisplay, previousDraw, previousRead, previousContext);
    }
    eglGetError();  // a failed probe is no start-up failure
    return name;
}

// Asks twice at most: first for the request as it stands, then, if nothing matched, with the
// native-rendering condition lifted. noneMatched separates an empty answer from an EGL error,
// which leaves it false, so start can say which of the two happened. request must hold 15 entries.
bool EglStartup::chooseConfig(EGLDisplay display, EGLConfig& config, bool* usedFallback,
                              bool* noneMatched, const EGLint* request) {
    EGLint attributes[15];
    std::memcpy(attributes, request, sizeof attributes);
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
    // Room for one configuration was offered, so count is 0 or 1 here.
    return count == 1;
}

bool EglStartup::start(EGLNativeDisplayType nativeDisplay, EGLNativeWindowType nativeWindow,
                       void* hwnd, RenderQuality quality) {
    m_hwnd = hwnd;
    m_display = eglGetDisplay(nativeDisplay);
    if (m_display == EGL_NO_DISPLAY) m_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);

    if (!eglInitialize(m_display, nullptr, nullptr)) {
        // No display at all means no EGL driver could be loaded for X (libglvnd found no
        // vendor library, or Mesa's is not installed).
        char cause[96] =
            "No EGL driver found for the X display (is Mesa's libegl-mesa0 installed?)";
        // With a display in hand the driver was found but failed to start, so its own error code
        // says more than the default text.
        if (m_display != EGL_NO_DISPLAY) {
            std::snprintf(cause, sizeof cause, "The EGL driver could not start (EGL error 0x%04x).",
                          static_cast<unsigned>(eglGetError()));
        }
        showStartupError("eglInitialize() failed.", cause);
        return false;
    }
    // From here teardown has something to terminate; before this it only resets the fields.
    m_initialized = true;

    // eglCreateContext makes a context for the API bound at the time, so this has to precede both
    // the probe's context and the real one.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint bindError = eglGetError();
    if (bindError != EGL_SUCCESS) {
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, "%s failed (%d).\n", "eglBindAPI", bindError);
        showStartupError(buffer);
        return false;
    }

    // Only auto pays for the probe; low and high do not depend on the renderer's name here.
    const std::string renderer =
        quality == RenderQuality::Auto ? probeRenderer(m_display) : std::string();
    m_quality = resolveRenderQuality(quality, renderer.empty() ? nullptr : renderer.c_str());
    EGLint request[15];
    configAttributesFor(m_quality, request);
    bool noneMatched = false;
    if (!chooseConfig(m_display, m_config, nullptr, &noneMatched, request)) {
        showStartupError("eglChooseConfig() failed.",
                         !noneMatched ? nullptr
                         : m_quality == RenderQuality::Low
                             ? "No EGL configuration matched: a window surface with OpenGL ES 2.0."
                             : "No EGL configuration matched: a window surface with OpenGL "
                               "ES 2.0, a 24-bit depth buffer and 4x multisampling.");
        return false;
    }
    Log::print("%s", describeConfiguration(quality, m_quality, renderer.c_str()).c_str());

    m_surface = eglCreateWindowSurface(m_display, m_config, nativeWindow, nullptr);
    if (m_surface == EGL_NO_SURFACE) {
        // Drops the first attempt's error, so the check below reports on the second attempt alone.
        eglGetError();
        m_surface = eglCreateWindowSurface(m_display, m_config, 0, nullptr);
    }
    if (!checkEgl(hwnd, "eglCreateWindowSurface")) return false;

    m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, ContextAttributes);
    if (!checkEgl(hwnd, "eglCreateContext")) return false;

    eglMakeCurrent(m_display, m_surface, m_surface, m_context);
    if (!checkEgl(hwnd, "eglMakeCurrent")) return false;
    // Reached only once the context is current, and run again on each successful start, since a
    // new context has replaced the old one.
    zel::Renderer::contextMadeCurrent();
    return true;
}

bool EglStartup::surfaceSize(int& width, int& height) const {
    if (m_surface == EGL_NO_SURFACE) return false;
    EGLint w = 0, h = 0;
    // Both queries must succeed before width and height are written, so on false the caller's
    // values are unchanged.
    if (!eglQuerySurface(m_display, m_surface, EGL_WIDTH, &w) ||
        !eglQuerySurface(m_display, m_surface, EGL_HEIGHT, &h)) {
        eglGetError();
        return false;
    }
    width = w;
    height = h;
    return true;
}

bool EglStartup::swapBuffers() {
    eglSwapBuffers(m_display, m_surface);
    return checkEgl(m_hwnd, "eglSwapBuffers");
}

void EglStartup::setSwapInterval(int interval) {
    if (m_display == EGL_NO_DISPLAY) return;
    // EGL applies the interval to the surface of the current context, so this takes effect only
    // after start has succeeded.
    if (!eglSwapInterval(m_display, interval)) eglGetError();  // clears the error for checkEgl
}

bool EglStartup::preserveBackBuffer() {
    if (m_surface == EGL_NO_SURFACE) return false;
    // A request the driver may turn down: the configuration was chosen for window surfaces only,
    // without asking for preserved swaps. On false the caller must not count on the back buffer's
    // content after a swap.
    if (eglSurfaceAttrib(m_display, m_surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) {
        return true;
    }
    eglGetError();  // clears the error for checkEgl
    return false;
}

void EglStartup::teardown() {
    // Makes a second call harmless, as the fields are reset at the end.
    if (m_display == EGL_NO_DISPLAY) return;
    if (m_initialized) {
        // Let go of the context first: EGL puts off destroying a surface for as long as it is
        // current.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        // The surface goes on its own: where eglTerminate is skipped (sanitizer builds) it would
        // otherwise stay, and a window takes only one, so a later start-up on the same window
        // could not make its own. (The context stays with the display: Mesa drops memory of a
        // context destroyed before its display is terminated.)
        if (m_surface != EGL_NO_SURFACE) eglDestroySurface(m_display, m_surface);
        if (!HeadlessContext::skipTerminate()) eglTerminate(m_display);
    }
    m_display = EGL_NO_DISPLAY;
    m_initialized = false;
    m_config = nullptr;
    m_surface = EGL_NO_SURFACE;
    m_context = EGL_NO_CONTEXT;
}

}  // namespace zel::platform
