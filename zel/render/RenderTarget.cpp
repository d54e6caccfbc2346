/*
 * Collects triangles until the material changes or a caller flushes, then sends them to the
 * renderer as one draw. The vertex arrays point straight into the vertices list, so it is cleared
 * only after drawArrays has returned.
 */
#include "zel/render/RenderTarget.h"

#include <GLES2/gl2.h>

#include "zel/render/Renderer.h"

namespace zel {

RenderTarget::RenderTarget() = default;

void RenderTarget::changeMaterial(const Material& material) {
    // Must run before the assignment: the collected vertices belong to the old material.
    flush();
    this->material = material;
}

void RenderTarget::draw(const Vertex* vertices, size_t count, const Material& material) {
    if (!(this->material == material)) changeMaterial(material);
    // Only whole triangles: a stray vertex would shift every triangle appended after it.
    count -= count % 3;
    if (count == 0) return;
    this->vertices.insert(this->vertices.end(), vertices, vertices + count);
}

void RenderTarget::flush() {
    if (vertices.empty() || m_flushing) return;
    // The renderer's setters flush the batch before they act; this flag stops them from coming
    // back in here.
    m_flushing = true;
    Renderer& renderer = Renderer::instance();
    renderer.bindTexture(material.texture);
    renderer.applyMaterial(material);
    const Vertex* first = vertices.data();
    renderer.setPositionArray(&first->x, 2, sizeof(Vertex));
    renderer.setTexCoordArray(&first->u, 2, sizeof(Vertex));
    renderer.setColorArray(&first->r, 4, sizeof(Vertex));
    renderer.drawArrays(GL_TRIANGLES, 0, int32_t(vertices.size()));
    vertices.clear();  // keeps the capacity for the next frame
    m_flushing = false;
}

}  // namespace zel
