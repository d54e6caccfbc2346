// The per-frame walks over the display tree: the update walk (children first) and the render walk
// (parents first, with material inheritance, clipping and batch flushes).
#include "zel/display/DisplayObject.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zel/core/Screen.h"
#include "zel/render/Renderer.h"

namespace zel {

namespace {

// The walks over a long child list wait on memory, one object after another: the objects a few
// steps ahead are asked for early, the lines each walk reads (for the render walk also the first
// fields of a subclass, which follow the object's own). The update walk does little per leaf, so
// it asks further ahead than the render walk.
constexpr size_t PrefetchAhead = 8;
constexpr size_t UpdatePrefetchAhead = 64;

// The update walk reads the vtable pointer and `children`, both in an object's first line.
inline void prefetchForUpdate(const DisplayObject* obj) { __builtin_prefetch(obj); }

inline void prefetchForRender(const DisplayObject* obj) {
    // The first line, then every line from currentMaterial (which starts one) to the end of the
    // object, which holds the first fields of a subclass too.
    __builtin_prefetch(obj);
    const char* const first = reinterpret_cast<const char*>(&obj->currentMaterial);
    const char* const last = reinterpret_cast<const char*>(obj) + sizeof(DisplayObject);
    for (const char* p = first; p < last; p += 64) __builtin_prefetch(p);
}

}  // namespace

// ---- traversals ---------------------------------------------------------------------------------

void DisplayObject::update() {
    // The count is read before every step: children appended meanwhile are updated this pass.
    for (size_t i = 0; i < children.size(); ++i) {
        if (i + UpdatePrefetchAhead < children.size()) {
            prefetchForUpdate(children[i + UpdatePrefetchAhead]);
        }
        DisplayObject* const child = children[i];
        // A leaf's update is its hook alone: called here, without entering its empty walk.
        if (child->children.empty()) {
            child->onUpdate();
        } else {
            child->update();
        }
    }
    onUpdate();
}

void DisplayObject::flushBatch() { Renderer::instance().batch.flush(); }

// The body of render, inlined both there and in the children's loop, so that a leaf (a bitmap, say)
// is drawn without a call of its own.
[[gnu::always_inline]] inline void DisplayObject::renderInline(const Color& parentColor) {
    // These three are stored only when they change (for most objects they never do): the line
    // that holds them then stays clean and is not written back to memory every frame. The colour
    // is compared bit for bit, so what is kept is exactly what was computed.
    const Color world = color * parentColor;
    if (std::memcmp(&world, &worldColor, sizeof world) != 0) worldColor = world;

    Material* inherited = parent ? parent->currentMaterial : nullptr;
    Material* const current =
        (inherited && inherited->priority > material.priority) ? inherited : &material;
    if (currentMaterial != current) currentMaterial = current;

    if (clipRect.width > 0.0f && clipRect.height > 0.0f) [[unlikely]] {
        renderClipped();
        return;
    }

    if (worldColor.a != 0.0f || m_drawsWhenTransparent) [[likely]] {
        if (m_flushesBeforeDraw) flushBatch();
        draw();
    } else {
        // Fully transparent: nothing of it can be seen, but touches and the children's
        // matrices still follow where it is.
        updateWorldMatrix();
    }
    if (children.empty()) {
        if (drawnChildCount != 0) drawnChildCount = 0;
    } else {
        renderChildren();
    }
}

void DisplayObject::render(const Color& parentColor) { renderInline(parentColor); }

void DisplayObject::renderChildren() {
    // The walk is bounded by the count taken here and by the list's current size, so a child
    // removed while drawing cannot make it read past the end.
    drawnChildCount = static_cast<int32_t>(children.size());
    for (int32_t i = 0; i < drawnChildCount && static_cast<size_t>(i) < children.size(); ++i) {
        const size_t ahead = static_cast<size_t>(i) + PrefetchAhead;
        if (ahead < children.size()) prefetchForRender(children[ahead]);
        DisplayObject* child = children[static_cast<size_t>(i)];
        if (child->visible) child->renderInline(worldColor);
    }
}

void DisplayObject::renderClipped() {
    updateWorldMatrix();
    const Vec2 p1 = worldMatrix.transformPoint2(clipRect.x, clipRect.y);
    const Vec2 p2 =
        worldMatrix.transformPoint2(clipRect.x + clipRect.width, clipRect.y + clipRect.height);
    const float h = static_cast<float>(Screen::current().realHeight);
    // A mirrored object (negative scale) has p2 left of or above p1; the renderer normalises
    // such a box instead of handing GL a negative side.
    const Rect box{p1.x, h - p2.y, p2.x - p1.x, p2.y - p1.y};

    // What earlier objects left in the batch belongs to the box outside this one.
    Renderer& renderer = Renderer::instance();
    renderer.batch.flush();
    renderer.pushScissor(box);
    if (worldColor.a != 0.0f || m_drawsWhenTransparent) {
        if (m_flushesBeforeDraw) flushBatch();
        draw();
    }
    renderer.batch.flush();
    renderChildren();
    renderer.batch.flush();
    renderer.popScissor();
}

}  // namespace zel
