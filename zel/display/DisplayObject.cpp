// The display tree: lifetime, adding, removing and detaching children, and the deferred deletion
// pass. The walks over the tree are in DisplayRender.cpp, the world matrix and bounds in
// DisplayTransform.cpp, touch handling in DisplayTouch.cpp.
#include "zel/display/DisplayObject.h"

#include <algorithm>

#include "zel/core/Assert.h"
#include "zel/core/Log.h"
#include "zel/display/SkewTrig.h"
#include "zel/events/EventTypes.h"

namespace zel {

namespace {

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

}  // namespace

DisplayObject::DisplayObject() : material(DefaultVertexShader, DefaultFragmentShader) {}

DisplayObject::~DisplayObject() {
    // An object deleted while still scheduled must not be deleted a second time by the pass.
    if (m_pendingDeletion) unschedule(this);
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

}  // namespace zel
