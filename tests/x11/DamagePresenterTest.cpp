// Partial frames shown in a real X window (Xvfb): the renderer draws only what changed into the
// back buffer EGL keeps, the presenter copies those boxes into the window (through shared memory
// and through plain XPutImage), whole frames go out by the buffer swap; after many such frames
// the window holds exactly the picture of the same frame drawn and swapped whole.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "platform/DamagePresenter.h"
#include "platform/EglStartup.h"
#include "platform/RenderQuality.h"
#include "tests/support/ColourQuad.h"
#include "tests/support/x11/XvfbServer.h"
#include "zel/core/Geometry.h"
#include "zel/core/Screen.h"
#include "zel/render/Material.h"
#include "zel/render/Renderer.h"
#include "zel/render/Vertex.h"

namespace {

using zel::Renderer;

constexpr int32_t Width = 320, Height = 200;

void quad(const zel::Rect& r, zel::Color c, zel::BlendMode mode) {
    testsupport::drawColourQuad(r, c, mode);
}

// Frame n: an opaque backdrop, then half-transparent sprites that move, come and go.
void drawFrame(int n) {
    Renderer& renderer = Renderer::instance();
    renderer.beginFrame(GL_COLOR_BUFFER_BIT, Width, Height);
    quad({0, 0, Width, Height}, {0.1f, 0.3f, 0.5f, 1.0f}, zel::BlendMode::Opaque);
    renderer.batch.flush();
    quad({float(10 + 6 * n), 20, 30, 30}, {1.0f, 0.2f, 0.0f, 0.5f}, zel::BlendMode::Normal);
    quad({200, float(5 + 4 * n), 40, 12}, {0.0f, 1.0f, 0.3f, 0.6f}, zel::BlendMode::Normal);
    if (n % 7 < 3) quad({float(150 - 2 * n), 120, 50, 50}, {1, 1, 1, 0.4f}, zel::BlendMode::Normal);
    renderer.endFrame();
}

std::vector<uint32_t> windowPixels(Display* display, Window window) {
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, Width, Height, AllPlanes, ZPixmap);
    std::vector<uint32_t> pixels;
    if (!image) return pixels;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xffffffu);
    }
    XDestroyImage(image);
    return pixels;
}

TEST(DamagePresenterTest, TheWindowAfterPartialFramesEqualsTheFrameDrawnWhole) {
    ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
    for (const bool sharedMemory : {true, false}) {
        SCOPED_TRACE(sharedMemory ? "shared memory" : "XPutImage");
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        const Window window =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, Width, Height, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);

        const int32_t oldWidth = zel::Screen::current().realWidth;
        const int32_t oldHeight = zel::Screen::current().realHeight;
        zel::Screen::setRealSize(Width, Height);
        zel::platform::EglStartup egl;
        ASSERT_TRUE(egl.start(reinterpret_cast<EGLNativeDisplayType>(display),
                              static_cast<EGLNativeWindowType>(window), nullptr,
                              zel::platform::RenderQuality::Low));
        Renderer& renderer = Renderer::instance();
        renderer.initialize();
        ASSERT_TRUE(egl.preserveBackBuffer());
        zel::platform::DamagePresenter presenter;
        ASSERT_TRUE(presenter.start(display, window, sharedMemory));

        renderer.setDamageTracking(true);
        int partialFrames = 0;
        for (int n = 0; n < 30; ++n) {
            drawFrame(n);
            const zel::DamageRegion& damage = renderer.frameDamage();
            if (damage.isWhole()) {
                ASSERT_TRUE(egl.swapBuffers());
            } else {
                presenter.present(damage, Height);
                ++partialFrames;
            }
        }
        EXPECT_GE(partialFrames, 25);
        EXPECT_EQ(presenter.usesSharedMemory(), sharedMemory);
        const std::vector<uint32_t> partial = windowPixels(display, window);

        renderer.setDamageTracking(false);
        drawFrame(29);
        ASSERT_TRUE(egl.swapBuffers());
        const std::vector<uint32_t> whole = windowPixels(display, window);
        ASSERT_EQ(whole.size(), size_t(Width * Height));
        ASSERT_EQ(partial.size(), whole.size());
        size_t differing = 0;
        for (size_t i = 0; i < whole.size(); ++i) differing += partial[i] != whole[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        // And the picture is the frame's: the backdrop's colour in a corner nothing covers.
        EXPECT_EQ(whole[size_t(Height - 1) * Width], 0x194c7fu);

        presenter.stop();
        egl.teardown();
        zel::Screen::setRealSize(oldWidth, oldHeight);
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
}

}  // namespace
