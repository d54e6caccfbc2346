// The cache's self-check: every state the renderer caches compared with what the driver reports.
#include "zel/render/Renderer.h"

#include <GLES2/gl2.h>

#include "zel/render/GlCheck.h"

namespace zel {

// Returns how many cached values differ from the driver's, reporting each one and correcting none.
// State the cache marks as unknown is skipped, since there is nothing to hold the driver to.
int Renderer::verifyCachedState() const {
    int found = 0;
    // long long holds both unsigned GL names and signed query results, so neither changes value in
    // the comparison.
    auto compare = [&found](const char* state, long long cached, long long driver) {
        if (cached == driver) return;
        ++found;
        detail::reportStateMismatch(state, cached, driver);
    };
    GLint value = 0;
    if (m_currentProgram != Unknown) {
        ZEL_GL_CHECK(glGetIntegerv(GL_CURRENT_PROGRAM, &value));
        compare("GL_CURRENT_PROGRAM", m_currentProgram, value);
    }
    // The cache keeps a single pair of factors, as glBlendFunc sets them for colour and alpha
    // alike. Checking both shows up separate alpha factors set elsewhere.
    if (m_blendSrc != Unknown) {
        ZEL_GL_CHECK(glGetIntegerv(GL_BLEND_SRC_RGB, &value));
        compare("GL_BLEND_SRC_RGB", m_blendSrc, value);
        ZEL_GL_CHECK(glGetIntegerv(GL_BLEND_SRC_ALPHA, &value));
        compare("GL_BLEND_SRC_ALPHA", m_blendSrc, value);
        ZEL_GL_CHECK(glGetIntegerv(GL_BLEND_DST_RGB, &value));
        compare("GL_BLEND_DST_RGB", m_blendDst, value);
        ZEL_GL_CHECK(glGetIntegerv(GL_BLEND_DST_ALPHA, &value));
        compare("GL_BLEND_DST_ALPHA", m_blendDst, value);
    }
    if (m_blending != -1) {
        GLboolean enabled = GL_FALSE;
        ZEL_GL_CHECK(enabled = glIsEnabled(GL_BLEND));
        compare("GL_BLEND", m_blending, enabled ? 1 : 0);
    }
    // No cached value exists for this one: unit 0 is expected at all times. The texture query
    // below answers for the active unit, so it depends on this.
    ZEL_GL_CHECK(glGetIntegerv(GL_ACTIVE_TEXTURE, &value));
    compare("GL_ACTIVE_TEXTURE", GL_TEXTURE0, value);
    if (m_boundTexture != Unknown) {
        ZEL_GL_CHECK(glGetIntegerv(GL_TEXTURE_BINDING_2D, &value));
        compare("GL_TEXTURE_BINDING_2D", m_boundTexture, value);
    }
    if (m_unpackAlignment != -1) {
        ZEL_GL_CHECK(glGetIntegerv(GL_UNPACK_ALIGNMENT, &value));
        compare("GL_UNPACK_ALIGNMENT", m_unpackAlignment, value);
    }
    if (m_attribKnown) {
        static const char* const names[3] = {"vertex attribute array 0 enabled",
                                             "vertex attribute array 1 enabled",
                                             "vertex attribute array 2 enabled"};
        for (GLuint index = 0; index < 3; ++index) {
            ZEL_GL_CHECK(glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value));
            compare(names[index], m_attribEnabled[index] ? 1 : 0, value != 0 ? 1 : 0);
        }
    }
    // An empty stack means the test is off. The box is compared only while the stack has an entry,
    // because GL keeps its last box when the test is disabled.
    if (m_scissorKnown) {
        GLboolean enabled = GL_FALSE;
        ZEL_GL_CHECK(enabled = glIsEnabled(GL_SCISSOR_TEST));
        compare("GL_SCISSOR_TEST", m_scissors.empty() ? 0 : 1, enabled ? 1 : 0);
        if (!m_scissors.empty()) {
            GLint box[4] = {0, 0, 0, 0};
            ZEL_GL_CHECK(glGetIntegerv(GL_SCISSOR_BOX, box));
            const ScissorBox& set = m_scissors.back();
            compare("GL_SCISSOR_BOX x", set.x, box[0]);
            compare("GL_SCISSOR_BOX y", set.y, box[1]);
            compare("GL_SCISSOR_BOX width", set.width, box[2]);
            compare("GL_SCISSOR_BOX height", set.height, box[3]);
        }
    }
    return found;
}

}  // namespace zel
