/*
 * Checks the elapsed seconds of a Clock against a replaced time source. g_now holds the start
 * reading while the Clock is constructed, then the later reading when seconds() is called.
 */
#include <gtest/gtest.h>

#include "zel/core/Clock.h"

namespace {

using zel::Clock;

Clock::TimeOfDay g_now;
Clock::TimeOfDay fakeNow() { return g_now; }

TEST(ClockTest, SecondsBorrowAndCarryMicroseconds) {
    Clock::setSource(fakeNow);
    struct {
        Clock::TimeOfDay start, now;
        float expected;
    } cases[] = {
        {{100, 0}, {100, 0}, 0.0f},
        {{100, 900000}, {102, 100000}, 1.2f},  // borrow a second
        {{100, 100000}, {100, 600000}, 0.5f},
        {{1700000000, 999999}, {1700000001, 0}, 0.000001f},
        {{100, 0}, {99, 500000}, -0.5f},  // time of day set back
    };
    for (const auto& c : cases) {
        g_now = c.start;
        const Clock clock;
        g_now = c.now;
        EXPECT_NEAR(clock.seconds(), c.expected, 1e-6f);
    }
    // The source is static state, so a fake left in place would reach later tests in the same
    // binary.
    Clock::setSource(nullptr);
}

}  // namespace
