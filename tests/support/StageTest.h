#pragma once
// A GL test that draws a small display tree: the renderer initialised, the framebuffer cleared to
// opaque black with no scissor box, and a stage (unscaled, no parent) whose children are removed
// and deleted after every test. A test must leave no scissor box pushed.

#include <GLES2/gl2.h>

#include "tests/support/ClearStage.h"
#include "tests/support/GlTest.h"
#include "zel/display/DisplayObject.h"
#include "zel/render/Renderer.h"

namespace testsupport {

class StageTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        zel::Renderer::instance().initialize();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        testsupport::clearStage(stage);
        zel::Renderer& renderer = zel::Renderer::instance();
        renderer.batch.vertices.clear();
        EXPECT_EQ(renderer.scissorDepth(), 0u) << "a scissor box is still pushed";
        while (renderer.scissorDepth() > 0) renderer.popScissor();
        GlTest::TearDown();
    }
    // The stage's render without the final flush: what the batch holds is still queued.
    void renderOnly() { stage.render(zel::Color{}); }
    // One frame's render: the stage in opaque white, then the final flush.
    void renderFrame() {
        renderOnly();
        zel::Renderer::instance().batch.flush();
        glFinish();
    }

    zel::DisplayObject stage;
};

}  // namespace testsupport
