/*
 * Checks how the render quality is settled and what follows from it. A quality read from the
 * command line, or Auto by default, is resolved against the renderer's text to Low or High. That
 * result picks the window's EGL attributes and the wording of the log line. Each test covers one
 * of these steps by itself and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <string>

#include "platform/CommandLine.h"
#include "platform/EglStartup.h"
#include "platform/RenderQuality.h"

using zel::platform::EglStartup;
using zel::platform::RenderQuality;

namespace {

// GL_RENDERER texts as drivers give them; only Mesa's software rasterisers are software.
TEST(RenderQuality, AutoFollowsTheRendererAndAnOverrideWins) {
    struct Case {
        const char* renderer;  // nullptr: the renderer could not be asked
        RenderQuality asked;
        RenderQuality chosen;
    };
    // The AMD row mentions LLVM just as the llvmpipe rows do, so matching on that word alone would
    // wrongly give Low. A renderer that could not be asked counts as hardware and gets High.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::Auto, RenderQuality::Low},
        {"softpipe", RenderQuality::Auto, RenderQuality::Low},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RenderQuality::Auto, RenderQuality::High},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", RenderQuality::Auto,
         RenderQuality::High},
        {"", RenderQuality::Auto, RenderQuality::High},
        {nullptr, RenderQuality::Auto, RenderQuality::High},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::High, RenderQuality::High},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RenderQuality::Low, RenderQuality::Low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer ? c.renderer : "(unknown)") + ", asked " +
                     zel::platform::renderQualityName(c.asked));
        EXPECT_EQ(zel::platform::resolveRenderQuality(c.asked, c.renderer), c.chosen);
    }
}

TEST(RenderQuality, LowAsksForNoDepthAndNoMultisamplingHighAsOfOld) {
    EGLint low[15], high[15], automatic[15];
    EglStartup::configAttributesFor(RenderQuality::Low, low);
    EglStartup::configAttributesFor(RenderQuality::High, high);
    // Auto is passed unresolved here and must give the same list as High.
    EglStartup::configAttributesFor(RenderQuality::Auto, automatic);
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(high[i], EglStartup::ConfigAttributes[i]);
        EXPECT_EQ(automatic[i], EglStartup::ConfigAttributes[i]);
        // Low may differ from the full list in these three values alone, each becoming 0; every
        // other entry, names included, must stay equal.
        const bool changed = i == EglStartup::DepthSizeIndex ||
                             i == EglStartup::SampleBuffersIndex || i == EglStartup::SamplesIndex;
        EXPECT_EQ(low[i], changed ? 0 : EglStartup::ConfigAttributes[i]);
    }
    // EGL attribute lists alternate name and value, so the entry before each value index must be
    // its name. This catches an index that no longer fits the list after an attribute is added or
    // moved.
    EXPECT_EQ(high[EglStartup::DepthSizeIndex - 1], EGL_DEPTH_SIZE);
    EXPECT_EQ(high[EglStartup::SampleBuffersIndex - 1], EGL_SAMPLE_BUFFERS);
    EXPECT_EQ(high[EglStartup::SamplesIndex - 1], EGL_SAMPLES);
}

TEST(RenderQuality, TheLogNamesTheConfigurationAndWhy) {
    EXPECT_EQ(EglStartup::describeConfiguration(RenderQuality::Auto, RenderQuality::Low,
                                                "llvmpipe (LLVM 15.0.6, 256 bits)"),
              "Window configuration: no multisampling, no depth buffer (quality auto, renderer "
              "llvmpipe (LLVM 15.0.6, 256 bits))");
    // A quality asked for outright is logged without a renderer clause, while Auto keeps the
    // clause even when it has no text to show.
    EXPECT_EQ(EglStartup::describeConfiguration(RenderQuality::High, RenderQuality::High, ""),
              "Window configuration: 4x multisampling, 24-bit depth buffer (quality high)");
    EXPECT_EQ(EglStartup::describeConfiguration(RenderQuality::Auto, RenderQuality::High, ""),
              "Window configuration: 4x multisampling, 24-bit depth buffer (quality auto, "
              "renderer unknown)");
}

TEST(RenderQuality, CommandLineSetsItOrNotesWhatItIgnored) {
    struct Case {
        const char* line;
        RenderQuality quality;
        size_t notes;
        int32_t width;
    };
    // The last valid option wins, and values are case-sensitive. A bad or absent value leaves Auto
    // and adds one note.
    const Case cases[] = {
        {"", RenderQuality::Auto, 0, 1024},
        {"--quality low", RenderQuality::Low, 0, 1024},
        {"--quality high 800x600", RenderQuality::High, 0, 800},
        {"--quality=low", RenderQuality::Low, 0, 1024},
        {"--quality low --quality auto", RenderQuality::Auto, 0, 1024},
        {"--quality best", RenderQuality::Auto, 1, 1024},
        {"--quality=LOW", RenderQuality::Auto, 1, 1024},
        {"--quality 800x600", RenderQuality::Auto, 1, 1024},  // the value is taken, not a size
        {"--quality", RenderQuality::Auto, 1, 1024},          // no value: noted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto s = zel::platform::parseCommandLine(c.line);
        EXPECT_EQ(s.quality, c.quality);
        EXPECT_EQ(s.notes.size(), c.notes);
        EXPECT_EQ(s.width, c.width);
    }
}

}  // namespace
