/*
 * Checks a timer that reads the shared game time, which the tests move by hand with setGameTime,
 * so none of them waits. A run counts from the game time at start, so the time has to be set
 * before that call. The fixture zeroes the time around each test because it would otherwise carry
 * over.
 */
#include <gtest/gtest.h>

#include "zel/core/Easing.h"
#include "zel/core/FrameStepper.h"
#include "zel/core/FrameTime.h"
#include "zel/core/Timer.h"

namespace {

using zel::FrameStepper;
using zel::FrameTime;
using zel::Timer;

class TimerTest : public testing::Test {
  protected:
    void SetUp() override { FrameStepper::setGameTime(0.0f); }
    void TearDown() override { FrameStepper::setGameTime(0.0f); }
};

TEST_F(TimerTest, ElapsedExactlyAtTheDuration) {
    FrameStepper::setGameTime(10.0f);
    Timer timer;
    timer.start(0.5f);
    struct {
        float time;
        bool elapsed;
    } steps[] = {
        {10.0f, false}, {10.49f, false}, {10.5f, true}, {11.0f, true}, {500.0f, true},
    };
    for (const auto& s : steps) {
        FrameStepper::setGameTime(s.time);
        EXPECT_EQ(timer.isElapsed(), s.elapsed) << s.time;
    }
    EXPECT_TRUE(timer.isRunning());  // nothing ends a run by itself
}

TEST_F(TimerTest, IdleTimersReportNothing) {
    Timer never;
    Timer stopped;
    stopped.start(1.0f);
    // This is past the one-second duration, so isElapsed is false below because of the stop, not
    // for lack of time.
    FrameStepper::setGameTime(5.0f);
    stopped.stop();
    for (Timer* t : {&never, &stopped}) {
        EXPECT_FALSE(t->isRunning());
        EXPECT_FALSE(t->isElapsed());
        EXPECT_EQ(t->progress(zel::BounceOut), 0.0f);
        EXPECT_EQ(t->duration(), 0.0f);
    }
}

TEST_F(TimerTest, LoopingTimerWrapsAndNeverElapses) {
    Timer timer;
    timer.start(2.0f, true);
    // Progress is the position within the current pass: 5.0 on a 2-second loop is 1.0 into the
    // third pass, so 0.5, and 2.0 is already 0 again.
    struct {
        float time;
        float progress;
    } steps[] = {
        {0.5f, 0.25f}, {1.9f, 0.95f}, {2.0f, 0.0f}, {5.0f, 0.5f}, {7.5f, 0.75f}, {1000.0f, 0.0f},
    };
    for (const auto& s : steps) {
        FrameStepper::setGameTime(s.time);
        EXPECT_NEAR(timer.progress(zel::Linear), s.progress, 1e-4f) << s.time;
        EXPECT_FALSE(timer.isElapsed()) << s.time;
    }
}

TEST_F(TimerTest, ZeroDurationElapsesAtOnce) {
    FrameStepper::setGameTime(3.0f);
    Timer timer;
    timer.start(0.0f);
    EXPECT_TRUE(timer.isElapsed());
    // With no duration to divide by, progress is the easing's end value: 1 for QuadIn, 0 for
    // SineWave.
    EXPECT_EQ(timer.progress(zel::QuadIn), 1.0f);
    EXPECT_EQ(timer.progress(zel::SineWave), 0.0f);
}

TEST_F(TimerTest, GameTimeGoingBackwardsGivesNegativeProgressThenRestarts) {
    FrameStepper::setGameTime(10.0f);
    Timer timer;
    timer.start(4.0f);
    FrameStepper::setGameTime(8.0f);
    // (8 - 10) / 4, still counted from the old start; from the new one, 12.0 is exactly the full 4
    // seconds.
    EXPECT_FLOAT_EQ(timer.progress(zel::Linear), -0.5f);
    FrameStepper::setGameTime(9.0f);  // now measured from 8.0
    EXPECT_FLOAT_EQ(timer.progress(zel::Linear), 0.25f);
    FrameStepper::setGameTime(12.0f);
    EXPECT_TRUE(timer.isElapsed());
}

TEST_F(TimerTest, RestartAndEndValuesFollowTheKind) {
    Timer timer;
    timer.start(1.0f);
    FrameStepper::setGameTime(2.0f);
    EXPECT_EQ(timer.progress(zel::BounceOut), 1.0f);
    EXPECT_EQ(timer.progress(zel::HalfSineArch), 0.0f);
    timer.start(1.0f);  // from game time 2.0
    FrameStepper::setGameTime(2.5f);
    EXPECT_FALSE(timer.isElapsed());
    // Half way through the second run, and 0.5 squared is 0.25.
    EXPECT_FLOAT_EQ(timer.progress(zel::QuadIn), 0.25f);
}

}  // namespace
