#pragma once
// EGL on the game window: display, one configuration, the window surface and an OpenGL ES 2.0
// context made current, each step checked, every failure shown in a box captioned "Error" with
// the warning mark (and echoed on standard error, so a run whose box nobody sees leaves a
// trace). Teardown releases the current context and terminates the display. Main thread only.
//
//   EglStartup egl;
//   if (egl.start(nativeDisplay, nativeWindow, hwnd)) { ... egl.swapBuffers() ... }
//   egl.teardown();

#include <EGL/egl.h>

#include <string>

#include "platform/RenderQuality.h"

namespace zel::platform {

class EglStartup {
  public:
    // The configuration request, in order; EGL_NATIVE_RENDERABLE is the entry at index
    // NativeRenderableIndex.
    static const EGLint ConfigAttributes[15];
    static constexpr int NativeRenderableIndex = 6;
    static const EGLint ContextAttributes[3];
    // Where the request's depth size, sample buffers and samples values sit.
    static constexpr int DepthSizeIndex = 9;
    static constexpr int SampleBuffersIndex = 11;
    static constexpr int SamplesIndex = 13;

    // The request for a quality: ConfigAttributes for High (and Auto); Low asks for no depth
    // buffer and no multisampling (EGL sorts the smallest matching configuration first, so the
    // colour format stays the one High gets).
    static void configAttributesFor(RenderQuality quality, EGLint (&attributes)[15]);
    // What the start-up log says of the configuration chosen.
    static std::string describeConfiguration(RenderQuality asked, RenderQuality chosen,
                                             const char* glRenderer);

    // Reads eglGetError: true for EGL_SUCCESS; otherwise shows "<function> failed (<code>).\n"
    // (formatted in 256 bytes) and returns false. hwnd: the owning window (the box owner).
    [[nodiscard]] static bool checkEgl(void* hwnd, const char* function);

    // eglChooseConfig with room for one configuration; true when exactly one came back. Every
    // X11 configuration of Mesa is native-renderable, so when the request with
    // EGL_NATIVE_RENDERABLE EGL_FALSE matches none, it is asked again with that one attribute
    // EGL_DONT_CARE. usedFallback (optional) tells whether the second request was made,
    // noneMatched (optional) whether both requests matched no configuration at all.
    [[nodiscard]] static bool chooseConfig(EGLDisplay display, EGLConfig& config,
                                           bool* usedFallback = nullptr,
                                           bool* noneMatched = nullptr,
                                           const EGLint* request = ConfigAttributes);

    // The GL_RENDERER text of an ES 2.0 context made on the display without a surface, then
    // destroyed again; empty when the display cannot make one (the configuration then stays as
    // of old). The context current before is current again afterwards.
    static std::string probeRenderer(EGLDisplay display);

    // Start-up steps from eglGetDisplay to eglMakeCurrent. False after the failure was shown;
    // teardown() is then still due. quality Auto asks the renderer first (probeRenderer) and
    // chooses by its name; the configuration chosen is logged.
    [[nodiscard]] bool start(EGLNativeDisplayType nativeDisplay, EGLNativeWindowType nativeWindow,
                             void* hwnd, RenderQuality quality = RenderQuality::Auto);
    // The window surface's size in pixels; false when there is no surface.
    [[nodiscard]] bool surfaceSize(int& width, int& height) const;
    // eglSwapBuffers, then checkEgl.
    [[nodiscard]] bool swapBuffers();
    // eglSwapInterval: 1 waits for the display's refresh where the driver honours it, 0 never
    // waits. A driver that refuses leaves its default; nothing is shown.
    void setSwapInterval(int interval);
    // Asks that a swap leave the back buffer as it was (EGL_BUFFER_PRESERVED), as partial
    // redraws need; false when the surface cannot (nothing is shown).
    bool preserveBackBuffer();
    // Releases the context and surfaces and terminates the display (skipped in sanitizer builds,
    // where Mesa's unloaded driver reports a leak). Safe to call after any failure, and twice.
    void teardown();

    EGLDisplay display() const { return m_display; }
    EGLConfig config() const { return m_config; }
    EGLSurface surface() const { return m_surface; }
    EGLContext context() const { return m_context; }
    // The quality the window was made with (Low or High once start has chosen).
    RenderQuality quality() const { return m_quality; }

  private:
    void* m_hwnd = nullptr;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    bool m_initialized = false;
    EGLConfig m_config = nullptr;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
    RenderQuality m_quality = RenderQuality::High;
};

// Shows a start-up failure: caption "Error", warning mark, and the text in the log (standard
// error and the log file).
// cause (optional): a second line that says what went wrong where Linux makes it plain (no X
// display, no EGL driver, no matching configuration), after the failure's own text.
void showStartupError(const char* text, const char* cause = nullptr);

}  // namespace zel::platform
