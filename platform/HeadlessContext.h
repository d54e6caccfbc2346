#pragma once
// An OpenGL ES 2.0 context without an X server: Mesa's surfaceless EGL platform, drawing into a
// framebuffer object of the requested size (the surfaceless default framebuffer is incomplete).
// Used by tests, benchmarks and the headless runner. One per process at a time, main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RenderQuality.h"

namespace zel::platform {

class HeadlessContext {
  public:
    HeadlessContext() = default;
    ~HeadlessContext();
    HeadlessContext(const HeadlessContext&) = delete;
    HeadlessContext& operator=(const HeadlessContext&) = delete;

    // Creates display, context and framebuffer and makes them current. False (with the reason in
    // error()) when EGL or GL cannot provide them. The framebuffer has a depth buffer only at
    // quality High, as the window would (Auto resolved by the renderer's name).
    [[nodiscard]] bool create(int32_t width, int32_t height,
                              RenderQuality quality = RenderQuality::Auto);
    // Low or High: what create resolved.
    RenderQuality quality() const { return m_quality; }
    void destroy();
    // The framebuffer as tightly packed RGBA rows, top row first (GL reads bottom-up; flipped).
    std::vector<uint8_t> readPixels() const;
    // One pixel in window coordinates (origin top-left).
    uint32_t pixel(int32_t x, int32_t y) const;  // R in the low byte
    // Writes the framebuffer as an 8-bit RGBA PNG; false on an I/O error.
    [[nodiscard]] bool writePng(const std::string& path) const;

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    const std::string& error() const { return m_error; }
    bool isCurrent() const { return m_context != nullptr; }

    // Sanitizer builds skip eglTerminate: Mesa's unloaded driver otherwise reports a leak that no
    // suppression can match.
    static bool skipTerminate();

  private:
    void* m_display = nullptr;
    void* m_context = nullptr;
    uint32_t m_fbo = 0;
    uint32_t m_colorRb = 0;
    uint32_t m_depthRb = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    RenderQuality m_quality = RenderQuality::High;
    std::string m_error;
};

// Writes tightly packed RGBA rows (top row first) as a PNG file.
[[nodiscard]] bool writeRgbaPng(const std::string& path, const uint8_t* rgba, int32_t width,
                                int32_t height);

}  // namespace zel::platform
