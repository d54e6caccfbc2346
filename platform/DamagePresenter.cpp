/*
 * Copies the changed boxes of a frame from the GL back buffer into an X window. start checks the
 * window and works out where its pixel words hold red, green and blue; present then reads each box
 * through readBox and sends it, and stop releases what was made. Pixels travel through one shared
 * image that covers the window and is kept between frames, or through a temporary image per box
 * when sharing cannot be had. A refusal is remembered until the next start, so it is not tried
 * again each frame.
 */
#include "platform/DamagePresenter.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstring>

#include "zel/render/GlExtensions.h"

namespace zel::platform {

namespace {

// The shift of an 8-bit channel mask (0xff << shift), or -1 for any other mask.
int channelShift(unsigned long mask) {
    // Only byte-aligned channels pass: 0xff0000 gives 16, while the six-bit mask 0x7e0 gives -1
    // and makes start refuse the window.
    for (int shift = 0; shift <= 24; shift += 8) {
        if (mask == 0xfful << shift) return shift;
    }
    return -1;
}

// Xlib error handlers are plain functions set for the whole process, so the result has to come
// back through a global.
bool g_attachFailed = false;
int noteAttachError(Display*, XErrorEvent*) {
    g_attachFailed = true;
    return 0;
}

}  // namespace

DamagePresenter::~DamagePresenter() { stop(); }

bool DamagePresenter::prepareShared(int32_t width, int32_t height) {
    if (m_sharedRefused) return false;
    // An image larger than the window is kept when the window shrinks. That works because present
    // takes the row stride from the image and addresses boxes by window position.
    if (m_shared && m_shared->width >= width && m_shared->height >= height) return true;
    releaseShared();
    if (!XShmQueryExtension(m_display)) {
        m_sharedRefused = true;
        return false;
    }
    XImage* image = XShmCreateImage(m_display, m_visual, unsigned(m_depth), ZPixmap, nullptr,
                                    &m_segment, unsigned(width), unsigned(height));
    const uint32_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    // The pixels are written as this machine's words, which a local server reads as they are.
    if (image && image->byte_order != (first == 1 ? LSBFirst : MSBFirst)) {
        XDestroyImage(image);
        image = nullptr;
    }
    if (!image) {
        m_sharedRefused = true;
        return false;
    }
    // The size comes from the image's own row length, since Xlib decides how the rows are padded.
    m_segment.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(image->height),
                             IPC_CREAT | 0600);
    if (m_segment.shmid < 0) {
        XDestroyImage(image);
        m_sharedRefused = true;
        return false;
    }
    m_segment.shmaddr = static_cast<char*>(shmat(m_segment.shmid, nullptr, 0));
    // shmat reports failure as -1, not as null. The segment is not yet marked for removal here, so
    // it must be removed by hand or it would outlive the process.
    if (m_segment.shmaddr == reinterpret_cast<char*>(-1)) {
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        XDestroyImage(image);
        m_sharedRefused = true;
        return false;
    }
    image->data = m_segment.shmaddr;
    m_segment.readOnly = False;
    // A server on another machine (or one that refuses) answers the attach with an error.
    XSync(m_display, False);
    // The sync above has already brought in errors of earlier requests, so from here the flag
    // speaks of the attach alone.
    g_attachFailed = false;
    XErrorHandler previous = XSetErrorHandler(noteAttachError);
    const Bool attached = XShmAttach(m_display, &m_segment);
    // XShmAttach only queues its request. This round trip fetches a possible error while
    // noteAttachError is still installed; without it the error would reach the previous handler
    // later.
    XSync(m_display, False);
    XSetErrorHandler(previous);
    // Marked for removal now: the segment goes when both sides have let it go.
    shmctl(m_segment.shmid, IPC_RMID, nullptr);
    if (!attached || g_attachFailed) {
        shmdt(m_segment.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        m_sharedRefused = true;
        return false;
    }
    m_shared = image;
    return true;
}

void DamagePresenter::releaseShared() {
    if (!m_shared) return;
    XShmDetach(m_display, &m_segment);
    // Waits until the server has worked through the outstanding puts and the detach before the
    // memory is unmapped here.
    XSync(m_display, False);
    shmdt(m_segment.shmaddr);
    m_shared->data = nullptr;
    XDestroyImage(m_shared);
    m_shared = nullptr;
    m_sharedInUse = false;
}

void DamagePresenter::readBox(const PixelRect& box, int32_t height, uint32_t* out,
                              size_t outStride) {
    const size_t w = size_t(box.width), h = size_t(box.height);
    // Rows are w * 4 bytes, so GL's default pack alignment of 4 adds no padding. GL's start row is
    // counted from the bottom: a box at y 100, 50 high, in a framebuffer of 768 rows starts at 768
    // - 100 - 50 = 618.
    m_rgba.resize(w * h * 4);
    // GL's rows run up from the bottom of the framebuffer, the window's down from the top.
    glReadPixels(box.x, height - box.y - box.height, box.width, box.height,
                 m_readBgra ? GL_BGRA_EXT : GL_RGBA, GL_UNSIGNED_BYTE, m_rgba.data());
    for (size_t row = 0; row < h; ++row) {
        // Turns the rows over: for a box of three rows, output row 0 comes from GL row 2.
        const uint8_t* in = m_rgba.data() + (h - 1 - row) * w * 4;
        uint32_t* line = out + row * outStride;
        if (m_readBgra) {
            std::memcpy(line, in, w * 4);
            continue;
        }
        for (size_t x = 0; x < w; ++x, in += 4) {
            line[x] = uint32_t(in[0]) << m_redShift | uint32_t(in[1]) << m_greenShift |
                      uint32_t(in[2]) << m_blueShift;
        }
    }
}

bool DamagePresenter::start(Display* display, ::Window window, bool sharedMemory) {
    stop();
    // Asking for no shared memory is stored as a refusal, so prepareShared gives up at once and
    // present uses XPutImage.
    m_sharedRefused = !sharedMemory;
    if (!display || window == 0) return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || !attributes.visual) return false;
    Visual* visual = attributes.visual;
    if (visual->c_class != TrueColor || attributes.depth != 24) return false;
    const int red = channelShift(visual->red_mask), green = channelShift(visual->green_mask),
              blue = channelShift(visual->blue_mask);
    if (red < 0 || green < 0 || blue < 0) return false;
    // The members are set only after every check of the window has passed, so a refused window
    // leaves the presenter stopped.
    m_display = display;
    m_window = window;
    m_visual = visual;
    m_depth = attributes.depth;
    m_redShift = red;
    m_greenShift = green;
    m_blueShift = blue;
    uint32_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    // The bytes B, G, R, A form the word 0xAARRGGBB only on a little-endian machine, and the
    // window must want red at 16, green at 8 and blue at 0. If one condition fails, readBox builds
    // each word from the shifts.
    m_readBgra = hasGlExtension("GL_EXT_read_format_bgra") && first == 1 && red == 16 &&
                 green == 8 && blue == 0;
    m_gc = XCreateGC(display, window, 0, nullptr);
    return m_gc != nullptr;
}

void DamagePresenter::stop() {
    // Must come first, since detaching still needs m_display. The connection itself belongs to the
    // caller and stays open; a second stop finds nothing to release.
    releaseShared();
    if (m_gc) XFreeGC(m_display, m_gc);
    m_gc = nullptr;
    m_display = nullptr;
    m_window = 0;
}

void DamagePresenter::present(const DamageRegion& damage, int32_t height) {
    if (!m_gc || damage.rects().empty()) return;
    if (prepareShared(damage.windowWidth(), damage.windowHeight())) {
        // The server reads the image when it gets to the puts: the last frame's must be done
        // before its pixels are overwritten.
        if (m_sharedInUse) XSync(m_display, False);
        const size_t stride = size_t(m_shared->bytes_per_line) / 4;
        auto* pixels = reinterpret_cast<uint32_t*>(m_shared->data);
        for (const PixelRect& box : damage.rects()) {
            if (box.isEmpty()) continue;
            // The image mirrors the window, so a box at (10, 20) with a stride of 1024 pixels
            // starts at pixel 20 * 1024 + 10 = 20490, and the put uses the same position as source
            // and target.
            readBox(box, height, pixels + size_t(box.y) * stride + size_t(box.x), stride);
            XShmPutImage(m_display, m_window, m_gc, m_shared, box.x, box.y, box.x, box.y,
                         unsigned(box.width), unsigned(box.height), False);
        }
        m_sharedInUse = true;
        XFlush(m_display);
        return;
    }
    for (const PixelRect& box : damage.rects()) {
        if (box.isEmpty()) continue;
        const size_t w = size_t(box.width), h = size_t(box.height);
        // One buffer serves all boxes in turn: XPutImage has taken the pixels by the time it
        // returns, so no sync is needed before the next box overwrites them.
        m_pixels.resize(w * h);
        readBox(box, height, m_pixels.data(), w);
        XImage* image = XCreateImage(m_display, m_visual, unsigned(m_depth), ZPixmap, 0,
                                     reinterpret_cast<char*>(m_pixels.data()), unsigned(w),
                                     unsigned(h), 32, int(w * 4));
        if (!image) continue;
        // The pixels are this machine's 32-bit words; Xlib converts for the server.
        const uint32_t probe = 1;
        uint8_t first = 0;
        std::memcpy(&first, &probe, 1);
        image->byte_order = first == 1 ? LSBFirst : MSBFirst;
        XPutImage(m_display, m_window, m_gc, image, 0, 0, box.x, box.y, unsigned(w), unsigned(h));
        image->data = nullptr;  // ours, not Xlib's to free
        XDestroyImage(image);
    }
    XFlush(m_display);
}

}  // namespace zel::platform
