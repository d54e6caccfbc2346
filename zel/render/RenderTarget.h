#pragma once
// The renderer's quad batch: consecutive triangles with equal materials become one glDrawArrays.
// Drawing order always equals submission order. Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "zel/render/Material.h"
#include "zel/render/Vertex.h"

namespace zel {

// std::allocator, except that an element made without a value is left unwritten (default- rather
// than value-initialised): growing the batch by a quad then hands out its room without zeroing the
// 120 bytes that the caller is about to overwrite. Copies and explicit values are as usual.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// The batch's vertices: a std::vector whose resize leaves the new vertices unwritten.
using VertexList = std::vector<Vertex, UnfilledAllocator<Vertex>>;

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
    // differs, then returns room for 3 x triangles vertices at the end of the batch, unwritten,
    // which the caller fills completely before anything else uses the batch.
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
    // True while flush issues what was collected (the renderer's own state calls then leave the
    // batch alone).
    bool isFlushing() const { return m_flushing; }

    Material material;    // the material the collected vertices will be drawn with
    VertexList vertices;  // reused frame after frame

  private:
    void changeMaterial(const Material& material);  // flush, then collect for the new one
    bool m_flushing = false;
};

}  // namespace zel
