#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zel/events/Event.h"
#include "zel/events/EventDispatcher.h"
#include "zel/events/EventListener.h"

namespace {

using zel::events::Event;
using zel::events::EventDispatcher;
using zel::events::EventListener;

// Records every call into a shared log and runs an optional action while being called.
struct Probe : EventListener {
    Probe(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void handleEvent(const std::string& type, Event* event) override {
        log.push_back(name + ":" + type);
        seen.push_back(event);
        EXPECT_EQ(&type, &event->type);  // the event's own type, by reference
        if (action) action(event);
    }
    std::string name;
    std::vector<std::string>& log;
    std::vector<Event*> seen;
    std::function<void(Event*)> action;
};

class DispatcherTest : public testing::Test {
  public:
    std::vector<std::string> calls;
    EventDispatcher dispatcher;
    Probe a{"a", calls}, b{"b", calls}, c{"c", calls};

    std::vector<std::string> dispatch(const std::string& type) {
        calls.clear();
        Event event(type);
        dispatcher.dispatchEvent(event);
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(DispatcherTest, UnheardTypeDoesNothingAndCreatesNoEntry) {
    // A dispatcher that never had a listener answers every query and removal.
    EXPECT_TRUE(dispatch("Added").empty());
    dispatcher.removeEventListener("Added", &a);
    EXPECT_FALSE(dispatcher.hasEventListener("Added"));
    EXPECT_EQ(dispatcher.listenerCount("Added"), 0u);

    dispatcher.addEventListener("Added", &a);
    EXPECT_TRUE(dispatch("Removed").empty());
    EXPECT_FALSE(dispatcher.hasEventListener("Removed"));
    EXPECT_EQ(dispatch("Added"), (Calls{"a:Added"}));
}

TEST_F(DispatcherTest, DuplicatesAreCalledTwiceAndRemovedOneAtATime) {
    dispatcher.addEventListener("T", &a);
    dispatcher.addEventListener("T", &b);
    dispatcher.addEventListener("T", &a);
    EXPECT_EQ(dispatch("T"), (Calls{"a:T", "b:T", "a:T"}));
    EXPECT_EQ(dispatcher.listenerCount("T"), 3u);

    dispatcher.removeEventListener("T", &a);  // the first occurrence goes
    EXPECT_EQ(dispatcher.listenerCount("T"), 2u);
    EXPECT_EQ(dispatch("T"), (Calls{"b:T", "a:T"}));
    dispatcher.removeEventListener("T", &c);  // not registered: nothing happens
    dispatcher.removeEventListener("Other", &a);
    EXPECT_EQ(dispatch("T"), (Calls{"b:T", "a:T"}));

    dispatcher.removeEventListener("T", &a);
    EXPECT_TRUE(dispatcher.hasEventListener("T"));
    dispatcher.removeEventListener("T", &b);
    EXPECT_FALSE(dispatcher.hasEventListener("T"));
    EXPECT_TRUE(dispatch("T").empty());
}

TEST_F(DispatcherTest, ChangesDuringDispatchTakeEffectFromTheNextOne) {
    struct Case {
        const char* what;
        std::function<void(DispatcherTest&)> action;  // run by a on its first call
        Calls first, second;
    };
    const Case cases[] = {
        {"a removes itself",
         [](DispatcherTest& t) { t.dispatcher.removeEventListener("T", &t.a); },
         {"a:T", "b:T"},
         {"b:T"}},
        {"a removes b, still in the snapshot",
         [](DispatcherTest& t) { t.dispatcher.removeEventListener("T", &t.b); },
         {"a:T", "b:T"},
         {"a:T"}},
        {"a adds c",
         [](DispatcherTest& t) { t.dispatcher.addEventListener("T", &t.c); },
         {"a:T", "b:T"},
         {"a:T", "b:T", "c:T"}},
        {"a removes every registration",
         [](DispatcherTest& t) {
             t.dispatcher.removeEventListener("T", &t.a);
             t.dispatcher.removeEventListener("T", &t.b);
         },
         {"a:T", "b:T"},
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        DispatcherTest& self = *this;
        dispatcher.removeEventListener("T", &a);
        dispatcher.removeEventListener("T", &b);
        dispatcher.removeEventListener("T", &c);
        ASSERT_FALSE(dispatcher.hasEventListener("T"));
        dispatcher.addEventListener("T", &a);
        dispatcher.addEventListener("T", &b);
        bool done = false;
        a.action = [&](Event*) {
            if (!done) k.action(self);
            done = true;
        };
        EXPECT_EQ(dispatch("T"), k.first);
        EXPECT_EQ(dispatch("T"), k.second);
        a.action = nullptr;
    }
}

TEST_F(DispatcherTest, StoppedDoesNotShortenTheLoopAndBothSeeTheSameObject) {
    dispatcher.addEventListener("TouchTap", &a);
    dispatcher.addEventListener("TouchTap", &b);
    a.action = [](Event* e) {
        e->stopped = true;
        static_cast<zel::events::TouchEvent*>(e)->sx = 42.0f;
    };
    float sxSeenByB = 0.0f;
    bool stoppedSeenByB = false;
    b.action = [&](Event* e) {
        stoppedSeenByB = e->stopped;
        sxSeenByB = static_cast<zel::events::TouchEvent*>(e)->sx;
    };
    zel::events::TouchEvent tap("TouchTap");
    dispatcher.dispatchEvent(tap);
    EXPECT_EQ(calls, (Calls{"a:TouchTap", "b:TouchTap"}));
    ASSERT_EQ(a.seen.size(), 1u);
    ASSERT_EQ(b.seen.size(), 1u);
    EXPECT_EQ(a.seen[0], &tap);
    EXPECT_EQ(b.seen[0], &tap);
    EXPECT_TRUE(stoppedSeenByB);
    EXPECT_EQ(sxSeenByB, 42.0f);
    EXPECT_TRUE(tap.stopped);
}

TEST_F(DispatcherTest, DispatchIsReentrant) {
    dispatcher.addEventListener("Outer", &a);
    dispatcher.addEventListener("Outer", &b);
    dispatcher.addEventListener("Inner", &c);
    int depth = 0;
    a.action = [&](Event*) {
        if (depth++ > 0) return;
        Event inner("Inner");
        dispatcher.dispatchEvent(inner);
        dispatcher.removeEventListener("Outer", &b);  // the outer snapshot still holds b
        Event again("Outer");
        dispatcher.dispatchEvent(again);  // a only, and a does not recurse further
    };
    EXPECT_EQ(dispatch("Outer"), (Calls{"a:Outer", "c:Inner", "a:Outer", "b:Outer"}));
}

}  // namespace
