/*
 * Keeps a texture with a framebuffer object around it, and directs rows of the window's picture
 * into them. prepare keeps what exists or releases it and builds both anew; beginRows then pushes
 * the framebuffer and a scissor box on the renderer, and endRows pops them in reverse order. The
 * stored context generation tells whether the names are still valid.
 */
#include "zel/render/OffscreenTarget.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>

#include "zel/core/Geometry.h"
#include "zel/render/GlCheck.h"
#include "zel/render/GlExtensions.h"
#include "zel/render/Renderer.h"

namespace zel {

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
    // Under another generation these names may denote other objects of the new context, so they
    // are zeroed without being deleted.
    if (m_generation == Renderer::contextGeneration()) {
        if (m_framebuffer != 0) {
            const GLuint name = m_framebuffer;
            ZEL_GL_CHECK(glDeleteFramebuffers(1, &name));
        }
        Renderer::deleteTexture(m_texture);
    }
    m_texture = m_framebuffer = 0;
    m_width = m_height = 0;
}

bool OffscreenTarget::prepare(int32_t width, int32_t height, bool smooth) {
    if (m_framebuffer != 0 && m_generation == Renderer::contextGeneration() && width == m_width &&
        height == m_height && smooth == m_smooth) {
        return false;
    }
    release();
    if (width < 1 || height < 1) return true;
    m_generation = Renderer::contextGeneration();
    Renderer& renderer = Renderer::instance();

    GLuint texture = 0;
    ZEL_GL_CHECK(glGenTextures(1, &texture));
    // Bound through the renderer so that its cached texture stays true; the glTex calls below act
    // on whatever is bound.
    renderer.bindTexture(texture);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    ZEL_GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    // Stored in the window's own channel order where GL offers it: the software rasteriser then
    // draws into it and reads from it without reordering every pixel. The same eight bits a
    // channel either way.
    const GLenum format = hasGlExtension("GL_EXT_texture_format_BGRA8888") ? GL_BGRA_EXT : GL_RGBA;
    ZEL_GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format,
                              GL_UNSIGNED_BYTE, nullptr));
    Renderer::textureChanged(texture);
    m_texture = texture;

    GLint previous = 0;
    // Another framebuffer may be bound at this point, so its name is read here and put back after
    // the completeness check.
    ZEL_GL_CHECK(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous));
    GLuint framebuffer = 0;
    ZEL_GL_CHECK(glGenFramebuffers(1, &framebuffer));
    ZEL_GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    ZEL_GL_CHECK(
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0));
    GLenum status = 0;
    ZEL_GL_CHECK(status = glCheckFramebufferStatus(GL_FRAMEBUFFER));
    ZEL_GL_CHECK(glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous)));
    m_framebuffer = framebuffer;
    m_width = width;
    m_height = height;
    m_smooth = smooth;
    if (status != GL_FRAMEBUFFER_COMPLETE) release();
    return true;
}

void OffscreenTarget::beginRows(int32_t firstRow, int32_t rowCount, int32_t windowHeight) {
    Renderer& renderer = Renderer::instance();
    renderer.windowPictureRowsChanged(m_texture, firstRow, rowCount);
    renderer.pushFramebuffer(m_framebuffer, m_width, m_height);
    // Window rows run down from the top, the texture's up from the bottom.
    const float scale = windowHeight > 0 ? float(m_height) / float(windowHeight) : 1.0f;
    const float top = float(firstRow) * scale;
    const float bottom = float(firstRow + rowCount) * scale;
    // With a texture 300 rows high and a window of 600, rows 100 to 150 give scale 0.5, top 50 and
    // bottom 75, so the box starts at y = 225 and is 25 high. It is pushed after the framebuffer,
    // which sets the outer boxes aside.
    renderer.pushScissor(Rect{0.0f, float(m_height) - bottom, float(m_width), bottom - top});
    renderer.clearColour();
}

void OffscreenTarget::endRows() {
    Renderer& renderer = Renderer::instance();
    // Popping a scissor box does not flush, so quads still collected must go out while the box and
    // framebuffer are in force.
    renderer.batch.flush();
    renderer.popScissor();
    renderer.popFramebuffer();
}

}  // namespace zel
