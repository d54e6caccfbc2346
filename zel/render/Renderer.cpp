// The renderer's life and the GL state it caches: creation, forgetting a lost context, the
// start-up state, blending, the bound texture, the unpack alignment, the scissor stack, the
// vertex arrays and the draw calls. Shader programs and materials are in RendererPrograms.cpp,
// the frame's clear and offscreen targets in RendererFrame.cpp, the cache's self-check in
// RendererStateCheck.cpp.
#include "zel/render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "zel/core/Assert.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/render/GlCheck.h"

namespace zel {

namespace {
const char* const kSimpleVertex = "assets/shaders/SimpleVertex.vsh";
const char* const kSimpleFragment = "assets/shaders/SimpleFragment.fsh";

// The renderer while it exists, for the calls that must not create it.
Renderer* liveRenderer = nullptr;
// Kept outside the renderer so that contexts can be counted before it exists.
uint32_t contextsMadeCurrent = 0;

}  // namespace

// Built at the first call, and its constructor already queries GL, so a context must be current by
// then.
Renderer& Renderer::instance() {
    static Renderer renderer;
    return renderer;
}

Renderer::Renderer() {
    GLint maxTextureSize = 0;
    ZEL_GL_CHECK(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize));
    Log::print("Max texture size: %d", maxTextureSize);
    m_attribKnown = true;  // a context starts with every array disabled
    liveRenderer = this;
}

Renderer::~Renderer() { liveRenderer = nullptr; }

void Renderer::contextMadeCurrent() {
    ++contextsMadeCurrent;
    if (liveRenderer) liveRenderer->forgetContext();
}

uint32_t Renderer::contextGeneration() { return contextsMadeCurrent; }

// Nothing is deleted through GL: the old names belong to the former context, and in the new one
// the same numbers may name other objects. Unknown and -1 stand for no value a caller asks for, so
// the next request of each kind reaches GL.
void Renderer::forgetContext() {
    m_failed = false;
    m_failure.clear();
    m_programs.clear();
    m_shaders.clear();
    m_lastProgram = 0;
    m_currentProgram = Unknown;
    m_blendSrc = m_blendDst = Unknown;
    m_boundTexture = Unknown;
    m_unpackAlignment = -1;
    m_attribKnown = false;
    m_scissors.clear();
    m_scissorKnown = false;
    m_blending = -1;
    m_pendingClear = 0;
    m_framebuffers.clear();
    // Dropped undrawn, as its material's texture name means nothing in the new context.
    batch.vertices.clear();
    batch.material = Material();
    m_recording = false;
    m_wholeNext = true;
    m_textureVersions.clear();
    m_pictureRows.clear();
}

void Renderer::initialize() {
    Log::print("Init renderer");
    ZEL_GL_CHECK(glViewport(0, 0, Screen::current().realWidth, Screen::current().realHeight));
    useProgram(kSimpleVertex, kSimpleFragment);
    ZEL_GL_CHECK(glEnable(GL_BLEND));
    // Recorded by hand, since setBlendFunc below switches blending on only from a known off (0),
    // not from unknown (-1).
    m_blending = 1;
    ZEL_GL_CHECK(glDisable(GL_DEPTH_TEST));
    ZEL_GL_CHECK(glDisable(GL_CULL_FACE));
    setBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    setClearColor(ClearR, ClearG, ClearB, 1.0f);
    Log::print("Renderer initialization complete");
}

void Renderer::resizeViewport() {
    ZEL_GL_CHECK(glViewport(0, 0, Screen::current().realWidth, Screen::current().realHeight));
    // Each program got the projection when it was linked; they all get the new one.
    const Mat4 projectionMatrix = projection();
    // Uniforms go to the program in use, so each program is bound in turn; the one current before
    // is found again by its name and bound last.
    const uint32_t current = m_currentProgram;
    for (ShaderProgram& program : m_programs) {
        bindProgram(program);
        const GLint projectionAt = uniformLocation(program, "Projection");
        uploadUniform(program, projectionAt, UniformKind::Matrix4, projectionMatrix.m);
    }
    for (const ShaderProgram& program : m_programs) {
        if (program.program == current) bindProgram(program);
    }
    m_wholeNext = true;
}

void Renderer::setBlending(bool enabled) {
    // Done before the comparison, as the flush may itself change m_blending through the batch's
    // material.
    flushBatchFirst();
    const int wanted = enabled ? 1 : 0;
    if (m_blending == wanted) return;
    if (enabled) {
        ZEL_GL_CHECK(glEnable(GL_BLEND));
    } else {
        ZEL_GL_CHECK(glDisable(GL_BLEND));
    }
    m_blending = wanted;
}

void Renderer::setBlendFunc(uint32_t source, uint32_t destination) {
    flushBatchFirst();
    // Only an opaque material switches blending off; every blend request switches it on again.
    if (m_blending == 0) setBlending(true);
    if (source == m_blendSrc && destination == m_blendDst) return;
    ZEL_GL_CHECK(glBlendFunc(source, destination));
    m_blendSrc = source;
    m_blendDst = destination;
}

void Renderer::bindTexture(uint32_t texture) {
    // Flushing comes before the comparison because the batch binds its own texture and so may
    // change m_boundTexture; it also sends the collected quads out ahead of whatever the caller
    // draws next. Inside the batch's own flush this does nothing.
    flushBatchFirst();
    if (texture == m_boundTexture) return;
    ZEL_GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    m_boundTexture = texture;
}

void Renderer::deleteTexture(uint32_t texture) {
    if (texture == 0) return;
    // Collected quads may still show this texture, so they are drawn while it exists.
    if (liveRenderer) liveRenderer->flushBatchFirst();
    const GLuint name = texture;
    ZEL_GL_CHECK(glDeleteTextures(1, &name));
    textureChanged(texture);  // the name may come back for other pixels
    // A later glGenTextures may return the same name; a cache still holding it would make
    // bindTexture skip the bind.
    if (liveRenderer && liveRenderer->m_boundTexture == texture) liveRenderer->m_boundTexture = 0;
}

void Renderer::textureChanged(uint32_t texture) {
    if (!liveRenderer || texture == 0) return;
    for (auto& [name, version] : liveRenderer->m_textureVersions) {
        if (name == texture) {
            ++version;
            return;
        }
    }
    // The first change enters the texture with version 1; later ones count up in the loop above.
    liveRenderer->m_textureVersions.emplace_back(texture, 1u);
}

void Renderer::setUnpackAlignment(int32_t alignment) {
    flushBatchFirst();
    if (alignment == m_unpackAlignment) return;
    ZEL_GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, alignment));
    m_unpackAlignment = alignment;
}

// Does not flush the batch: quads collected earlier are drawn with the box in force at their
// flush, so callers flush before a push or pop that must not affect them.
void Renderer::pushScissor(const Rect& box) {
    Rect wanted = box;
    // A box at x = 100 with width -30 becomes x = 70 with width 30: the same pixels, in a form
    // that can be intersected.
    if (wanted.width < 0.0f) {
        wanted.x += wanted.width;
        wanted.width = -wanted.width;
    }
    if (wanted.height < 0.0f) {
        wanted.y += wanted.height;
        wanted.height = -wanted.height;
    }
    if (!m_scissors.empty()) {
        const ScissorBox& outer = m_scissors.back();
        const Rect inForce{float(outer.x), float(outer.y), float(outer.width), float(outer.height)};
        wanted = inForce.intersection(wanted);
    }
    // Each component is truncated by itself: x = 10.7 with width 20.6 gives 10 and 20, so the
    // right edge moves from 31.3 to 30. glScissor rejects negative sizes, hence the floor of 0.
    const ScissorBox set{truncateToInt(wanted.x), truncateToInt(wanted.y),
                         std::max(0, truncateToInt(wanted.width)),
                         std::max(0, truncateToInt(wanted.height))};
    if (m_scissors.empty()) {
        ZEL_GL_CHECK(glEnable(GL_SCISSOR_TEST));
        m_scissorKnown = true;
        ZEL_GL_CHECK(glScissor(set.x, set.y, set.width, set.height));
    } else if (set != m_scissors.back()) {
        ZEL_GL_CHECK(glScissor(set.x, set.y, set.width, set.height));
    }
    // Pushed even when equal to the outer box, so each pop matches one push.
    m_scissors.push_back(set);
}

void Renderer::popScissor() {
    if (!ZEL_VERIFY(!m_scissors.empty(), "popScissor without a matching pushScissor")) return;
    const ScissorBox leaving = m_scissors.back();
    m_scissors.pop_back();
    if (m_scissors.empty()) {
        ZEL_GL_CHECK(glDisable(GL_SCISSOR_TEST));
        return;
    }
    const ScissorBox& outer = m_scissors.back();
    if (outer != leaving) ZEL_GL_CHECK(glScissor(outer.x, outer.y, outer.width, outer.height));
}

void Renderer::setPositionArray(const void* pointer, int components, int stride) {
    flushBatchFirst();
    // GL keeps the address, not the data: the memory must stay valid and unmoved until the draw
    // call.
    ZEL_GL_CHECK(glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, stride, pointer));
    m_arrays[0] = ArraySource{pointer, components, GL_FLOAT, false, stride};
}

void Renderer::setTexCoordArray(const void* pointer, int components, int stride) {
    flushBatchFirst();
    ZEL_GL_CHECK(glVertexAttribPointer(1, components, GL_FLOAT, GL_FALSE, stride, pointer));
    m_arrays[1] = ArraySource{pointer, components, GL_FLOAT, false, stride};
}

void Renderer::setColorArray(const void* pointer, int components, int stride) {
    flushBatchFirst();
    // Colours are bytes and normalised, so 255 reaches the shader as 1.0.
    ZEL_GL_CHECK(glVertexAttribPointer(2, components, GL_UNSIGNED_BYTE, GL_TRUE, stride, pointer));
    m_arrays[2] = ArraySource{pointer, components, GL_UNSIGNED_BYTE, true, stride};
}

void Renderer::drawArrays(uint32_t mode, int32_t first, int32_t count) {
    flushBatchFirst();
    if (m_failed) return;  // a program it needs did not build
    // A clear deferred by beginFrame must come before this draw, or it would wipe it out.
    beforeDraw();
    // A recorded draw is issued from endFrame instead, so neither the state check nor the GL call
    // below happens now.
    if (recordingWindow()) {
        recordDraw(mode, first, count, 0, nullptr);
        return;
    }
#if ZEL_GL_CHECKS
    verifyCachedState();
#endif
    ZEL_GL_CHECK(glDrawArrays(mode, first, count));
}

void Renderer::drawElements(uint32_t mode, int32_t count, uint32_t indexType, const void* indices) {
    flushBatchFirst();
    if (m_failed) return;  // a program it needs did not build
    beforeDraw();
    if (recordingWindow()) {
        // glDrawElements takes no first vertex, so 0 is recorded for it.
        recordDraw(mode, 0, count, indexType, indices);
        return;
    }
#if ZEL_GL_CHECKS
    verifyCachedState();
#endif
    ZEL_GL_CHECK(glDrawElements(mode, count, indexType, indices));
}

}  // namespace zel
