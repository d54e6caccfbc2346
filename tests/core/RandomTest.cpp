#include <gtest/gtest.h>

#include "zel/core/Random.h"

namespace {

// The source is never seeded, so a fresh process always starts the same sequence: the classic
// linear congruential one (seed 1) whose first values are well known.
TEST(RandomTest, UnseededSequenceStaysInFifteenBits) {
    // Nothing else in this test binary draws from the source, so these are the first draws.
    EXPECT_EQ(zel::random15(), 16838);
    EXPECT_EQ(zel::random15(), 5758);
    EXPECT_EQ(zel::random15(), 10113);
    int low = 0;
    for (int i = 0; i < 10000; ++i) {
        const int32_t r = zel::random15();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        if (r < 16384) ++low;
    }
    EXPECT_GT(low, 4500);
    EXPECT_LT(low, 5500);
    const float f = zel::random01();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
}

}  // namespace
