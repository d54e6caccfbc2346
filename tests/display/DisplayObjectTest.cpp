// The display tree without drawing: tree operations, deferred deletion, the update traversal,
// world matrices, bounds and the object-level touch events.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/Touch.h"
#include "zel/core/Assert.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Log.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"

using zel::DisplayObject;

namespace {

// Writes "type:targetName" for every event it receives, into a log shared by a test.
struct Recorder : zel::events::EventListener {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    void handleEvent(const std::string& type, zel::events::Event* event) override {
        log->push_back(type + ":" + (event->target ? event->target->name : std::string("-")));
    }
};

// Logs its name when updated and when destroyed; hooks let a test act at those moments.
struct Probe : DisplayObject {
    std::vector<std::string>* log;
    // Called after the probe's name is in the log, so whatever the hook causes is logged behind
    // that name.
    std::function<void(Probe*)> onUpdateHook;
    std::function<void()> onDestroyHook;
    Probe(const std::string& n, std::vector<std::string>* log) : log(log) { name = n; }
    ~Probe() override {
        // This body runs before the base destructor, while name still exists. A log of "~g", "~c"
        // therefore means g was already gone when the destruction of c began, not that c's base
        // destructor deleted it.
        log->push_back("~" + name);
        if (onDestroyHook) onDestroyHook();
    }
    void onUpdate() override {
        log->push_back(name);
        if (onUpdateHook) onUpdateHook(this);
    }
};

// Refreshes the world matrices top-down, as a render pass would.
void refresh(DisplayObject* obj) {
    // A world matrix is the parent's world matrix times the local one, so a child refreshed before
    // its parent would be multiplied with a stale matrix.
    obj->updateWorldMatrix();
    for (DisplayObject* child : obj->children) refresh(child);
}

// Screen size, game clock, deletion list, log sink and assert handler are shared by the whole
// process, not held by a tree. SetUp brings the first three to a known state; TearDown empties the
// deletion list again and takes out the sink and the handler.
class DisplayTree : public ::testing::Test {
  protected:
    void SetUp() override {
        zel::Screen::setRealSize(1024, 768);
        zel::FrameStepper::setGameTime(0.0f);
        DisplayObject::deleteRemoved();
    }
    void TearDown() override {
        // Many tests end with removeChild and leave the deletion to this call. It has to happen
        // while log still exists, because ~Probe writes to it; the fixture's members are destroyed
        // after TearDown.
        DisplayObject::deleteRemoved();
        // Tests install lambdas that refer to their own local variables, so a sink or handler must
        // not stay in place for the next test.
        zel::Log::setLineSink(nullptr);
        zel::setAssertHandler(nullptr);
    }
    std::vector<std::string> log;
};

// ---- tree operations ----------------------------------------------------------------------------

TEST_F(DisplayTree, AddChildMovesFromTheOldParentAndRaisesAddedEachTime) {
    DisplayObject a, b;
    auto* child = new Probe("c", &log);
    Recorder rec(&log);
    child->addEventListener(zel::events::Added, &rec);
    child->addEventListener(zel::events::Removed, &rec);

    a.addChild(child);
    b.addChild(child);
    EXPECT_TRUE(a.children.empty());
    ASSERT_EQ(b.children.size(), 1u);
    EXPECT_EQ(child->parent, &b);

    // Adding an existing child again puts it on top of its siblings.
    auto* other = new Probe("o", &log);
    b.addChild(other);
    b.addChild(child);
    EXPECT_EQ(b.children, (std::vector<DisplayObject*>{other, child}));
    // Three adds of c give three lines, including the one that merely reordered it. The recorder
    // also listens for Removed, so neither the move nor the repeated add raises that event. The
    // object o has no listener and leaves no line.
    EXPECT_EQ(log, (std::vector<std::string>{"Added:c", "Added:c", "Added:c"}));

    b.removeChild(child);
    b.removeChild(other);
}

TEST_F(DisplayTree, RemovedIsRaisedWhileParentedAndDeletionWaitsForThePass) {
    DisplayObject p;
    auto* child = new Probe("c", &log);
    auto* grandchild = new Probe("g", &log);
    child->addChild(grandchild);
    p.addChild(child);

    struct ParentCheck : zel::events::EventListener {
        DisplayObject* expected;
        bool listed = false, parented = false;
        int calls = 0;
        void handleEvent(const std::string&, zel::events::Event* e) override {
            if (++calls > 1) return;  // the second removal finds it already out
            // Read inside the listener, because both facts are gone once removeChild returns: by
            // then the parent is null and the list is empty.
            parented = e->target->parent == expected;
            for (DisplayObject* c : expected->children) listed |= c == e->target;
        }
    } check;
    check.expected = &p;
    child->addEventListener(zel::events::Removed, &check);

    p.removeChild(child);
    p.removeChild(child);  // twice in one frame
    EXPECT_TRUE(check.parented);
    EXPECT_TRUE(check.listed);
    EXPECT_EQ(child->parent, nullptr);
    EXPECT_TRUE(p.children.empty());
    // One entry for two removals; queued twice, the child would be deleted twice. The grandchild
    // is not counted either, as it goes with its parent's subtree.
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 1u);
    EXPECT_TRUE(log.empty()) << "nothing is deleted before the pass";

    DisplayObject::deleteRemoved();
    EXPECT_EQ(log, (std::vector<std::string>{"~g", "~c"}));
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 0u);
}

TEST_F(DisplayTree, DeletionPassIsDepthFirstChildrenBeforeParents) {
    DisplayObject root;
    auto* a = new Probe("a", &log);
    auto* a1 = new Probe("a1", &log);
    auto* a11 = new Probe("a11", &log);
    auto* a2 = new Probe("a2", &log);
    a1->addChild(a11);
    a->addChild(a1);
    a->addChild(a2);
    root.addChild(a);
    root.removeChild(a);
    DisplayObject::deleteRemoved();
    // The subtree of a1 is finished before a2 is touched, and a comes after both of its children.
    EXPECT_EQ(log, (std::vector<std::string>{"~a11", "~a1", "~a2", "~a"}));
}

TEST_F(DisplayTree, ObjectRemovedDuringThePassWaitsForTheNextOne) {
    DisplayObject root;
    auto* first = new Probe("first", &log);
    auto* second = new Probe("second", &log);
    root.addChild(first);
    root.addChild(second);
    // Runs from within the destructor of first, so second joins the deletion list while a pass is
    // under way.
    first->onDestroyHook = [&] { root.removeChild(second); };
    root.removeChild(first);

    DisplayObject::deleteRemoved();
    EXPECT_EQ(log, (std::vector<std::string>{"~first"}));
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 1u);
    DisplayObject::deleteRemoved();
    EXPECT_EQ(log, (std::vector<std::string>{"~first", "~second"}));
}

TEST_F(DisplayTree, ChildAddedBackAfterRemovalIsNotDeletedUnderItsNewParent) {
    DisplayObject a, b;
    auto* child = new Probe("c", &log);
    a.addChild(child);
    a.removeChild(child);
    // The child is on the deletion list when b takes it. Having a parent again has to save it, or
    // b would keep a pointer to a deleted object.
    b.addChild(child);
    DisplayObject::deleteRemoved();
    EXPECT_TRUE(log.empty());
    ASSERT_EQ(b.children.size(), 1u);
    // Being saved once is not permanent: a later removal queues the child again, and this time the
    // pass deletes it.
    b.removeChild(child);
    DisplayObject::deleteRemoved();
    EXPECT_EQ(log, (std::vector<std::string>{"~c"}));
}

TEST_F(DisplayTree, DestroyTreeWarnsAboutAParentAndLeavesItNoDanglingChild) {
    std::vector<std::string> lines;
    zel::Log::setLineSink([&](const std::string& line) { lines.push_back(line); });
    DisplayObject p;
    auto* child = new Probe("c", &log);
    child->addChild(new Probe("g", &log));
    p.addChild(child);

    // Deletes at once: the log is checked with no deleteRemoved() in between.
    DisplayObject::destroyTree(child);
    EXPECT_EQ(log, (std::vector<std::string>{"~g", "~c"}));
    EXPECT_TRUE(p.children.empty());
    // One warning for the whole subtree. The object g has a parent too, but it goes as part of c's
    // tree and adds no line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(
                  "Warning: Destroying an object with parent (parent should delete this object)"),
              std::string::npos);

    lines.clear();
    DisplayObject::destroyTree(new Probe("detached", &log));
    EXPECT_TRUE(lines.empty());
}

TEST_F(DisplayTree, GetChildByNameFindsTheFirstDirectChildOnly) {
    DisplayObject p;
    auto* first = new Probe("twin", &log);
    auto* second = new Probe("twin", &log);
    auto* holder = new Probe("holder", &log);
    holder->addChild(new Probe("deep", &log));
    p.addChild(first);
    p.addChild(second);
    p.addChild(holder);

    // The lookups cover the rules of the search: the first of equal names in list order, no
    // descent below direct children (deep sits under holder), case-sensitive comparison, and null
    // when nothing matches.
    EXPECT_EQ(p.getChildByName("twin"), first);
    EXPECT_EQ(p.getChildByName("holder"), holder);
    EXPECT_EQ(p.getChildByName("deep"), nullptr);
    EXPECT_EQ(p.getChildByName("Twin"), nullptr);
    // Goes through a copy because removeChild takes entries out of p.children; a loop over that
    // vector itself would run on invalidated iterators.
    for (DisplayObject* c : std::vector<DisplayObject*>(p.children)) p.removeChild(c);
}

// ---- nested tree-change events ------------------------------------------------------------------

// A listener that changes the tree while one "Added" or "Removed" is delivered raises events of
// its own; the later listeners of the outer dispatch still see the outer target and the stopped
// flag of their own dispatch, and the inner dispatch starts with stopped clear.
TEST_F(DisplayTree, NestedTreeEventsEachKeepTheirOwnTargetAndStopped) {
    struct Seen : zel::events::EventListener {
        std::vector<std::string>* log;
        std::function<void(zel::events::Event*)> act;
        void handleEvent(const std::string& type, zel::events::Event* e) override {
            // Written before act runs, so the line shows the flag as this listener received it,
            // not as its own action leaves it.
            log->push_back(type + ":" + e->target->name + (e->stopped ? ":stopped" : ""));
            if (act) act(e);
        }
    };
    for (const std::string* type : {&zel::events::Added, &zel::events::Removed}) {
        log.clear();
        DisplayObject p;
        auto* a = new Probe("a", &log);
        auto* b = new Probe("b", &log);
        if (*type == zel::events::Removed) {
            p.addChild(a);
            p.addChild(b);
        }
        Seen first, second, inner;
        first.log = second.log = inner.log = &log;
        first.act = [&](zel::events::Event* e) {
            // Set before the nested call: if both dispatches shared one flag, inner would log
            // ":stopped" as well. It does not keep second, a listener on the same object, from
            // being called.
            e->stopped = true;
            if (*type == zel::events::Added)
                p.addChild(b);
            else
                p.removeChild(b);
        };
        a->addEventListener(*type, &first);
        a->addEventListener(*type, &second);
        b->addEventListener(*type, &inner);

        if (*type == zel::events::Added)
            p.addChild(a);
        else
            p.removeChild(a);
        // For Added: first logs "Added:a" and adds b, inner logs "Added:b" in the middle of that,
        // and then second logs "Added:a:stopped", with a and not b as the target.
        EXPECT_EQ(log, (std::vector<std::string>{*type + ":a", *type + ":b", *type + ":a:stopped"}))
            << *type;
        for (DisplayObject* c : std::vector<DisplayObject*>(p.children)) p.removeChild(c);
        DisplayObject::deleteRemoved();
    }
}

TEST_F(DisplayTree, ChildMovedAwayByItsRemovedListenerIsNotDeleted) {
    DisplayObject p, elsewhere;
    auto* child = new Probe("c", &log);
    p.addChild(child);
    struct Mover : zel::events::EventListener {
        DisplayObject* to;
        void handleEvent(const std::string&, zel::events::Event* e) override {
            // Takes the child over while removeChild of the old parent is still running.
            to->addChild(e->target);
        }
    } mover;
    mover.to = &elsewhere;
    child->addEventListener(zel::events::Removed, &mover);
    p.removeChild(child);
    EXPECT_EQ(child->parent, &elsewhere);
    // The old parent must not queue the child regardless of what its listeners did: it has a new
    // parent by now, so the list stays empty.
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 0u);
    DisplayObject::deleteRemoved();
    EXPECT_TRUE(log.empty()) << "its new parent owns it now";
    // Without this the next removal would call the mover again, which would put the child straight
    // back into elsewhere and keep it from being deleted.
    child->removeEventListener(zel::events::Removed, &mover);
    elsewhere.removeChild(child);
}

// ---- caller errors
// --------------------------------------------------------------------------------

// Each call below is a caller error: the check reports it (the test build has assertions on; the
// handler here records instead of aborting) and the call then leaves the tree exactly as it was,
// which is what a release build does. Nothing is raised and nothing is scheduled for deletion.
TEST_F(DisplayTree, CallerErrorsAreReportedAndChangeNothing) {
    // Builds r with children a and b, g under a, q with child f, and loose in no tree. The cases
    // thus have a parent, a grandchild, another parent's child and an outsider to pass wrongly.
    struct Trees {
        DisplayObject r, q, loose;
        DisplayObject *a, *g, *b, *f;
        Trees() {
            r.name = "r";
            q.name = "q";
            loose.name = "loose";
            a = new DisplayObject;
            a->name = "a";
            g = new DisplayObject;
            g->name = "g";
            b = new DisplayObject;
            b->name = "b";
            f = new DisplayObject;
            f->name = "f";
            a->addChild(g);
            r.addChild(a);
            r.addChild(b);
            q.addChild(f);
        }
        ~Trees() {
            // Detached before being destroyed, as destroyTree warns about an object that still has
            // a parent. Destroying a also deletes g, and nothing is left on the deletion list,
            // which has to read 0 in the next case.
            r.detachChild(a);
            r.detachChild(b);
            q.detachChild(f);
            DisplayObject::destroyTree(a);
            DisplayObject::destroyTree(b);
            DisplayObject::destroyTree(f);
        }
        // Names with children in brackets; a child whose parent pointer is wrong is starred.
        static std::string describe(const DisplayObject* o) {
            // For r this gives "r(a(g) b)": a becomes "a(g)", b has no children and stays "b",
            // both are followed by a space, and the last space is turned into the closing bracket.
            std::string s = o->name;
            if (o->children.empty()) return s;
            s += "(";
            for (const DisplayObject* c : o->children) {
                s += describe(c) + (c->parent == o ? "" : "*") + " ";
            }
            s.back() = ')';
            return s;
        }
        // No child list contains loose, so none could star it; its parent pointer is tested here
        // instead.
        std::string describe() const {
            return describe(&r) + " " + describe(&q) + " " + describe(&loose) +
                   (loose.parent ? "*" : "");
        }
    };
    struct Case {
        const char* what;
        std::function<void(Trees&)> call;
    };
    const Case cases[] = {
        {"add an object to itself", [](Trees& t) { t.r.addChild(&t.r); }},
        {"add a parent to its child", [](Trees& t) { t.a->addChild(&t.r); }},
        {"add an object to its grandchild", [](Trees& t) { t.g->addChild(&t.r); }},
        {"add a null object", [](Trees& t) { t.r.addChild(nullptr); }},
        {"remove another parent's child", [](Trees& t) { t.r.removeChild(t.f); }},
        {"remove a grandchild", [](Trees& t) { t.r.removeChild(t.g); }},
        {"remove an object in no tree", [](Trees& t) { t.r.removeChild(&t.loose); }},
        {"remove a null object", [](Trees& t) { t.r.removeChild(nullptr); }},
        {"remove the parent from its child", [](Trees& t) { t.a->removeChild(&t.r); }},
        {"detach another parent's child", [](Trees& t) { t.r.detachChild(t.f); }},
        {"detach an object in no tree", [](Trees& t) { t.r.detachChild(&t.loose); }},
        {"detach a null object", [](Trees& t) { t.r.detachChild(nullptr); }},
    };

    std::vector<std::string> failures;
    zel::setAssertHandler([&](const zel::AssertFailure& f) { failures.push_back(f.message); });
    for (const Case& c : cases) {
        failures.clear();
        log.clear();
        Trees t;
        Recorder rec(&log);
        // The listeners are attached after the trees are built, so the Added events of building
        // them are not logged; an empty log later means that the call itself raised nothing.
        for (DisplayObject* o : {&t.r, &t.q, &t.loose, t.a, t.g, t.b, t.f}) {
            o->addEventListener(zel::events::Added, &rec);
            o->addEventListener(zel::events::Removed, &rec);
        }
        const std::string before = t.describe();
        c.call(t);
        EXPECT_EQ(failures.size(), 1u) << c.what;
        EXPECT_EQ(t.describe(), before) << c.what;
        EXPECT_TRUE(log.empty()) << c.what;
        EXPECT_EQ(DisplayObject::pendingDeletionCount(), 0u) << c.what;
    }
    zel::setAssertHandler(nullptr);
}

TEST_F(DisplayTree, MovesThatLookLikeCyclesAreNoCallerErrors) {
    // Moving a grandchild up, adding an existing child again and removing again what this frame
    // removed are all ordinary calls: no check fires.
    int failures = 0;
    zel::setAssertHandler([&](const zel::AssertFailure&) { ++failures; });
    DisplayObject r;
    auto* a = new DisplayObject;
    auto* g = new DisplayObject;
    a->addChild(g);
    r.addChild(a);
    r.addChild(g);  // from its grandparent's subtree up to the grandparent itself
    r.addChild(a);
    // The list went from (a) to (a, g) when g moved up, and to (g, a) when a was added again and
    // landed on top.
    EXPECT_EQ(r.children, (std::vector<DisplayObject*>{g, a}));
    EXPECT_TRUE(a->children.empty());
    r.removeChild(g);
    r.removeChild(g);
    EXPECT_EQ(DisplayObject::pendingDeletionCount(), 1u);
    r.removeChild(a);
    zel::setAssertHandler(nullptr);
    EXPECT_EQ(failures, 0);
}

// ---- update traversal ---------------------------------------------------------------------------

TEST_F(DisplayTree, UpdateRunsSubtreesInListOrderBeforeTheParent) {
    Probe p("p", &log);
    auto* a = new Probe("a", &log);
    a->addChild(new Probe("a1", &log));
    p.addChild(a);
    p.addChild(new Probe("b", &log));
    p.update();
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a", "b", "p"}));
    for (DisplayObject* c : std::vector<DisplayObject*>(p.children)) p.removeChild(c);
}

TEST_F(DisplayTree, ChildRemovingItselfMakesTheNextSiblingWaitAFrame) {
    Probe p("p", &log);
    auto* a = new Probe("a", &log);
    auto* b = new Probe("b", &log);
    auto* c = new Probe("c", &log);
    p.addChild(a);
    p.addChild(b);
    p.addChild(c);
    a->onUpdateHook = [](Probe* self) { self->parent->removeChild(self); };
    p.update();
    // At position 0, a removes itself; b moves up to 0 while the walk goes on to position 1, where
    // c now is. So b is passed over in this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "p"}));

    log.clear();
    p.update();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "p"}));
    DisplayObject::deleteRemoved();
    p.removeChild(b);
    p.removeChild(c);
}

TEST_F(DisplayTree, ChildAppendedDuringUpdateIsUpdatedInTheSamePass) {
    Probe p("p", &log);
    auto* a = new Probe("a", &log);
    p.addChild(a);
    bool added = false;
    a->onUpdateHook = [&](Probe*) {
        // The new child is appended behind a while the walk stands on a, and is still reached: the
        // end of the list is not fixed when the walk starts.
        if (!added) p.addChild(new Probe("late", &log));
        added = true;
    };
    p.update();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late", "p"}));
    for (DisplayObject* c : std::vector<DisplayObject*>(p.children)) p.removeChild(c);
}

// ---- world matrix and bounds --------------------------------------------------------------------

// The local matrix built straight from its definition, multiplied with the general product.
zel::Mat4 referenceWorld(const zel::Mat4& parentWorld, float x, float y, float sx, float sy,
                         float skewX, float skewY) {
    // Degrees times pi/180, multiplied as float like the input, then widened so that sine and
    // cosine are taken in double and rounded to float after scaling.
    const double ax = static_cast<double>(skewX * 0.017453292f);
    const double ay = static_cast<double>(skewY * 0.017453292f);
    zel::Mat4 l = zel::Mat4::identity();
    // Column by column: m[0], m[1] is the x axis, turned by skewY and scaled by sx; m[4], m[5] is
    // the y axis, with skewX and sy; m[12], m[13] is the position. With both skews at 90 and
    // scales of 2 and 3 the axes become (0, 2) and (-3, 0). Equal skews give a plain rotation,
    // different ones a slant.
    l.m[0] = static_cast<float>(std::cos(ay) * sx);
    l.m[1] = static_cast<float>(std::sin(ay) * sx);
    l.m[4] = static_cast<float>(-std::sin(ax) * sy);
    l.m[5] = static_cast<float>(std::cos(ax) * sy);
    l.m[12] = x;
    l.m[13] = y;
    // The parent stands on the left, so a point goes through the local matrix first and through
    // the parent's after it.
    return parentWorld * l;
}

TEST_F(DisplayTree, WorldMatrixFollowsEveryChangeOfTransform) {
    DisplayObject parent;
    parent.setPosition(100.0f, 50.0f);
    parent.setScale(0.5f);
    parent.setRotation(30.0f);
    auto* child = new DisplayObject;
    parent.addChild(child);
    parent.updateWorldMatrix();

    struct Case {
        float x, y, sx, sy, skewX, skewY;
    };
    // Applied one after another to the same object, so a stale cached angle would show.
    const Case cases[] = {
        {0, 0, 1, 1, 0, 0},      {10, 20, 1, 1, 90, 90},      {10, 20, 2, 3, 90, 90},
        {-5, 7, 1, 1, -45, -45}, {-5, 7, 1, 1, -45, 10},      {0, 0, 1.5f, 1, 33.3f, -120},
        {3, 4, 1, 1, 0, 0},      {3, 4, 1, 1, 720.5f, 0.25f},
    };
    // Rows two and three differ in scale alone, rows four and five in skewY alone, and the row of
    // zero skews after (33.3, -120) has to bring the axes back to straight.
    for (const Case& c : cases) {
        child->setPosition(c.x, c.y);
        child->setScaleX(c.sx);
        child->setScaleY(c.sy);
        child->setSkewX(c.skewX);
        child->setSkewY(c.skewY);
        child->updateWorldMatrix();
        const zel::Mat4 expected =
            referenceWorld(parent.worldMatrix, c.x, c.y, c.sx, c.sy, c.skewX, c.skewY);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(child->worldMatrix.m[i], expected.m[i], 1e-5f)
                << "element " << i << " at skews " << c.skewX << ", " << c.skewY;
        }
    }
    parent.removeChild(child);
}

TEST_F(DisplayTree, RotatedChildUnderTranslatedParentMapsLikeThePlane) {
    DisplayObject parent;
    parent.setX(10.0f);
    auto* child = new DisplayObject;
    child->setRotation(90.0f);
    parent.addChild(child);
    parent.updateWorldMatrix();
    // The point (1, 0) turned by 90 degrees is (0, 1), and the parent's shift makes it (10, 1).
    // The test refreshed the parent's matrix but not the child's, and the result still has to
    // include the child's rotation.
    const zel::Vec2 p = child->localToGlobal({1.0f, 0.0f});
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 1.0f, 1e-5f);
    parent.removeChild(child);
}

TEST_F(DisplayTree, SizeCountsVisibleDescendantsInWindowPixels) {
    struct Case {
        float stageScale;
        bool childVisible;
        float width, height;
    };
    const Case cases[] = {
        {1.0f, true, 100.0f, 50.0f}, {1.0f, false, 0.0f, 0.0f}, {0.5f, true, 50.0f, 25.0f}};
    for (const Case& c : cases) {
        DisplayObject stage;
        stage.setScale(c.stageScale);
        auto* container = new DisplayObject;
        auto* child = new DisplayObject;
        child->setPosition(10.0f, 20.0f);
        child->setWidth(100.0f);
        child->setHeight(50.0f);
        child->visible = c.childVisible;
        container->addChild(child);
        stage.addChild(container);
        // Sizes are measured in window pixels, so the matrices have to be current from the stage
        // down before a size is asked for.
        refresh(&stage);
        // The container has no size of its own: the 100 comes from the child, and a stage scale of
        // 0.5 makes it 50. An invisible child counts for nothing, which leaves 0.
        EXPECT_FLOAT_EQ(container->getWidth(), c.width) << "scale " << c.stageScale;
        EXPECT_FLOAT_EQ(container->getHeight(), c.height) << "scale " << c.stageScale;
        if (c.childVisible) {
            EXPECT_FLOAT_EQ(container->bounds.x, 10.0f * c.stageScale);
            EXPECT_FLOAT_EQ(container->bounds.y, 20.0f * c.stageScale);
        }
        stage.removeChild(container);
    }
}

// ---- object-level touch events ------------------------------------------------------------------

class TouchHandling : public DisplayTree {
  protected:
    void SetUp() override {
        DisplayTree::SetUp();
        button = new DisplayObject;
        button->name = "button";
        button->setWidth(100.0f);
        button->setHeight(40.0f);
        stage.addChild(button);
        refresh(&stage);
        for (const std::string* t :
             {&zel::events::TouchBegin, &zel::events::TouchMove, &zel::events::TouchEnd,
              &zel::events::TouchOver, &zel::events::TouchOut, &zel::events::TouchTap}) {
            button->addEventListener(*t, &rec);
        }
    }
    void TearDown() override {
        // Has to come before the base TearDown, whose deletion pass then frees button while its
        // listener rec still exists.
        stage.removeChild(button);
        DisplayTree::TearDown();
    }
    void touch(const std::string& type, float x, float y) {
        zel::events::TouchEvent e = testsupport::touchAt(type, x, y);
        button->handleTouch(e);
        stopped = e.stopped;
    }
    DisplayObject stage;
    DisplayObject* button = nullptr;
    Recorder rec{&log};
    bool stopped = false;
};

TEST_F(TouchHandling, TapNeedsAShortPressAndAnObjectThatStayedPut) {
    struct Case {
        float held;
        float objectMoves;
        bool tap;
    };
    const Case cases[] = {{0.2f, 0.0f, true},  {0.49f, 0.0f, true}, {0.5f, 0.0f, false},
                          {0.8f, 0.0f, false}, {0.2f, 24.0f, true}, {0.2f, 25.0f, false}};
    for (const Case& c : cases) {
        log.clear();
        zel::FrameStepper::setGameTime(10.0f);
        button->setX(0.0f);
        refresh(&stage);
        touch(zel::events::TouchBegin, 10.0f, 10.0f);
        // The clock is set by hand, so the length of the press is c.held: 0.49 s still taps, 0.5 s
        // no longer does.
        zel::FrameStepper::setGameTime(10.0f + c.held);
        button->setX(c.objectMoves);
        // The finger goes from x 10 to 30 and can still tap; what decides here is how far the
        // object moved between press and release, where 24 passes and 25 does not. Even with the
        // object at 25 the point 30 is inside it, so TouchEnd comes either way.
        touch(zel::events::TouchEnd, 30.0f, 10.0f);
        const std::vector<std::string> expected =
            c.tap ? std::vector<std::string>{"TouchBegin:button", "TouchTap:button",
                                             "TouchEnd:button"}
                  : std::vector<std::string>{"TouchBegin:button", "TouchEnd:button"};
        EXPECT_EQ(log, expected) << "held " << c.held << " s, moved " << c.objectMoves;
    }
}

TEST_F(TouchHandling, FirstMoveOntoTheObjectOnlyRaisesOver) {
    touch(zel::events::TouchMove, 10.0f, 10.0f);
    touch(zel::events::TouchMove, 20.0f, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"TouchOver:button", "TouchMove:button"}));
    EXPECT_TRUE(button->touchInside);
}

TEST_F(TouchHandling, PressedBoundsGrowTowardsTheRightAndBottom) {
    touch(zel::events::TouchBegin, 10.0f, 10.0f);
    button->computeBounds(button);
    // Twice the 100 x 40 size with the origin kept. The release at (150, 60) is inside this box
    // though outside the unpressed object, and so counts as TouchEnd.
    EXPECT_EQ(button->bounds, (zel::Rect{0.0f, 0.0f, 200.0f, 80.0f}));
    touch(zel::events::TouchEnd, 150.0f, 60.0f);
    EXPECT_EQ(log.back(), "TouchEnd:button");
    EXPECT_FALSE(button->touchInside);
}

TEST_F(TouchHandling, ReleaseOutsideRaisesOutInsteadOfEnd) {
    struct Case {
        bool expands;
        float x, y;
    };
    // Without the pressed enlargement, (150, 60) is outside the 100 x 40 object.
    const Case cases[] = {{true, 250.0f, 100.0f}, {false, 150.0f, 60.0f}};
    for (const Case& c : cases) {
        log.clear();
        button->expandsWhilePressed = c.expands;
        touch(zel::events::TouchBegin, 10.0f, 10.0f);
        touch(zel::events::TouchEnd, c.x, c.y);
        EXPECT_EQ(log, (std::vector<std::string>{"TouchBegin:button", "TouchOut:button"}));
        EXPECT_FALSE(button->touchInside);
        // A second miss raises nothing more.
        touch(zel::events::TouchMove, c.x, c.y);
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(TouchHandling, CapturingObjectTakesAndStopsTouchesAsConfigured) {
    struct Case {
        bool captures, onlyInside;
        float x;
        bool accepted, stops;
    };
    const Case cases[] = {
        {false, false, 500.0f, false, false}, {false, false, 50.0f, true, false},
        {true, false, 500.0f, true, true},    {true, false, 50.0f, true, true},
        {true, true, 500.0f, false, false},   {true, true, 50.0f, true, true},
    };
    // An x of 500 lies outside the 100 wide button, 50 inside. Without capturing, a touch inside
    // is taken but not stopped. Capturing takes and stops it at both places; with
    // capturesOnlyInside it does so inside and ignores the touch outside.
    for (const Case& c : cases) {
        log.clear();
        button->capturesTouches = c.captures;
        button->capturesOnlyInside = c.onlyInside;
        touch(zel::events::TouchBegin, c.x, 10.0f);
        EXPECT_EQ(!log.empty(), c.accepted) << c.captures << c.onlyInside << " at " << c.x;
        EXPECT_EQ(stopped, c.stops) << c.captures << c.onlyInside << " at " << c.x;
        // Ends the press at a point inside, so that the next case does not start with a pressed
        // button. What this logs is cleared at the top of the loop.
        touch(zel::events::TouchEnd, 50.0f, 10.0f);
    }
}

}  // namespace
