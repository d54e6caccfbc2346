// Touch slots, the queue and the topmost-first routing through the display tree.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/ClearStage.h"
#include "tests/support/Touch.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"
#include "zel/input/InputManager.h"

using zel::DisplayObject;
using zel::InputManager;

namespace {

// Logs the name of every object a touch reaches; an optional action runs on each delivery.
struct Recorder : zel::events::EventListener {
    // One entry is added for each delivery, in the order the objects were reached, so a test can
    // compare the whole path of a touch at once.
    std::vector<std::string> log;
    std::function<void(zel::events::Event*)> action;
    void handleEvent(const std::string&, zel::events::Event* event) override {
        // The name is logged before the action runs, so the entry stands even when the action
        // rearranges the tree.
        log.push_back(event->target->name);
        if (action) action(event);
    }
};

// The input manager is a single instance that outlives each test, so its queue and slots are reset
// both before and after. A slot left active would send the next test's first press to slot 1, and
// only touches of slot 0 reach the queue.
class Input : public ::testing::Test {
  protected:
    void SetUp() override {
        // At this size and Apple scale one window pixel equals one design unit, so tests can use
        // plain coordinates.
        zel::Screen::setRealSize(1024, 768);
        zel::Screen::setAppleScale(1.0f);
        input.queue.clear();
        for (auto& s : input.slots) s = InputManager::TouchSlot{};
        stage.name = "stage";
    }
    void TearDown() override {
        // Members are destroyed in reverse order, rec before stage. The boxes refer to rec as
        // their listener, so they are cleared away here while it still exists.
        testsupport::clearStage(stage);
        zel::Screen::setRealSize(1024, 768);
        zel::Screen::setAppleScale(1.0f);
        input.queue.clear();
        for (auto& s : input.slots) s = InputManager::TouchSlot{};
    }
    // Returns the event after queueTouch has filled in its position and movement, so a test can
    // check these even for a touch that was not put in the queue.
    zel::events::TouchEvent queue(const std::string& type, float x, float y) {
        zel::events::TouchEvent e = testsupport::touchAt(type, x, y);
        input.queueTouch(e);
        return e;
    }
    // A 100 x 100 object at the origin listening for TouchBegin, with world matrices refreshed.
    DisplayObject* box(const std::string& name, DisplayObject* parent) {
        auto* o = new DisplayObject;
        o->name = name;
        o->setWidth(100);
        o->setHeight(100);
        o->addEventListener(zel::events::TouchBegin, &rec);
        parent->addChild(o);
        o->updateWorldMatrix();
        return o;
    }
    // Copies the active flags in slot order, so that one comparison covers all ten slots and also
    // catches a change to the wrong one.
    std::vector<bool> activeSlots() const {
        std::vector<bool> v;
        for (const auto& s : input.slots) v.push_back(s.active);
        return v;
    }

    InputManager& input = InputManager::instance();
    DisplayObject stage;
    Recorder rec;
};

// ---- slots and queue ----------------------------------------------------------------------------

TEST_F(Input, MouseTouchesAreQueuedOnceAndDeliveredAtTheNextDispatch) {
    // The box already listens for TouchBegin. With these two types added, each of the four queued
    // touches makes one log entry.
    DisplayObject* b = box("b", &stage);
    b->addEventListener(zel::events::TouchMove, &rec);
    b->addEventListener(zel::events::TouchEnd, &rec);
    queue(zel::events::TouchBegin, 10, 10);
    queue(zel::events::TouchMove, 20, 10);
    queue(zel::events::TouchMove, 30, 10);
    queue(zel::events::TouchEnd, 30, 10);
    EXPECT_EQ(input.queue.size(), 4u);
    EXPECT_TRUE(rec.log.empty()) << "nothing is delivered before the frame asks";

    input.dispatchQueued(&stage);
    EXPECT_EQ(rec.log.size(), 4u);
    EXPECT_TRUE(input.queue.empty());
    // A second dispatch finds the queue empty and must not repeat any delivery.
    input.dispatchQueued(&stage);
    EXPECT_EQ(rec.log.size(), 4u);
}

TEST_F(Input, MoveReportsItsMovementInDesignUnits) {
    struct Case {
        int width, height;
        float appleScale;
        // x and y are where the move happens in window pixels, dx and dy the movement expected in
        // design units. sx is the expected position after the Apple scale only, which is why it
        // stays 110 in the half-size window.
        float x, y, dx, dy, sx;
    };
    // Each press lands at 100, 100 once the Apple scale is applied. In the first row y goes from
    // 100 to 95, which is -5 pixels and, divided by 0.5, -10 units. In the last row the press is
    // at 50 and the move at 55; doubled, these are 100 and 110, so dx is 10.
    const Case cases[] = {
        {512, 384, 1.0f, 110, 95, 20, -10, 110},  // scale 0.5: 10 window pixels are 20 units
        {1024, 768, 1.0f, 110, 95, 10, -5, 110},
        {1024, 768, 2.0f, 55, 50, 10, 0, 110},  // positions are multiplied first
    };
    for (const Case& c : cases) {
        zel::Screen::setRealSize(c.width, c.height);
        zel::Screen::setAppleScale(c.appleScale);
        input.queue.clear();
        // No case ends its press, so the slot is freed by hand. Otherwise the next press would
        // take slot 1 and stay out of the queue.
        for (auto& s : input.slots) s = InputManager::TouchSlot{};
        queue(zel::events::TouchBegin, 100 / c.appleScale, 100 / c.appleScale);
        const zel::events::TouchEvent m = queue(zel::events::TouchMove, c.x, c.y);
        EXPECT_FLOAT_EQ(m.dx, c.dx) << c.width << " wide";
        EXPECT_FLOAT_EQ(m.dy, c.dy) << c.width << " wide";
        EXPECT_FLOAT_EQ(m.sx, c.sx);
        ASSERT_EQ(input.queue.size(), 2u);
        // The queued copy must carry the movement too, since that copy is what gets delivered
        // later.
        EXPECT_FLOAT_EQ(input.queue[1].dx, c.dx);
    }
}

// A pinch during a press empties the queue, frees slot 0 and then queues only itself. The later
// move and end find no active slot and are dropped, so the box never hears how the press ended.
TEST_F(Input, WheelWhileHeldDiscardsQueuedTouchesAndTheRestOfThePress) {
    DisplayObject* b = box("b", &stage);
    b->addEventListener(zel::events::TouchEnd, &rec);
    b->addEventListener(zel::events::TouchPinch, &rec);
    queue(zel::events::TouchBegin, 10, 10);
    queue(zel::events::TouchMove, 20, 10);
    queue(zel::events::TouchPinch, 10, 10);
    ASSERT_EQ(input.queue.size(), 1u);
    EXPECT_EQ(input.queue[0].type, zel::events::TouchPinch);
    EXPECT_FALSE(input.slots[0].active);

    queue(zel::events::TouchMove, 30, 10);
    queue(zel::events::TouchEnd, 30, 10);
    EXPECT_EQ(input.queue.size(), 1u);
    input.dispatchQueued(&stage);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"b"}));  // the pinch only, no "TouchEnd"
}

TEST_F(Input, SlotsMatchPressesMovesAndEnds) {
    // Five presses: slot 0 at x 0, slots 1..4 at x 100..400. Only slot 0's touches are queued.
    for (int i = 0; i < 5; ++i) queue(zel::events::TouchBegin, 100.0f * i, 0);
    // All five presses take a slot, but the four in slots 1 to 4 are tracked without being queued.
    EXPECT_EQ(input.queue.size(), 1u);

    // An end over slot 4 goes to the nearest of slots 0..3 (slot 3); slot 4 stays active.
    queue(zel::events::TouchEnd, 400, 0);
    // The end at x 400 is exactly over slot 4, yet only slots 0 to 3 are candidates. Slot 3 at x
    // 300 is the nearest of them, 100 away.
    EXPECT_EQ(activeSlots(), (std::vector<bool>{1, 1, 1, 0, 1, 0, 0, 0, 0, 0}));

    // A move is matched over all ten slots: this one continues slot 4.
    const zel::events::TouchEvent m = queue(zel::events::TouchMove, 390, 0);
    // Slot 4 was pressed at x 400, so a move to 390 gives -10. The slot then keeps 390 as the
    // start of its next movement.
    EXPECT_FLOAT_EQ(m.dx, -10.0f);
    EXPECT_FLOAT_EQ(input.slots[4].x, 390.0f);

    // Equally near slots: the lower index wins.
    queue(zel::events::TouchEnd, 150, 0);
    // x 150 is 50 away from both slot 1 at 100 and slot 2 at 200; slot 1 is freed.
    EXPECT_EQ(activeSlots(), (std::vector<bool>{1, 0, 1, 0, 1, 0, 0, 0, 0, 0}));

    // With slots 0..3 free, an end is dropped even though slot 4 is active.
    queue(zel::events::TouchEnd, 0, 0);
    queue(zel::events::TouchEnd, 200, 0);
    // Taken after slots 0 and 2 are released, so that the checks below see only what the last end
    // and the new press add.
    const size_t queued = input.queue.size();
    queue(zel::events::TouchEnd, 390, 0);
    EXPECT_EQ(input.queue.size(), queued);
    EXPECT_TRUE(input.slots[4].active);

    // A press takes the lowest free slot again: slot 0, which is delivered.
    queue(zel::events::TouchBegin, 50, 50);
    EXPECT_TRUE(input.slots[0].active);
    EXPECT_EQ(input.queue.size(), queued + 1);
}

// The first ten presses fill the slots and only the one in slot 0 is queued. The eleventh finds no
// free slot, but is queued all the same, unlike a press that lands in slots 1 to 9.
TEST_F(Input, PressWithEverySlotTakenIsStillQueued) {
    for (int i = 0; i < InputManager::SlotCount; ++i) queue(zel::events::TouchBegin, 10.0f * i, 0);
    EXPECT_EQ(input.queue.size(), 1u);
    queue(zel::events::TouchBegin, 500, 500);
    EXPECT_EQ(input.queue.size(), 2u);
}

TEST_F(Input, MoveOrEndWithoutAnActiveTouchIsDropped) {
    queue(zel::events::TouchMove, 10, 10);
    queue(zel::events::TouchEnd, 10, 10);
    EXPECT_TRUE(input.queue.empty());
}

// ---- routing ------------------------------------------------------------------------------------

TEST_F(Input, RoutingOffersTopmostFirstAndDescendantsBeforeTheirObject) {
    stage.addEventListener(zel::events::TouchBegin, &rec);
    DisplayObject* a = box("a", &stage);
    box("a1", a);
    DisplayObject* b = box("b", &stage);
    box("b1", b);
    box("b2", b);

    // route is called directly, without queueTouch, so the position has to be set by hand. The
    // point 50, 50 is inside every box.
    zel::events::TouchEvent e(zel::events::TouchBegin);
    e.sx = e.sy = 50;
    input.route(&stage, e);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"b2", "b1", "b", "a1", "a"}));
}

TEST_F(Input, StoppedTouchReachesNoFurtherObject) {
    struct Case {
        const char* capturer;
        std::vector<std::string> reached;
    };
    // Without a capture the order would be b1, b, a1, a. Each expected list is that order cut off
    // just after the capturing object, which still gets the touch itself.
    const Case cases[] = {{"b1", {"b1"}}, {"b", {"b1", "b"}}, {"a1", {"b1", "b", "a1"}}};
    for (const Case& c : cases) {
        rec.log.clear();
        DisplayObject* a = box("a", &stage);
        box("a1", a);
        DisplayObject* b = box("b", &stage);
        box("b1", b);
        // A std::function held by name lets the lambda call itself for the children.
        std::function<void(DisplayObject*)> mark = [&](DisplayObject* o) {
            if (o->name == c.capturer) o->capturesTouches = true;
            for (DisplayObject* ch : o->children) mark(ch);
        };
        mark(&stage);
        queue(zel::events::TouchBegin, 50, 50);
        input.dispatchQueued(&stage);
        EXPECT_EQ(rec.log, c.reached) << "captured by " << c.capturer;
        // Called by hand so that each case starts with an empty stage and a free slot 0; without
        // it the second press would not be queued. The test framework calls it once more at the
        // end, so it must work when run twice.
        TearDown();
    }
}

TEST_F(Input, InvisibleObjectHidesItsWholeSubtree) {
    DisplayObject* a = box("a", &stage);
    box("a1", a);
    DisplayObject* b = box("b", &stage);
    // b1 is hidden on its own while b stays visible, so b still gets the touch. a1 is visible
    // itself but is skipped because its parent a is hidden.
    box("b1", b)->visible = false;
    a->visible = false;
    queue(zel::events::TouchBegin, 50, 50);
    input.dispatchQueued(&stage);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"b"}));

    rec.log.clear();
    stage.visible = false;
    queue(zel::events::TouchBegin, 50, 50);
    input.dispatchQueued(&stage);
    EXPECT_TRUE(rec.log.empty());
}

TEST_F(Input, ObjectsOnlyGetTheTypesTheyListenFor) {
    DisplayObject* a = box("a", &stage);  // listens for TouchBegin only
    zel::events::TouchEvent e(zel::events::TouchEnd);
    e.sx = e.sy = 50;
    input.route(&stage, e);
    EXPECT_TRUE(rec.log.empty());
    // Besides getting no event, an object that does not listen for the type keeps its touchInside
    // flag unchanged.
    EXPECT_FALSE(a->touchInside);
}

TEST_F(Input, HandlersChangingTheChildListOfferEveryObjectAtMostOnce) {
    DisplayObject* a = box("a", &stage);
    DisplayObject* b = box("b", &stage);
    DisplayObject* c = box("c", &stage);
    // c (topmost) moves a on top and removes b while the stage's children are walked.
    rec.action = [&](zel::events::Event* e) {
        // The action runs on every delivery, so without this check the tree would be changed again
        // when b and a are reached.
        if (e->target != c) return;
        // Adding a child that is already there moves it to the top. A walk over the live list
        // could then miss a or offer it twice.
        stage.addChild(a);
        stage.removeChild(b);
    };
    queue(zel::events::TouchBegin, 50, 50);
    input.dispatchQueued(&stage);
    // The walk goes over the children as they were on entry: c, b (removed, still valid), a.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"c", "b", "a"}));
}

}  // namespace
