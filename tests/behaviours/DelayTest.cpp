// Delay: when it hands its object over (time counted from its construction), and who deletes
// the object when it never does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/behaviours/TargetFixture.h"
#include "zel/behaviours/Delay.h"
#include "zel/display/DisplayObject.h"
#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/EventTypes.h"

using zel::DisplayObject;
using zel::behaviours::Delay;

namespace {

// Logs "~name" when deleted and "Added:name" for the events it hears.
struct Held : DisplayObject, zel::events::EventListener {
    std::vector<std::string>* log;
    Held(const std::string& n, std::vector<std::string>* log) : log(log) {
        name = n;
        addEventListener(zel::events::Added, this);
    }
    ~Held() override { log->push_back("~" + name); }
    void handleEvent(const std::string& type, zel::events::Event* event) override {
        log->push_back(type + ":" + event->target->name);
    }
};

class DelayTest : public behaviourtest::TargetFixture {
  protected:
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DelayTest, HandsOverOnceItsTimeFromConstructionHasPassed) {
    struct Case {
        const char* name;
        float duration;
        float beforeAdding;
        int handoverFrame;
    };
    const Case cases[] = {
        {"duration 0: at the first update", 0.0f, 0.0f, 1},
        {"added at once", 0.25f, 0.0f, 8},
        {"its time passed before it was added", 0.25f, 0.25f, 1},
        {"part of its time passed before it was added", 0.25f, 0.125f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        auto* held = new Held("held", &log);
        auto* delay = new Delay(held, c.duration);
        EXPECT_EQ(delay->name, "Delay");
        frames.passTime(c.beforeAdding);
        target->addChild(delay);
        int frame = 0;
        while (held->parent != target && frame < 40) {
            ++frame;
            frames.frame(stage, Step);
        }
        EXPECT_EQ(frame, c.handoverFrame);
        EXPECT_EQ(log, (std::vector<std::string>{"Added:held"}));
        ASSERT_EQ(target->children.size(), 1u);  // the Delay has gone
        EXPECT_EQ(target->children[0], held);
        target->removeChild(held);
        DisplayObject::deleteRemoved();
    }
}

TEST_F(DelayTest, AnObjectNeverHandedOverIsDeletedWithTheDelay) {
    // Removed early from its parent: the deletion pass deletes the held object and its subtree.
    auto* held = new Held("held", &log);
    held->addChild(new Held("child", &log));
    auto* early = new Delay(held, 1.0f);
    target->addChild(early);
    frame();
    target->removeChild(early);
    DisplayObject::deleteRemoved();
    EXPECT_EQ(log, (std::vector<std::string>{"Added:child", "~child", "~held"}));

    // Never in a tree at all.
    log.clear();
    DisplayObject::destroyTree(new Delay(new Held("loose", &log), 1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"~loose"}));

    // Handed over: the object belongs to the tree and outlives the Delay.
    log.clear();
    auto* kept = new Held("kept", &log);
    target->addChild(new Delay(kept, 0.0f));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Added:kept"}));
    EXPECT_EQ(kept->parent, target);

    // Holding nothing: it just goes when its time is up.
    target->addChild(new Delay(nullptr, 0.0f));
    frame();
    EXPECT_EQ(target->children, (std::vector<DisplayObject*>{kept}));
}
