#include <gtest/gtest.h>

#include <memory>

#include "zel/events/Event.h"
#include "zel/events/EventTypes.h"

namespace {

TEST(EventTest, ToStringNamesTheType) {
    EXPECT_EQ(zel::events::Event(zel::events::AlphaToComplete).toString(), "Event AlphaToComplete");
    zel::events::TouchEvent idle(zel::events::TouchTap);
    EXPECT_EQ(idle.toString(), "(type= TouchTap, lx=0, ly=0, sx=0, sy=0)");

    zel::events::TouchEvent touch(zel::events::TouchMove);
    touch.lx = 1.5f;
    touch.ly = -0.25f;
    touch.sx = 1234567.0f;  // six significant digits
    touch.sy = 0.1f;
    touch.dx = 9.0f;  // not part of the text
    const zel::events::Event& base = touch;
    EXPECT_EQ(base.toString(), "(type= TouchMove, lx=1.5, ly=-0.25, sx=1.23457e+06, sy=0.1)");
}

TEST(EventTest, FreshEventsAreUnstoppedWithoutTarget) {
    zel::events::WinEvent win(zel::events::WinEventType, nullptr, 0x0100, 0x25, 7);
    EXPECT_EQ(win.type, "WinEvent");
    EXPECT_FALSE(win.stopped);
    EXPECT_EQ(win.target, nullptr);
    EXPECT_EQ(win.message, 0x0100u);
    EXPECT_EQ(zel::events::ScaleID, "ScaleID");
}

// An event owned through a base pointer (a queue of pending events, a unique_ptr<Event>) is
// deleted whole: its subclass's members are destroyed too.
TEST(EventTest, DeletedThroughTheBaseItsSubclassPartIsDestroyed) {
    struct Flag {
        bool* destroyed;
        ~Flag() { *destroyed = true; }
    };
    struct Carrying : zel::events::Event {
        explicit Carrying(bool* destroyed) : zel::events::Event("Carrying"), flag{destroyed} {}
        Flag flag;
    };
    bool destroyed = false;
    std::unique_ptr<zel::events::Event> event = std::make_unique<Carrying>(&destroyed);
    event.reset();
    EXPECT_TRUE(destroyed);
}

}  // namespace
