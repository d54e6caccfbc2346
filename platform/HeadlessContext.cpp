/*
 * Sets up an off-screen OpenGL ES context whose drawing lands in a framebuffer object, and reads
 * the result back as bytes, a single pixel or a PNG file. create must succeed before drawing; its
 * later failures go through destroy, which copes with a half-built state because unset handles are
 * null or 0. The reading methods share the size kept by create and turn GL's bottom-up rows into
 * top-down ones. They read whichever framebuffer is bound at the time, so callers must leave this
 * one bound.
 */
#include "platform/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <png.h>

#include <cstdio>
#include <cstring>

#include "zel/render/Renderer.h"

namespace zel::platform {

namespace {

EGLDisplay surfacelessDisplay() {
    // Extension functions are looked up at run time. A missing function and a refused platform
    // both end as EGL_NO_DISPLAY, so create needs one test for the two.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

HeadlessContext::~HeadlessContext() { destroy(); }

// GCC announces its sanitizers with macros, Clang through __has_feature. That test sits in a
// nested #if because a compiler without __has_feature could not parse it on the same line.
bool HeadlessContext::skipTerminate() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

bool HeadlessContext::create(int32_t width, int32_t height, RenderQuality quality) {
    // Makes a repeated create release the earlier context and its buffers first.
    destroy();
    m_width = width;
    m_height = height;
    EGLDisplay display = surfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        m_error = "no surfaceless EGL display";
        return false;
    }
    if (!eglInitialize(display, nullptr, nullptr)) {
        m_error = "eglInitialize failed";
        return false;
    }
    // Stored once eglInitialize has succeeded, since destroy takes a non-null display as the sign
    // that there is something to tear down.
    m_display = display;
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    // The result of eglChooseConfig is not read: count stays 0 when the call fails, so failure and
    // no match take the same path.
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    if (count < 1) {
        // The surfaceless platform may offer no configs; a context without one still works.
        config = nullptr;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        m_error = "eglCreateContext failed";
        destroy();
        return false;
    }
    // Stored before eglMakeCurrent so that destroy can free the context if that call fails.
    m_context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        m_error = "eglMakeCurrent failed";
        destroy();
        return false;
    }
    // A renderer that outlives an earlier context must not trust what it cached there.
    zel::Renderer::contextMadeCurrent();
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGenRenderbuffers(1, &m_colorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colorRb);
    // glGetString needs a current context, so the quality cannot be settled earlier. At Low
    // m_depthRb stays 0 and destroy skips it.
    m_quality =
        resolveRenderQuality(quality, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (m_quality == RenderQuality::High) {
        glGenRenderbuffers(1, &m_depthRb);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthRb);
    }
    // Both storage formats come from ES 2.0 extensions; a driver that rejects one leaves that
    // attachment without storage, which shows up here.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        m_error = "framebuffer incomplete";
        destroy();
        return false;
    }
    // A context made current without a surface starts with an empty viewport.
    glViewport(0, 0, width, height);
    return true;
}

void HeadlessContext::destroy() {
    if (!m_display) return;
    EGLDisplay display = static_cast<EGLDisplay>(m_display);
    if (m_context) {
        // The names belong to the context, so they are deleted while it is still current. They are
        // 0 if eglMakeCurrent failed, and then no GL call is made.
        if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
        if (m_colorRb) glDeleteRenderbuffers(1, &m_colorRb);
        if (m_depthRb) glDeleteRenderbuffers(1, &m_depthRb);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(m_context));
    }
    if (!skipTerminate()) eglTerminate(display);
    m_fbo = m_colorRb = m_depthRb = 0;
    m_context = nullptr;
    m_display = nullptr;
}

std::vector<uint8_t> HeadlessContext::readPixels() const {
    std::vector<uint8_t> rows(static_cast<size_t>(m_width) * m_height * 4);
    // Without a context the caller still gets a buffer of the full size, filled with zeros.
    if (!m_context) return rows;
    glFinish();
    std::vector<uint8_t> bottomUp(rows.size());
    // Rules out padding between rows, whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t stride = static_cast<size_t>(m_width) * 4;
    for (int32_t y = 0; y < m_height; ++y) {
        // With width 2 and height 3 the stride is 8, and output row 0 is copied from byte 16, GL's
        // last row.
        std::memcpy(&rows[y * stride], &bottomUp[(m_height - 1 - y) * stride], stride);
    }
    return rows;
}

uint32_t HeadlessContext::pixel(int32_t x, int32_t y) const {
    uint8_t rgba[4] = {0, 0, 0, 0};
    // Outside the image the result is 0, the same value as a transparent black pixel.
    if (!m_context || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, m_height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Opaque red, bytes 255, 0, 0, 255, gives 0xFF0000FF.
    return uint32_t(rgba[0]) | uint32_t(rgba[1]) << 8 | uint32_t(rgba[2]) << 16 |
           uint32_t(rgba[3]) << 24;
}

bool HeadlessContext::writePng(const std::string& path) const {
    std::vector<uint8_t> rows = readPixels();
    return writeRgbaPng(path, rows.data(), m_width, m_height);
}

bool writeRgbaPng(const std::string& path, const uint8_t* rgba, int32_t width, int32_t height) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero, so
    // failures in the calls below share this cleanup with failed allocations.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        // Widening y first keeps the offset out of 32-bit arithmetic: 30000 by 30000 pixels take
        // 3.6 billion bytes.
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * width * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show only here.
    return std::fclose(out) == 0;
}

}  // namespace zel::platform
