// The software renderer's thread count in a paced game: one a core the process may use, at most
// two; the cores counted are those of the affinity mask (taskset), not the machine's.

#include "platform/RendererThreads.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace {

using zel::platform::pacedRendererThreads;
using zel::platform::usableCores;

TEST(RendererThreadsTest, OneThreadACoreAtMostTwo) {
    const struct {
        unsigned cores, threads;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {15, 2}, {128, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cores);
        EXPECT_EQ(pacedRendererThreads(c.cores), c.threads);
    }
}

TEST(RendererThreadsTest, TheCoresAreThoseTheProcessMayRunOn) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(usableCores(), unsigned(CPU_COUNT(&all)));
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(usableCores(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
