#include "zel/display/DisplayObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "zel/core/Assert.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/events/EventTypes.h"
#include "zel/render/Renderer.h"

namespace zel {

namespace {

// Degrees to radians, as the single-precision constant every angle conversion uses.
constexpr float DegToRad = 0.017453292f;
constexpr float TapSeconds = 0.5f;
constexpr float TapMaxTravel = 25.0f;

std::vector<DisplayObject*>& pendingList() {
    static std::vector<DisplayObject*> list;
    return list;
}

// Raises a tree-change event on the child with an event of its own: a listener that adds or
// removes other children meanwhile raises its own events, so every listener of this dispatch
// sees this dispatch's target and a stopped flag nobody else has set. The type names are short
// enough to be stored in place, so an event costs no allocation; none is built when nobody
// listens.
void raiseTreeEvent(const std::string& type, DisplayObject* child) {
    if (!child->hasEventListener(type)) return;
    events::Event event(type);
    event.target = child;
    child->dispatchEvent(event);
}

// Whether obj is candidate or one of its ancestors.
bool isSelfOrAncestor(const DisplayObject* candidate, const DisplayObject* obj) {
    for (const DisplayObject* p = obj; p; p = p->parent) {
        if (p == candidate) return true;
    }
    return false;
}

bool eraseFirst(std::vector<DisplayObject*>& list, DisplayObject* obj) {
    auto it = std::find(list.begin(), list.end(), obj);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The walks over a long child list wait on memory, one object after another: the objects a few
// steps ahead are asked for early, the lines each walk reads (for the render walk also the first
// fields of a subclass, which follow the object's own). The update walk does little per leaf, so
// it asks further ahead than the render walk.
constexpr size_t PrefetchAhead = 8;
constexpr size_t UpdatePrefetchAhead = 64;

inline void prefetchForUpdate(const DisplayObject* obj) {
    __builtin_prefetch(obj);
    __builtin_prefetch(&obj->children);
}

inline void prefetchForRender(const DisplayObject* obj) {
    // The first line, then every line from currentMaterial to the end of the object's own fields
    // and the first ones of a subclass (64-byte steps; the last address covers a range that
    // begins or ends part-way through a line).
    __builtin_prefetch(obj);
    const char* const first = reinterpret_cast<const char*>(&obj->currentMaterial);
    const char* const last = reinterpret_cast<const char*>(obj) + sizeof(DisplayObject) + 32;
    for (const char* p = first; p < last; p += 64) __builtin_prefetch(p);
    __builtin_prefetch(last);
}

}  // namespace

// The keys start at 0 degrees, whose values are exact.
struct DisplayObject::SkewTrig {
    float keyX = 0.0f, keyY = 0.0f;
    double sinX = 0.0, cosX = 1.0;
    double sinY = 0.0, cosY = 1.0;
};

DisplayObject::DisplayObject() : material(DefaultVertexShader, DefaultFragmentShader) {}

DisplayObject::~DisplayObject() {
    // An object deleted while still scheduled must not be deleted a second time by the pass.
    if (m_pendingDeletion) unschedule(this);
}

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

void DisplayObject::draw() { updateWorldMatrix(); }

void DisplayObject::flushBatch() { Renderer::instance().batch.flush(); }

// The body of render, inlined both there and in the children's loop, so that a leaf (a bitmap, say)
// is drawn without a call of its own.
[[gnu::always_inline]] inline void DisplayObject::renderInline(const Color& parentColor) {
    worldColor = color * parentColor;

    Material* inherited = parent ? parent->currentMaterial : nullptr;
    currentMaterial =
        (inherited && inherited->priority > material.priority) ? inherited : &material;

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
        drawnChildCount = 0;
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
    const Vec2 p2 = worldMatrix.transformPoint2(clipRect.x + clipRect.width,
                                                clipRect.y + clipRect.height);
    const float h = static_cast<float>(Screen::realHeight);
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

// ---- tree ---------------------------------------------------------------------------------------

void DisplayObject::addChild(DisplayObject* child) {
    // Caller errors: checked in every build, so a release build leaves the tree as it was
    // instead of making a cycle.
    if (!ZEL_VERIFY(child != nullptr, "addChild of a null object")) return;
    if (!ZEL_VERIFY(!isSelfOrAncestor(child, this),
                    "addChild of an object to itself or to one of its own descendants")) {
        return;
    }
    DisplayObject* const previous = child->parent;
    if (previous) {
        eraseFirst(previous->children, child);
        child->parent = nullptr;
    }
    // A child removed earlier this frame and added again must not be deleted under its new parent.
    if (child->m_pendingDeletion) unschedule(child);
    child->parent = this;
    children.push_back(child);
    if (previous != this) child->parentChanged(previous);

    raiseTreeEvent(events::Added, child);
}

void DisplayObject::removeChild(DisplayObject* child) {
    if (!ZEL_VERIFY(child != nullptr, "removeChild of a null object")) return;
    // Removing again what this frame already removed is harmless: it stays scheduled once.
    const bool removedAgain = child->parent == nullptr && child->m_pendingDeletion;
    if (!ZEL_VERIFY(child->parent == this || removedAgain,
                    "removeChild of an object that is not a child of this one")) {
        // Not scheduled: deleting another parent's child, or one its caller owns, would leave a
        // dangling pointer there.
        return;
    }

    raiseTreeEvent(events::Removed, child);

    // A listener may have moved the child meanwhile; then it is no longer ours to delete.
    if (child->parent != this && !(removedAgain && child->parent == nullptr)) return;
    takeOut(child);
    if (!child->m_pendingDeletion) {
        child->m_pendingDeletion = true;
        pendingList().push_back(child);
    }
}

void DisplayObject::detachChild(DisplayObject* child) {
    if (!ZEL_VERIFY(child != nullptr && child->parent == this,
                    "detachChild of an object that is not a child of this one")) {
        return;
    }
    takeOut(child);
}

void DisplayObject::takeOut(DisplayObject* child) {
    if (!eraseFirst(children, child)) return;
    child->parent = nullptr;
    child->parentChanged(this);
}

DisplayObject* DisplayObject::getChildByName(const std::string& childName) const {
    for (DisplayObject* child : children) {
        if (child->name == childName) return child;
    }
    return nullptr;
}

void DisplayObject::unschedule(DisplayObject* obj) {
    eraseFirst(pendingList(), obj);
    obj->m_pendingDeletion = false;
}

void DisplayObject::deleteDescendants(DisplayObject* obj) {
    const size_t n = obj->children.size();
    for (size_t i = 0; i < n && i < obj->children.size(); ++i) {
        DisplayObject* child = obj->children[i];
        deleteDescendants(child);
        delete child;
    }
}

void DisplayObject::deleteRemoved() {
    // Objects removed while this pass runs (by destructors, say) wait for the next pass.
    std::vector<DisplayObject*> batch;
    batch.swap(pendingList());
    for (DisplayObject* obj : batch) obj->m_pendingDeletion = false;
    for (DisplayObject* obj : batch) {
        deleteDescendants(obj);
        delete obj;
    }
}

void DisplayObject::destroyTree(DisplayObject* obj) {
    if (obj->parent) {
        Log::print("Warning: Destroying an object with parent (parent should delete this object)");
        // The parent must not keep a pointer to a deleted object.
        obj->parent->takeOut(obj);
    }
    deleteDescendants(obj);
    delete obj;
}

size_t DisplayObject::pendingDeletionCount() { return pendingList().size(); }

// ---- transform ----------------------------------------------------------------------------------

namespace {

// world = P · L with the local matrix's known zeros left out, one column (four rows) at a time;
// the remaining terms are summed in the same order as the general product, so the result is the
// same. l0, l1, l4, l5 are the local matrix's upper-left 2 x 2, x and y its translation.
[[gnu::always_inline]] inline void compose(const Mat4& parentMatrix, float l0, float l1, float l4,
                                           float l5, float x, float y, Mat4& world) {
    using Column = float __attribute__((vector_size(16)));
    Column p0, p4, p8, p12;
    const float* p = parentMatrix.m;
    std::memcpy(&p0, p, sizeof p0);
    std::memcpy(&p4, p + 4, sizeof p4);
    std::memcpy(&p8, p + 8, sizeof p8);
    std::memcpy(&p12, p + 12, sizeof p12);
    const Column w0 = p0 * l0 + p4 * l1;
    const Column w4 = p0 * l4 + p4 * l5;
    const Column w12 = p0 * x + p4 * y + p12;
    float* w = world.m;
    std::memcpy(w, &w0, sizeof w0);
    std::memcpy(w + 4, &w4, sizeof w4);
    std::memcpy(w + 8, &p8, sizeof p8);
    std::memcpy(w + 12, &w12, sizeof w12);
}

}  // namespace

void DisplayObject::updateWorldMatrix() {
    if ((std::bit_cast<uint32_t>(skewX) | std::bit_cast<uint32_t>(skewY)) == 0 && parent)
        [[likely]] {
        // Both angles +0 (most objects): sine 0 and cosine 1 exactly, so the double products of
        // the general path come out as these, the zeros signed as those products sign them.
        compose(parent->worldMatrix, scaleX, 0.0f * scaleX, -0.0f * scaleY, scaleY, x, y,
                worldMatrix);
        return;
    }
    // Out of line, so that the common path above saves no registers and needs no stack.
    updateWorldMatrixGeneral();
}

void DisplayObject::updateWorldMatrixGeneral() {
    float l0, l1, l4, l5;
    if ((std::bit_cast<uint32_t>(skewX) | std::bit_cast<uint32_t>(skewY)) == 0) {
        l0 = scaleX;
        l1 = 0.0f * scaleX;
        l4 = -0.0f * scaleY;
        l5 = scaleY;
    } else {
        // The sines and cosines change only with the angles; the keys compare bit patterns so
        // that -0 and NaN are cached exactly as computed.
        if (!m_trig) m_trig = std::make_unique<SkewTrig>();
        SkewTrig& t = *m_trig;
        if (std::bit_cast<uint32_t>(skewX) != std::bit_cast<uint32_t>(t.keyX)) {
            const double a = static_cast<double>(skewX * DegToRad);
            t.sinX = std::sin(a);
            t.cosX = std::cos(a);
            t.keyX = skewX;
        }
        if (std::bit_cast<uint32_t>(skewY) != std::bit_cast<uint32_t>(t.keyY)) {
            if (std::bit_cast<uint32_t>(skewY) == std::bit_cast<uint32_t>(t.keyX)) {
                // A plain rotation: both skews are one angle.
                t.sinY = t.sinX;
                t.cosY = t.cosX;
            } else {
                const double a = static_cast<double>(skewY * DegToRad);
                t.sinY = std::sin(a);
                t.cosY = std::cos(a);
            }
            t.keyY = skewY;
        }
        l0 = static_cast<float>(t.cosY * scaleX);
        l1 = static_cast<float>(t.sinY * scaleX);
        l4 = static_cast<float>(-t.sinX * scaleY);
        l5 = static_cast<float>(t.cosX * scaleY);
    }

    if (!parent) {
        worldMatrix = Mat4::identity();
        worldMatrix.m[0] = l0;
        worldMatrix.m[1] = l1;
        worldMatrix.m[4] = l4;
        worldMatrix.m[5] = l5;
        worldMatrix.m[12] = x;
        worldMatrix.m[13] = y;
        return;
    }
    compose(parent->worldMatrix, l0, l1, l4, l5, x, y, worldMatrix);
}

float DisplayObject::getWidth() {
    computeBounds(this);
    return bounds.width;
}

float DisplayObject::getHeight() {
    computeBounds(this);
    return bounds.height;
}

Vec2 DisplayObject::localToGlobal(const Vec2& point) {
    updateWorldMatrix();
    return worldMatrix.transformPoint2(point.x, point.y);
}

// ---- bounds and hits ----------------------------------------------------------------------------

void DisplayObject::computeBounds(DisplayObject* source) {
    const Mat4& m = source->worldMatrix;
    const Vec2 c[4] = {m.transformPoint2(0.0f, 0.0f), m.transformPoint2(width, 0.0f),
                       m.transformPoint2(0.0f, height), m.transformPoint2(width, height)};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    bounds = Rect{minX, minY, maxX - minX, maxY - minY};

    for (DisplayObject* child : children) {
        if (!child->visible) continue;
        child->computeBounds(child);
        bounds = bounds.united(child->bounds);
    }

    if (expandsWhilePressed && touchInside) {
        const Rect b = bounds;
        bounds = Rect{b.x + width * 0.5f - 2.0f * b.width * 0.25f,
                      b.y + height * 0.5f - 2.0f * b.height * 0.25f, 2.0f * b.width,
                      2.0f * b.height};
    }
}

bool DisplayObject::hitTest(int32_t px, int32_t py) {
    computeBounds(this);
    return bounds.contains(static_cast<float>(px), static_cast<float>(py));
}

// ---- touch --------------------------------------------------------------------------------------

void DisplayObject::handleTouch(events::TouchEvent& event) {
    const bool hit = hitTest(truncateToInt(event.sx), truncateToInt(event.sy));
    if (!hit && !(capturesTouches && !capturesOnlyInside)) {
        if (touchInside) {
            touchInside = false;
            events::TouchEvent out(events::TouchOut);
            out.sx = event.sx;
            out.sy = event.sy;
            out.target = this;
            dispatchEvent(out);
        }
        return;
    }

    if (capturesTouches) event.stopped = true;

    if (event.type == events::TouchBegin) {
        touchInside = true;
        updateWorldMatrix();
        pressOrigin = worldMatrix.transformPoint2(0.0f, 0.0f);
        tapTimer.start(TapSeconds, false);
    } else if (event.type == events::TouchEnd) {
        updateWorldMatrix();
        const Vec2 o = worldMatrix.transformPoint2(0.0f, 0.0f);
        touchInside = false;
        const float dx = o.x - pressOrigin.x;
        const float dy = o.y - pressOrigin.y;
        if (tapTimer.isRunning() && !tapTimer.isElapsed() &&
            std::sqrt(dx * dx + dy * dy) < TapMaxTravel) {
            events::TouchEvent tap(events::TouchTap);
            tap.sx = event.sx;
            tap.sy = event.sy;
            tap.target = this;
            dispatchEvent(tap);
            tapTimer.stop();
        }
    } else if (event.type == events::TouchMove) {
        if (!touchInside) {
            touchInside = true;
            events::TouchEvent over(events::TouchOver);
            over.sx = event.sx;
            over.sy = event.sy;
            over.target = this;
            dispatchEvent(over);
            return;
        }
    }

    event.target = this;
    dispatchEvent(event);
}

}  // namespace zel
