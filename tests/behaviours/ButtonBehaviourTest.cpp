// The button behaviour driven through the real input path: queued touches, the routing, the
// owner's touch handler and the stage's update.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ClearStage.h"
#include "tests/support/Touch.h"
#include "zel/behaviours/ButtonBehaviour.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Screen.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"
#include "zel/input/InputManager.h"

using zel::ButtonBehaviour;
using zel::Color;
using zel::DisplayObject;
using zel::InputManager;

namespace {

struct TapCounter : zel::events::EventListener {
    int taps = 0;
    void handleEvent(const std::string&, zel::events::Event*) override { ++taps; }
};

void refresh(DisplayObject* obj) {
    obj->updateWorldMatrix();
    for (DisplayObject* child : obj->children) refresh(child);
}

const Color Pressed{0.5f, 0.5f, 0.5f, 1.0f};
const Color Released{1.0f, 1.0f, 1.0f, 1.0f};

class Button : public ::testing::Test {
  protected:
    void SetUp() override {
        zel::Screen::setRealSize(1024, 768);
        zel::FrameStepper::setGameTime(1.0f);
        input.queue.clear();
        for (auto& s : input.slots) s = InputManager::TouchSlot{};
        owner = new DisplayObject;
        owner->setPosition(10, 10);
        owner->setWidth(100);
        owner->setHeight(40);
        owner->addEventListener(zel::events::TouchTap, &taps);
        stage.addChild(owner);
    }
    void TearDown() override {
        testsupport::clearStage(stage);
        input.queue.clear();
        for (auto& s : input.slots) s = InputManager::TouchSlot{};
    }
    ButtonBehaviour* attach(bool tint) {
        auto* b = new ButtonBehaviour(tint);
        owner->addChild(b);
        frame();
        return b;
    }
    // One frame as the application runs it: touches, then the update traversal.
    void frame() {
        refresh(&stage);
        input.dispatchQueued(&stage);
        stage.update();
        DisplayObject::deleteRemoved();
    }
    void touch(const std::string& type, float x, float y) {
        zel::events::TouchEvent e = testsupport::touchAt(type, x, y);
        input.queueTouch(e);
        frame();
    }

    InputManager& input = InputManager::instance();
    DisplayObject stage;
    DisplayObject* owner = nullptr;
    TapCounter taps;
};

TEST_F(Button, TintsTheOwnerWhileHeldAndReportsTheTap) {
    ButtonBehaviour* b = attach(true);
    EXPECT_TRUE(b->isAttached());
    owner->color.a = 0.25f;  // an alpha set elsewhere is replaced by the pressed look
    touch(zel::events::TouchBegin, 20, 20);
    EXPECT_EQ(owner->color, Pressed);
    touch(zel::events::TouchMove, 60, 30);  // the pointer moving inside does not release it
    EXPECT_EQ(owner->color, Pressed);
    touch(zel::events::TouchEnd, 60, 30);
    EXPECT_EQ(owner->color, Released);
    EXPECT_EQ(taps.taps, 1);
}

TEST_F(Button, ReleasesWhenThePressEndsAnyOtherWay) {
    for (const char* how : {"out", "owner moved", "owner hidden"}) {
        TearDown();
        SetUp();
        attach(true);
        touch(zel::events::TouchBegin, 20, 20);
        ASSERT_EQ(owner->color, Pressed) << how;
        if (std::string(how) == "out") {
            touch(zel::events::TouchEnd, 600, 600);
        } else if (std::string(how) == "owner moved") {
            owner->setX(30);
            touch(zel::events::TouchMove, 50, 20);
        } else {
            owner->visible = false;
            frame();
        }
        EXPECT_EQ(owner->color, Released) << how;
        EXPECT_EQ(taps.taps, 0) << how;
    }
}

TEST_F(Button, WithoutTintTheOwnerKeepsItsColourButIsTouchable) {
    attach(false);
    owner->color = Color{0.2f, 0.4f, 0.6f, 0.8f};
    touch(zel::events::TouchBegin, 20, 20);
    EXPECT_EQ(owner->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    touch(zel::events::TouchEnd, 20, 20);
    EXPECT_EQ(owner->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(taps.taps, 1);
}

TEST_F(Button, RegistersOnlyAtTheFirstUpdateWithAParent) {
    auto* b = new ButtonBehaviour(true);
    b->update();
    b->update();
    EXPECT_FALSE(b->isAttached());
    owner->addChild(b);
    EXPECT_FALSE(owner->hasEventListener(zel::events::TouchBegin)) << "nothing before an update";
    frame();
    for (const std::string* t : {&zel::events::TouchBegin, &zel::events::TouchEnd,
                                 &zel::events::TouchMove, &zel::events::TouchOut}) {
        EXPECT_TRUE(owner->hasEventListener(*t)) << *t;
    }
    frame();  // no second registration: one removal empties each list
    owner->removeChild(b);
    for (const std::string* t : {&zel::events::TouchBegin, &zel::events::TouchEnd,
                                 &zel::events::TouchMove, &zel::events::TouchOut}) {
        EXPECT_FALSE(owner->hasEventListener(*t)) << *t;
    }
    EXPECT_TRUE(owner->hasEventListener(zel::events::TouchTap)) << "the test's own listener stays";
}

// The touch registrations of a behaviour on an object: one of each type when attached.
std::vector<size_t> touchListeners(const DisplayObject* o) {
    std::vector<size_t> counts;
    for (const std::string* t : {&zel::events::TouchBegin, &zel::events::TouchEnd,
                                 &zel::events::TouchMove, &zel::events::TouchOut}) {
        counts.push_back(o->listenerCount(*t));
    }
    return counts;
}

const std::vector<size_t> Attached{1, 1, 1, 1};
const std::vector<size_t> None{0, 0, 0, 0};

TEST_F(Button, RemovedAndAddedBackWorksAgain) {
    ButtonBehaviour* b = attach(true);
    touch(zel::events::TouchBegin, 20, 20);
    owner->removeChild(b);  // while held: the owner is not left darkened
    EXPECT_EQ(owner->color, Released);
    EXPECT_EQ(touchListeners(owner), None);
    EXPECT_FALSE(b->isAttached());
    owner->addChild(b);                    // in the same frame as the removal: it is not deleted
    touch(zel::events::TouchEnd, 20, 20);  // released before the update that registers it again
    EXPECT_EQ(touchListeners(owner), Attached);
    touch(zel::events::TouchBegin, 20, 20);
    EXPECT_EQ(owner->color, Pressed);
    touch(zel::events::TouchEnd, 20, 20);
    EXPECT_EQ(owner->color, Released);
    EXPECT_EQ(owner->listenerCount(zel::events::TouchTap), 2u) << "the test's and the behaviour's";
}

TEST_F(Button, MovedToAnotherOwnerLeavesTheOldOneAndWorksOnTheNew) {
    // By addChild straight to the new owner, or detached first and added later.
    for (bool viaDetach : {false, true}) {
        TearDown();
        SetUp();
        ButtonBehaviour* b = attach(true);
        auto* other = new DisplayObject;
        other->setPosition(300, 300);
        other->setWidth(100);
        other->setHeight(40);
        stage.addChild(other);
        touch(zel::events::TouchBegin, 20, 20);

        if (viaDetach) {
            owner->detachChild(b);
            EXPECT_EQ(touchListeners(owner), None) << "detached";
            EXPECT_EQ(owner->color, Released) << "detached";
        }
        other->addChild(b);
        EXPECT_EQ(touchListeners(owner), None) << viaDetach;
        EXPECT_EQ(owner->color, Released) << viaDetach;
        touch(zel::events::TouchEnd, 20, 20);
        EXPECT_EQ(owner->color, Released) << viaDetach;
        EXPECT_EQ(touchListeners(other), Attached) << viaDetach;

        touch(zel::events::TouchBegin, 320, 320);
        EXPECT_EQ(other->color, Pressed) << viaDetach;
        EXPECT_EQ(owner->color, Released) << viaDetach;
        touch(zel::events::TouchEnd, 320, 320);
        EXPECT_EQ(other->color, Released) << viaDetach;
    }
}

TEST_F(Button, NeitherOwnerOutlivesNorPrecedesTheBehaviourBadly) {
    // Moved, then deleted: a touch on the old owner must not reach the deleted behaviour (a
    // dangling listener there is a use after free).
    ButtonBehaviour* b = attach(true);
    auto* other = new DisplayObject;
    stage.addChild(other);
    other->addChild(b);
    frame();
    other->removeChild(b);
    frame();
    EXPECT_EQ(touchListeners(owner), None);
    EXPECT_EQ(touchListeners(other), None);
    owner->addEventListener(zel::events::TouchBegin, &taps);  // so the routing offers it touches
    touch(zel::events::TouchBegin, 20, 20);
    touch(zel::events::TouchEnd, 20, 20);
    EXPECT_EQ(taps.taps, 1) << "the press reaches the owner's own listener only";
    EXPECT_EQ(owner->color, Released);
    owner->removeEventListener(zel::events::TouchBegin, &taps);

    // Moved, then the old owner deleted first: the behaviour's destructor must not reach it.
    auto* c = new ButtonBehaviour(true);
    owner->addChild(c);
    frame();
    other->addChild(c);
    stage.removeChild(owner);
    frame();
    owner = nullptr;
    other->removeChild(c);
    frame();
    EXPECT_EQ(touchListeners(other), None);
}

}  // namespace
