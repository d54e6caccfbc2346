#pragma once
// The renderer's quad batch: consecutive triangles with equal materials become one glDrawArrays.
// Drawing order always equals submission order. Main thread only.

#include <vector>

#include "zel/render/Material.h"
#include "zel/render/Vertex.h"

namespace zel {

class RenderTarget {
public:
    RenderTarget();
    virtual ~RenderTarget() = default;

    // Flushes first when the given material differs from the one being collected, then appends
    // the vertices (whole triangles).
    void draw(const Vertex* vertices, size_t count, const Material& material);
    void draw(const std::vector<Vertex>& vertices, const Material& material) {
        draw(vertices.data(), vertices.size(), material);
    }
    // The same for callers that build their vertices in place: flushes first when the material
    // differs, then returns room for 3 x triangles vertices at the end of the batch, which the
    // caller fills completely before anything else uses the batch.
    // (Flattened: the vector's growth code is inlined too, not called for every quad.)
    [[gnu::flatten]] Vertex* appendTriangles(size_t triangles, const Material& material) {
        if (!(this->material == material)) changeMaterial(material);
        const size_t used = vertices.size();
        vertices.resize(used + 3 * triangles);
        return vertices.data() + used;
    }
    // Issues what has been collected: bind the texture, apply the material, one glDrawArrays.
    // Nothing at all when empty. With ZEL_GL_CHECKS on it first has the renderer compare its
    // cached GL state with the driver's.
    void flush();

    Material material;             // the material the collected vertices will be drawn with
    std::vector<Vertex> vertices;  // reused frame after frame

private:
    void changeMaterial(const Material& material);  // flush, then collect for the new one
};

}  // namespace zel
