#pragma once
// Shows the boxes of the window a frame changed (Renderer::frameDamage) without presenting the
// whole frame: each box is read from the GL back buffer (glReadPixels) and put into the window
// (XShmPutImage through a shared memory image where the server offers MIT-SHM, else XPutImage).
// It stands in for the buffer swap where EGL offers no swap of a part: on Mesa's
// software renderer under X a swap sends the whole frame to the server, 3 MiB at 1024 x 768,
// while the idle menu changes a few percent of it. The back buffer keeps its content, since
// nothing swaps it.
//
// The boxes go out on the connection EGL presents through, so they reach the server after any
// whole frame swapped before them. Needs a TrueColor window of depth 24 with 8-bit
// channels (no alpha); start says whether the window has one. Main thread only, with the window's
// GL context current.
//
//   DamagePresenter presenter;
//   if (presenter.start(eglDisplayConnection, window)) ... after each frame:
//   damage.isWhole() ? egl.swapBuffers() : presenter.present(damage);

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <vector>

#include "zel/render/DamageRegion.h"

namespace zel::platform {

class DamagePresenter {
  public:
    DamagePresenter() = default;
    ~DamagePresenter();
    DamagePresenter(const DamagePresenter&) = delete;
    DamagePresenter& operator=(const DamagePresenter&) = delete;

    // False (and nothing to release) when the window's visual is not one this can write.
    // sharedMemory false: XPutImage only, even where the server offers MIT-SHM.
    bool start(Display* display, ::Window window, bool sharedMemory = true);
    bool isStarted() const { return m_gc != nullptr; }
    // Copies every box of the region (window pixels, origin top-left) from the back buffer of
    // a framebuffer `height` rows high into the window, then flushes the connection.
    void present(const DamageRegion& damage, int32_t height);
    void stop();
    bool usesSharedMemory() const { return m_shared != nullptr; }

  private:
    // A shared image of the window's size (again when the size grew); false: none to be had.
    bool prepareShared(int32_t width, int32_t height);
    void releaseShared();
    // Reads the box from the back buffer into out (rows outStride pixels apart, top first).
    void readBox(const PixelRect& box, int32_t height, uint32_t* out, size_t outStride);

    Display* m_display = nullptr;
    ::Window m_window = 0;
    GC m_gc = nullptr;
    Visual* m_visual = nullptr;
    int m_depth = 0;
    int m_redShift = 0, m_greenShift = 0, m_blueShift = 0;
    // GL can hand out the window's own byte order (GL_EXT_read_format_bgra on a visual whose
    // words hold 0xRRGGBB): the rows are then copied as they are.
    bool m_readBgra = false;
    std::vector<uint8_t> m_rgba;
    std::vector<uint32_t> m_pixels;
    bool m_sharedRefused = false;  // the server has no MIT-SHM or would not attach
    XImage* m_shared = nullptr;
    XShmSegmentInfo m_segment{};
    bool m_sharedInUse = false;  // puts sent that the server may still be reading
};

}  // namespace zel::platform
