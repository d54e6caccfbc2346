// The frame pacer on a clock of the test's: where each frame's sleep ends for frames of given
// lengths. No wall clock is read.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/FramePacer.h"

using zel::platform::FramePacer;
using namespace std::chrono_literals;

namespace {

using Clock = FramePacer::Clock;

struct PacedRun {
    const char* name;
    int rate;
    std::vector<Clock::duration> work;        // each frame's own time before frameDone
    std::vector<Clock::duration> sleptUntil;  // where each frame's sleep ended (0: no sleep)
};

}  // namespace

TEST(FramePacer, SleepsToEachFramesSlotWithoutDriftOrBursts) {
    const auto p = std::chrono::duration_cast<Clock::duration>(1s) / 60;  // 16.67 ms
    const auto p30 = std::chrono::duration_cast<Clock::duration>(1s) / 30;
    const PacedRun runs[] = {
        // Short frames: each sleeps to its slot, and the slots follow one another exactly
        // from the first frame, which starts the sequence.
        {"short frames", 60, {5ms, 5ms, 5ms}, {0ns, 5ms + p, 5ms + 2 * p}},
        // A frame that overruns its slot by less than a slot is not slept; the next frame
        // catches up on the same sequence.
        {"one late frame", 60, {5ms, p + 10ms, 1ms}, {0ns, 0ns, 5ms + 2 * p}},
        // Far behind (more than a slot past): a new sequence from now, not a burst of frames.
        {"stalled", 60, {5ms, 100ms, 1ms, 1ms}, {0ns, 0ns, 105ms + p, 105ms + 2 * p}},
        // Rate 0: never sleeps.
        {"uncapped", 0, {1ms, 1ms}, {0ns, 0ns}},
        // A display that already waited for its refresh leaves nothing to sleep.
        {"display paced", 60, {p, p, p}, {0ns, 0ns, 0ns}},
        // 30 frames a second: slots twice as long.
        {"30 Hz", 30, {1ms, 1ms}, {0ns, 1ms + p30}},
    };
    for (const PacedRun& run : runs) {
        SCOPED_TRACE(run.name);
        Clock::time_point now{};
        std::vector<Clock::duration> slept;
        bool sleptThisFrame = false;
        FramePacer pacer(
            run.rate, [&now] { return now; },
            [&](Clock::time_point until) {
                EXPECT_GT(until, now);
                now = until;  // the sleep takes exactly as long as asked
                sleptThisFrame = true;
            });
        for (Clock::duration work : run.work) {
            now += work;
            sleptThisFrame = false;
            pacer.frameDone();
            slept.push_back(sleptThisFrame ? now.time_since_epoch() : Clock::duration::zero());
        }
        EXPECT_EQ(slept, run.sleptUntil);
    }
}

TEST(FramePacer, NegativeRateIsUncapped) {
    int sleeps = 0;
    FramePacer pacer(
        -30, [] { return Clock::time_point{}; }, [&](Clock::time_point) { ++sleeps; });
    EXPECT_EQ(pacer.rate(), 0);
    pacer.frameDone();
    pacer.frameDone();
    EXPECT_EQ(sleeps, 0);
}
