// The frame's deferred clear, the bars beside a letterboxed stage, the projection of the window,
// and drawing into offscreen framebuffers.
#include "zel/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "zel/core/Assert.h"
#include "zel/core/Screen.h"
#include "zel/render/GlCheck.h"

namespace zel {

void Renderer::clearOutside(const Rect& box) {
    // The frame's own clear first, or it would come after the bars and cover them.
    if (m_framebuffers.empty()) beforeDraw();
    // Whole pixels: a pixel belongs to the box when its centre lies inside.
    const float w = static_cast<float>(Screen::current().realWidth);
    const float h = static_cast<float>(Screen::current().realHeight);
    auto edge = [](float at, float limit) { return std::clamp(std::round(at), 0.0f, limit); };
    const float left = edge(box.x, w);
    const float right = std::max(left, edge(box.x + box.width, w));
    const float top = edge(box.y, h);
    const float bottom = std::max(top, edge(box.y + box.height, h));
    // Scissor boxes count rows from the bottom: left, right, then the bands above and below.
    const Rect bars[] = {
        {0.0f, 0.0f, left, h},
        {right, 0.0f, w - right, h},
        {left, h - top, right - left, top},
        {left, 0.0f, right - left, h - bottom},
    };
    setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    for (const Rect& bar : bars) {
        if (bar.width < 1.0f || bar.height < 1.0f) continue;
        pushScissor(bar);
        issueClear(GL_COLOR_BUFFER_BIT, false);
        popScissor();
    }
    setClearColor(ClearR, ClearG, ClearB, 1.0f);
}

Mat4 Renderer::projection() const {
    const float w = float(Screen::current().realWidth);
    const float h = float(Screen::current().realHeight);
    Mat4 m = Mat4::identity();
    m[0] = 2.0f / w;
    m[5] = 2.0f / (0.0f - h);
    m[10] = -0.0001f;
    m[12] = -(w + 0.0f) / (w - 0.0f);
    m[13] = -(h + 0.0f) / (0.0f - h);
    m[14] = -0.0f;
    return m;
}

void Renderer::beginFrame(uint32_t clearMask, int32_t framebufferWidth, int32_t framebufferHeight) {
    m_pendingClear = clearMask;
    m_frameWidth = framebufferWidth;
    m_frameHeight = framebufferHeight;
    if (m_tracking && m_framebuffers.empty()) {
        m_recording = true;
        FrameRecorder& frame = recordingFrame();
        frame.clear();
        frame.width = framebufferWidth > 0 ? framebufferWidth : Screen::current().realWidth;
        frame.height = framebufferHeight > 0 ? framebufferHeight : Screen::current().realHeight;
        frame.generation = contextGeneration();
    }
}

void Renderer::endFrame() {
    batch.flush();
    if (m_framebuffers.empty()) beforeDraw();
    if (m_recording) {
        finishRecording();
    } else {
        m_damage.reset(m_frameWidth > 0 ? m_frameWidth : Screen::current().realWidth,
                       m_frameHeight > 0 ? m_frameHeight : Screen::current().realHeight);
        m_damage.addWhole();
    }
}

void Renderer::beforeDraw() {
    if (m_pendingClear == 0 || !m_framebuffers.empty()) return;
    const uint32_t mask = m_pendingClear;
    m_pendingClear = 0;
    if (recordingWindow()) {
        issueClear(mask, true);
        return;
    }
    // The clear is for the whole window, whatever box the first draw is clipped to.
    if (!m_scissors.empty()) ZEL_GL_CHECK(glDisable(GL_SCISSOR_TEST));
    ZEL_GL_CHECK(glClear(mask));
    if (!m_scissors.empty()) ZEL_GL_CHECK(glEnable(GL_SCISSOR_TEST));
}

void Renderer::clearColour() {
    batch.flush();
    issueClear(GL_COLOR_BUFFER_BIT, false);
}

void Renderer::coverWindow(const Rect& quad) {
    if ((m_pendingClear & GL_COLOR_BUFFER_BIT) == 0 || !m_framebuffers.empty()) return;
    if (m_frameWidth <= 0 || m_frameHeight <= 0) return;
    const float w = float(Screen::current().realWidth), h = float(Screen::current().realHeight);
    if (!(quad.x <= 0.0f && quad.y <= 0.0f && quad.x + quad.width >= w &&
          quad.y + quad.height >= h)) {
        return;
    }
    // Bars around a stage drawn into part of the window still need their clear.
    GLint viewport[4] = {0, 0, 0, 0};
    ZEL_GL_CHECK(glGetIntegerv(GL_VIEWPORT, viewport));
    if (viewport[0] != 0 || viewport[1] != 0 || viewport[2] != m_frameWidth ||
        viewport[3] != m_frameHeight) {
        return;
    }
    m_pendingClear &= ~uint32_t(GL_COLOR_BUFFER_BIT);
}

void Renderer::pushFramebuffer(uint32_t framebuffer, int32_t width, int32_t height) {
    batch.flush();
    SavedFramebuffer saved{};
    ZEL_GL_CHECK(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved.framebuffer));
    ZEL_GL_CHECK(glGetIntegerv(GL_VIEWPORT, saved.viewport));
    saved.scissors.swap(m_scissors);
    if (!saved.scissors.empty()) ZEL_GL_CHECK(glDisable(GL_SCISSOR_TEST));
    m_framebuffers.push_back(std::move(saved));
    ZEL_GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    ZEL_GL_CHECK(glViewport(0, 0, width, height));
}

void Renderer::popFramebuffer() {
    if (!ZEL_VERIFY(!m_framebuffers.empty(), "popFramebuffer without a matching push")) return;
    batch.flush();
    // Boxes pushed inside and not popped would otherwise stay in force outside.
    if (!m_scissors.empty()) ZEL_GL_CHECK(glDisable(GL_SCISSOR_TEST));
    SavedFramebuffer saved = std::move(m_framebuffers.back());
    m_framebuffers.pop_back();
    ZEL_GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, GLuint(saved.framebuffer)));
    ZEL_GL_CHECK(
        glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]));
    m_scissors.swap(saved.scissors);
    if (!m_scissors.empty()) {
        const ScissorBox& box = m_scissors.back();
        ZEL_GL_CHECK(glEnable(GL_SCISSOR_TEST));
        ZEL_GL_CHECK(glScissor(box.x, box.y, box.width, box.height));
    }
}

}  // namespace zel
