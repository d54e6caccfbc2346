// EGL on an X window of a real Xvfb: the configuration request with its native-renderable
// fallback, the full start-up to a current ES 2.0 context, and the failure texts of checkEgl and
// of the surface fallback, caught through the log's box sink.
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/EglStartup.h"
#include "platform/HeadlessContext.h"
#include "tests/support/x11/XvfbServer.h"
#include "zel/core/Log.h"

using zel::platform::EglStartup;

namespace {

// Gives each test its own X connection, a mapped 320x200 window to start EGL on, and a record of
// the error boxes raised meanwhile. The tests built on it drive EglStartup from choosing a
// configuration through start, swap and teardown, then compare the recorded boxes with the exact
// text expected, or with none. The test of the surfaceless display needs no window and so does
// without the fixture.
class EglStartupTest : public ::testing::Test {
  protected:
    // A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_NE(zel::test::XvfbServer::shared(), nullptr) << "Xvfb did not start";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 320, 200, 0, 0, 0);
        XMapWindow(display, window);
        // Xlib buffers requests; this waits until the server has handled them, so the window
        // exists before EGL is started on it.
        XSync(display, False);
        zel::Log::setBoxSink([this](const std::string& caption, const std::string& text) {
            boxes.emplace_back(caption, text);
        });
    }
    // The sink holds this fixture's address, so it is removed before the fixture goes away.
    // Closing the connection also destroys the window, which therefore needs no call of its own.
    void TearDown() override {
        zel::Log::setBoxSink(nullptr);
        if (display) XCloseDisplay(display);
    }

    Display* display = nullptr;
    Window window = 0;
    // Caption and text of each box, in the order they were shown.
    std::vector<std::pair<std::string, std::string>> boxes;
};

TEST_F(EglStartupTest, ChoosesOneWindowConfigurationThroughTheFallback) {
    EGLDisplay egl = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(display));
    ASSERT_TRUE(eglInitialize(egl, nullptr, nullptr));

    // How many configurations each request matches, for the record.
    EGLint attributes[15];
    // A copy, because one value is changed below for the second count.
    std::copy(std::begin(EglStartup::ConfigAttributes), std::end(EglStartup::ConfigAttributes),
              attributes);
    EGLint strict = -1, relaxed = -1;
    // With no output array, eglChooseConfig only reports how many configurations match.
    eglChooseConfig(egl, attributes, nullptr, 0, &strict);
    // The list alternates names and values, so the value sits one past the name's index.
    attributes[EglStartup::NativeRenderableIndex + 1] = EGL_DONT_CARE;
    eglChooseConfig(egl, attributes, nullptr, 0, &relaxed);
    std::printf("configs: %d with EGL_NATIVE_RENDERABLE EGL_FALSE, %d with EGL_DONT_CARE\n", strict,
                relaxed);

    EGLConfig config = nullptr;
    // noneMatched starts as the opposite of what is expected, so the check below passes only if
    // chooseConfig wrote it.
    bool usedFallback = false, noneMatched = true;
    ASSERT_TRUE(EglStartup::chooseConfig(egl, config, &usedFallback, &noneMatched));
    // Follows the driver instead of fixing an answer: a strict count of 0 demands the fallback,
    // any positive count forbids it.
    EXPECT_EQ(usedFallback, strict == 0);
    EXPECT_FALSE(noneMatched);
    EGLint surfaceType = 0, renderable = 0, depth = 0, sampleBuffers = 0, samples = 0;
    eglGetConfigAttrib(egl, config, EGL_SURFACE_TYPE, &surfaceType);
    eglGetConfigAttrib(egl, config, EGL_RENDERABLE_TYPE, &renderable);
    eglGetConfigAttrib(egl, config, EGL_DEPTH_SIZE, &depth);
    eglGetConfigAttrib(egl, config, EGL_SAMPLE_BUFFERS, &sampleBuffers);
    eglGetConfigAttrib(egl, config, EGL_SAMPLES, &samples);
    EXPECT_TRUE(surfaceType & EGL_WINDOW_BIT);
    EXPECT_TRUE(renderable & EGL_OPENGL_ES2_BIT);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(sampleBuffers, 1);
    EXPECT_GE(samples, 4);
    if (!zel::platform::HeadlessContext::skipTerminate()) eglTerminate(egl);
}

// Mesa's surfaceless display offers no window configurations at all: both requests match none,
// which start-up reports with "eglChooseConfig() failed." and the line saying so.
TEST(EglStartupConfigTest, ReportsWhenNoConfigurationMatchesEitherRequest) {
    // An extension's entry point has to be looked up at run time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    ASSERT_NE(getPlatformDisplay, nullptr);
    EGLDisplay egl =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    ASSERT_TRUE(eglInitialize(egl, nullptr, nullptr));
    EGLConfig config = nullptr;
    // Both start false, so finding them true shows that chooseConfig set them.
    bool usedFallback = false, noneMatched = false;
    EXPECT_FALSE(EglStartup::chooseConfig(egl, config, &usedFallback, &noneMatched));
    EXPECT_TRUE(usedFallback);
    EXPECT_TRUE(noneMatched);
    if (!zel::platform::HeadlessContext::skipTerminate()) eglTerminate(egl);
}

TEST_F(EglStartupTest, StartsAnEs2ContextOnTheWindowAndSwaps) {
    EglStartup egl;
    ASSERT_TRUE(egl.start(reinterpret_cast<EGLNativeDisplayType>(display),
                          static_cast<EGLNativeWindowType>(window), nullptr));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(eglGetCurrentContext(), egl.context());
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // rfind with position 0 tests for a prefix; the version number after it may vary.
    EXPECT_EQ(version.rfind("OpenGL ES ", 0), 0u) << version;
    EGLint width = 0, height = 0;
    eglQuerySurface(egl.display(), egl.surface(), EGL_WIDTH, &width);
    eglQuerySurface(egl.display(), egl.surface(), EGL_HEIGHT, &height);
    // The surface takes its size from the window made in SetUp.
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(egl.swapBuffers());
    egl.teardown();
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    egl.teardown();  // twice is harmless
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EglStartupTest, WindowSurfaceFailureIsShownAfterTheNullWindowRetry) {
    EglStartup egl;
    // Window 0 is no valid window, so the first attempt and the null-window retry both fail, yet
    // only one box may appear.
    EXPECT_FALSE(egl.start(reinterpret_cast<EGLNativeDisplayType>(display), 0, nullptr));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Error");
    char expected[64];
    // The code is printed in decimal: EGL_BAD_NATIVE_WINDOW is 0x300B, so the text ends in
    // "(12299).".
    std::snprintf(expected, sizeof expected, "eglCreateWindowSurface failed (%d).\n",
                  EGL_BAD_NATIVE_WINDOW);
    EXPECT_EQ(boxes[0].second, expected);
    egl.teardown();
}

TEST_F(EglStartupTest, CheckEglShowsNameAndCodeCutToItsBuffer) {
    struct Case {
        std::string function;
        std::string text;
    };
    char code[32];
    std::snprintf(code, sizeof code, " failed (%d).\n", EGL_BAD_DISPLAY);
    // Longer than the buffer by itself, so the cut text holds neither the error code nor the
    // newline.
    const std::string longName(300, 'f');
    const std::vector<Case> cases = {
        {"eglMakeCurrent", "eglMakeCurrent" + std::string(code)},
        // The 256-byte buffer: 255 characters and the terminator.
        {longName, longName.substr(0, 255)},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // Leaves EGL_BAD_DISPLAY as the thread's pending error for checkEgl to find. The name
        // given to checkEgl is only a label, so the same failing call serves both cases.
        eglMakeCurrent(reinterpret_cast<EGLDisplay>(0x1), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       EGL_NO_CONTEXT);  // a display EGL never gave out
        EXPECT_FALSE(EglStartup::checkEgl(nullptr, c.function.c_str()));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].first, "Error");
        EXPECT_EQ(boxes[0].second, c.text);
    }
    boxes.clear();
    EXPECT_TRUE(EglStartup::checkEgl(nullptr, "eglMakeCurrent"));  // the error was read
    EXPECT_TRUE(boxes.empty());
}

// On llvmpipe, auto takes the light configuration; an override takes the one it names. The
// start-up log says which.
TEST_F(EglStartupTest, TheQualityChoosesTheWindowConfigurationAndIsLogged) {
    struct Case {
        zel::platform::RenderQuality quality;
        EGLint depth, samples;
        // Part of the expected line; the Auto text stops after "llvmpipe" because the rest of the
        // renderer's name may differ.
        const char* logged;
    };
    const Case cases[] = {
        {zel::platform::RenderQuality::Auto, 0, 0,
         "Window configuration: no multisampling, no depth buffer (quality auto, renderer "
         "llvmpipe"},
        {zel::platform::RenderQuality::Low, 0, 0,
         "Window configuration: no multisampling, no depth buffer (quality low)"},
        {zel::platform::RenderQuality::High, 24, 4,
         "Window configuration: 4x multisampling, 24-bit depth buffer (quality high)"},
    };
    EGLint colourBits[3] = {};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(zel::platform::renderQualityName(c.quality));
        std::vector<std::string> lines;
        // The sink refers to this round's local vector. It is removed before ASSERT_TRUE(started),
        // which may leave the test at once, so no later log line can reach a destroyed vector.
        zel::Log::setLineSink([&lines](const std::string& line) { lines.push_back(line); });
        EglStartup egl;
        const bool started =
            egl.start(reinterpret_cast<EGLNativeDisplayType>(display),
                      static_cast<EGLNativeWindowType>(window), nullptr, c.quality);
        zel::Log::setLineSink(nullptr);
        ASSERT_TRUE(started);
        // Starting at -1 keeps a failed query from passing as the expected 0.
        EGLint depth = -1, samples = -1;
        eglGetConfigAttrib(egl.display(), egl.config(), EGL_DEPTH_SIZE, &depth);
        eglGetConfigAttrib(egl.display(), egl.config(), EGL_SAMPLES, &samples);
        eglGetConfigAttrib(egl.display(), egl.config(), EGL_BUFFER_SIZE, &colourBits[i]);
        EXPECT_EQ(depth, c.depth);
        EXPECT_EQ(samples, c.samples);
        EXPECT_EQ(eglGetCurrentContext(), egl.context());
        bool logged = false;
        for (const std::string& line : lines) {
            logged = logged || line.find(c.logged) != std::string::npos;
        }
        EXPECT_TRUE(logged) << "expected a line with: " << c.logged;
        // A window can carry only one EGL surface at a time, so this one must go before the next
        // round starts on the same window.
        egl.teardown();
    }
    // The same colour format whatever the quality.
    EXPECT_EQ(colourBits[0], colourBits[2]);
    // With the line above, this makes all three equal.
    EXPECT_EQ(colourBits[1], colourBits[2]);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
