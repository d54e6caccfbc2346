#pragma once
// The node of the display list. Owns its children through the deletion protocol: removeChild
// hands a child to the deferred deletion pass (deleteRemoved, end of frame); nothing is deleted
// while an event is delivered. Updated children first, rendered parents first. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "zel/core/Geometry.h"
#include "zel/core/Timer.h"
#include "zel/events/Event.h"
#include "zel/events/EventDispatcher.h"
#include "zel/render/Material.h"

namespace zel {

class DisplayObject : public events::EventDispatcher {
  public:
    DisplayObject();
    // Releases the object's own members only: children are not deleted, the parent not told.
    ~DisplayObject() override;

    // --- hooks and traversals -------------------------------------------------------------------
    virtual void onUpdate() {}
    // Children first (count re-read before every step), then onUpdate. Subclasses hook onUpdate;
    // the traversals themselves are final, so the walks call them without a virtual dispatch.
    virtual void update() final;
    // Draws the object itself; here only refreshes the world matrix.
    virtual void draw();
    // World colour, material inheritance, clipping, then draw and the visible children.
    virtual void render(const Color& parentColor) final;
    // Draws what the renderer's batch collected so far (bitmaps override it to do nothing).
    virtual void flushBatch();
    virtual bool hitTest(int32_t x, int32_t y) final;
    virtual void computeBounds(DisplayObject* source) final;

    // --- tree
    // ------------------------------------------------------------------------------------- Each
    // raises its event with an event object of its own (listeners that change the tree meanwhile
    // raise theirs). Caller errors are checked in every build (ZEL_VERIFY): with assertions off the
    // call returns and leaves the tree as it was.
    //   addChild: a null object, the object itself or one of its own ancestors.
    //   removeChild, detachChild: a null object or one that is not a child of this object
    //   (removing again what was removed earlier in the frame is allowed: it is deleted once).
    void addChild(DisplayObject* child);     // moves it from any old parent; raises "Added"
    void removeChild(DisplayObject* child);  // raises "Removed", then schedules deletion
    void detachChild(DisplayObject* child);  // takes it out with no event and no deletion
    DisplayObject* getChildByName(const std::string& name) const;  // direct children only

    static void deleteRemoved();                  // the deferred deletion pass
    static void destroyTree(DisplayObject* obj);  // deletes a detached subtree at once
    static size_t pendingDeletionCount();

    // --- transform
    // --------------------------------------------------------------------------------
    void setX(float v) { x = v; }
    void setY(float v) { y = v; }
    void setPosition(float px, float py) {
        x = px;
        y = py;
    }
    float getX() const { return x; }
    float getY() const { return y; }
    Vec2 getPosition() const { return {x, y}; }
    void setScaleX(float s) { scaleX = s; }
    void setScaleY(float s) { scaleY = s; }
    void setScale(float s) {
        scaleX = s;
        scaleY = s;
    }
    float getScaleX() const { return scaleX; }
    void setRotation(float degrees) { rotation = skewX = skewY = degrees; }
    void setSkewX(float degrees) { skewX = degrees; }
    void setSkewY(float degrees) { skewY = degrees; }
    void setWidth(float w) { width = w; }
    void setHeight(float h) { height = h; }
    float getWidth();  // extent in window pixels of the object and its visible descendants
    float getHeight();
    void updateWorldMatrix();
    Vec2 localToGlobal(const Vec2& point);

    // --- touch -----------------------------------------------------------------------------------
    // Called by the input manager's routing on visible objects listening for the touch's type.
    void handleTouch(events::TouchEvent& event);

    // --- fields (public: subclasses and the game read and write them)
    // ----------------------------- Ordered by use. The update walk reads a leaf's first line (the
    // vtable pointer and `children`); the render walk reads that line, the fields from
    // `currentMaterial` to `clipRect` and a subclass's own fields after them, so those come last
    // and together, the fields that only touches, bounds and names use in between. A leaf then
    // touches few cache lines a frame.
    DisplayObject* parent = nullptr;
    std::vector<DisplayObject*> children;
    // In the first line too: what a game sets on its objects every frame is then in the line the
    // update walk reads anyway.
    float x = 0.0f, y = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;

    // Not read by the per-frame walks.
    float rotation = 0.0f;
    bool touchInside = false;
    Rect bounds;
    std::string name;
    Vec2 pressOrigin;
    Timer tapTimer;

  private:
    // [Internal] set while the object sits in the pending-deletion list (keeps it duplicate-free
    // without a search, and lets a destroyed or re-added object leave the list).
    bool m_pendingDeletion = false;
    // [Internal] sine and cosine of the skews, made the first time an object is skewed or
    // rotated and recomputed only when an angle changes; none: both angles +0.
    struct SkewTrig;
    std::unique_ptr<SkewTrig> m_trig;

  public:
    // Read by the render walk for every object, from here to the end of a subclass's first
    // fields. Display objects start on a 64-byte line (see operator new below) and this block on
    // a line of its own, so a bitmap's walks touch its first line and four more, no more: the
    // flags and colours in the first, then the world matrix, the material, and in the last the
    // rest of the object's fields with the first ones of a subclass.
    alignas(64) Material* currentMaterial = nullptr;
    float skewX = 0.0f;
    float skewY = 0.0f;
    bool visible = true;
    bool expandsWhilePressed = true;
    bool capturesTouches = false;
    bool capturesOnlyInside = false;

  protected:
    // Set by a class whose draw issues GL draws of its own (text fields, particle emitters), so
    // the render walk flushes the batch before it; plain containers draw nothing and bitmaps add
    // to the batch, so they leave it clear and a run of bitmaps in separate containers shares
    // one draw. (The renderer also flushes the batch before any state change made outside it.)
    // Kept with the other flags the walks read.
    bool m_flushesBeforeDraw = false;
    // Set by a class whose drawing does not take its world colour (particle emitters, whose
    // particles carry colours of their own): drawn even when its world alpha is 0. Every other
    // object with a world alpha of 0 draws nothing (its matrix is still brought up to date).
    bool m_drawsWhenTransparent = false;

  public:
    int32_t drawnChildCount = 0;
    Color color;
    Color worldColor;
    float width = 0.0f;
    Mat4 worldMatrix = Mat4::identity();
    Material material;
    float height = 0.0f;
    Rect clipRect;

    // Display objects are made in blocks of whole 64-byte lines, carved one after another from
    // large slabs: the walks then read each object's lines in address order with no allocator
    // headers between them, and every object's fields fall on the same lines. Freed blocks are
    // kept for objects of the same block size (the slabs are never given back). AddressSanitizer
    // builds take each object from the global allocator instead, so use after free is caught.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    static constexpr const char* DefaultVertexShader = "assets/shaders/SimpleVertex.vsh";
    static constexpr const char* DefaultFragmentShader = "assets/shaders/SimpleFragment.fsh";

  protected:
    // Called on the child whenever its parent changes by a tree operation (added, moved, removed
    // or detached; not when a deletion pass deletes its parent), after `parent` holds the new
    // value. `previous` is still alive here: an object that keeps registrations on its parent
    // takes them off now, which no event tells it for a move or a detach.
    virtual void parentChanged(DisplayObject* previous) { (void)previous; }

  private:
    void renderInline(const Color& parentColor);
    [[gnu::noinline]] void renderChildren();  // sets drawnChildCount, renders the visible ones
    [[gnu::noinline]] void renderClipped();   // the render steps of an object with a clipRect
    // updateWorldMatrix for a skewed or rotated object or one without a parent.
    [[gnu::noinline]] void updateWorldMatrixGeneral();

    void takeOut(DisplayObject* child);  // out of the list, parent cleared, child told
    static void deleteDescendants(DisplayObject* obj);
    static void unschedule(DisplayObject* obj);
};

}  // namespace zel
