/*
 * Compares zel::ease with an independent double-precision copy of its curves. The sweep over known
 * kinds stays before the end of the duration, where reference() gives the expected value. The end
 * itself and everything after it follow a separate rule of exact ones and zeros, so they have
 * their own test, as do kind numbers outside the known range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "zel/core/Easing.h"

namespace {

// The curves written out again in double from their formulas, to compare the float version with.
double bounce(double u) {
    // The four arcs share one steepness and meet at height 1. At u = 4/11 the first gives 7.5625 *
    // 16/121 = 1, and the second, 2/11 from its low point of 0.75, gives 0.25 + 0.75 = 1.
    if (u < 4.0 / 11.0) return 7.5625 * u * u;
    if (u < 8.0 / 11.0) return 7.5625 * std::pow(u - 6.0 / 11.0, 2) + 0.75;
    if (u < 10.0 / 11.0) return 7.5625 * std::pow(u - 9.0 / 11.0, 2) + 0.9375;
    return 7.5625 * std::pow(u - 10.5 / 11.0, 2) + 0.984375;
}

double reference(double x, double d, int kind) {
    const double pi = 3.14159274;
    // b runs from 0 to 1 over the duration and h from 0 to 2, so h < 1 selects the first half of a
    // two-part curve. With x = 0.5 and d = 2.5, b is 0.2 and h is 0.4.
    const double b = x / d, h = x / (d / 2);
    const double back = 1.70158, back2 = 1.70158 * 1.525;
    switch (kind) {
        case 0:
            return b;
        case 1:
            return b * b;
        case 2:
            return -b * (b - 2);
        case 3:
            // Both branches give 0.5 at h = 1, so the halves join without a step.
            return h < 1 ? h * h / 2 : -((h - 1) * (h - 3) - 1) / 2;
        case 4:
            return std::pow(b, 3);
        case 5:
            return std::pow(b - 1, 3) + 1;
        case 6:
            return h < 1 ? std::pow(h, 3) / 2 : (std::pow(h - 2, 3) + 2) / 2;
        case 7:
            return std::pow(b, 4);
        case 8:
            return 1 - std::pow(b - 1, 4);
        case 9:
            return h < 1 ? std::pow(h, 4) / 2 : -(std::pow(h - 2, 4) - 2) / 2;
        case 10:
            return std::pow(b, 5);
        case 11:
            return std::pow(b - 1, 5) + 1;
        case 12:
            return h < 1 ? std::pow(h, 5) / 2 : (std::pow(h - 2, 5) + 2) / 2;
        case 13:
            // At b = 0 this is 2^-10, about 0.00098, not 0. The tolerance of 2e-5 is tighter than
            // that, so an ease() that started at exactly 0 would fail.
            return std::pow(2, 10 * (b - 1));
        case 14:
            return 1 - std::pow(2, -10 * b);
        case 15:
            return h < 1 ? std::pow(2, 10 * (h - 1)) / 2 : (2 - std::pow(2, -10 * (h - 1))) / 2;
        case 16:
            return 1 - std::cos(b * pi / 2);
        case 17:
            return std::sin(b * pi / 2);
        case 18:
            return -(std::cos(pi * b) - 1) / 2;
        case 19:
            return 1 - std::sqrt(1 - b * b);
        case 20:
            return std::sqrt(1 - (b - 1) * (b - 1));
        case 21:
            return h < 1 ? -(std::sqrt(1 - h * h) - 1) / 2
                         : (std::sqrt(1 - (h - 2) * (h - 2)) + 1) / 2;
        case 22:
            return b * b * ((back + 1) * b - back);
        case 23:
            return (b - 1) * (b - 1) * ((back + 1) * (b - 1) + back) + 1;
        case 24:
            return h < 1 ? h * h * ((back2 + 1) * h - back2) / 2
                         : ((h - 2) * (h - 2) * ((back2 + 1) * (h - 2) + back2) + 2) / 2;
        case 25:
            // The bounce is run backwards in time and flipped, which puts the small arcs at the
            // start.
            return 1 - bounce((d - x) / d);
        case 26:
            return bounce(b);
        case 27:
            // Each half squeezes a whole bounce into half the time and half the height. For x =
            // 0.2 and d = 1 the value is (1 - bounce(0.6)) / 2 = (1 - 0.7725) / 2 = 0.11375.
            return x < d / 2 ? (1 - bounce((d - 2 * x) / d)) / 2
                             : bounce((2 * x - d) / d) / 2 + 0.5;
        case 28: {
            // Period p and shift s both scale with d, so d cancels out of the sine and the curve
            // depends on b alone. The shift is a quarter period, which makes the value exactly 1
            // at t = 0.
            const double p = 0.3 * d, s = p / 4, t = b - 1;
            return -(std::pow(2, 10 * t) * std::sin((t * d - s) * 2 * pi / p));
        }
        case 29: {
            const double p = 0.3 * d, s = p / 4;
            return std::pow(2, -10 * b) * std::sin((b * d - s) * 2 * pi / p) + 1;
        }
        case 30: {
            const double p = 0.45 * d, s = p / 4, t = h - 1;
            // At the midpoint t is 0 and wave is -1, so both branches below give 0.5.
            const double wave = std::sin((t * d - s) * 2 * pi / p);
            return h < 1 ? -0.5 * std::pow(2, 10 * t) * wave
                         : 0.5 * std::pow(2, -10 * t) * wave + 1;
        }
        case 31:
            return std::sin(b * pi / 2);
        case 32:
            return (std::sin(b * pi - pi / 2) + 1) / 2;
        case 33:
            return std::cos(b * 2 * pi);
        case 34:
            return std::sin(b * 2 * pi);
        case 35:
            return std::sin(b * pi);
        case 36:
            return std::sin((b + 1) * pi / 2);
        case 37:
            return std::sin(b * 4 * pi);
        case 38:
            return std::sin(b * 3 * pi);
        default:
            return 0;
    }
}

TEST(EasingTest, EveryKindFollowsItsCurveBeforeTheEnd) {
    // The fractions reach all four arcs of bounce(), and stop short of 1 because the end rule
    // takes over there.
    const float fractions[] = {0.0f, 0.05f, 0.2f, 0.37f, 0.5f, 0.63f, 0.8f, 0.95f, 0.999f};
    // With d = 1 a formula that used x in place of x / d would still pass; 2.5 exposes it.
    for (float d : {1.0f, 2.5f}) {
        // A kind added to ease() needs its own case in reference(), whose default returns 0.
        for (int kind = 0; kind < zel::EaseKindCount; ++kind) {
            for (float f : fractions) {
                const float x = f * d;
                EXPECT_NEAR(zel::ease(x, d, kind), reference(x, d, kind), 2e-5)
                    << "kind " << kind << " x " << x << " d " << d;
            }
        }
    }
}

TEST(EasingTest, AtAndAfterTheEndWavesGiveZeroOthersOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        // A zero duration counts as ended, and so does a NaN in either argument. The comparison is
        // exact because the end value must not carry a curve's remainder, such as the 2^-10 that
        // kind 14 still lacks at b = 1.
        float x, d;
    } ends[] = {{1.0f, 1.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}, {nan, 1.0f}, {0.5f, nan}};
    for (const auto& e : ends) {
        for (int kind = -1; kind <= 40; ++kind) {
            // Kind 33 finishes at 1 because cos(2 pi) is 1. Kinds 34 to 38 finish at multiples of
            // pi, where the sine is 0. The numbers outside 0 to 38 give 0 as unknown kinds.
            const float expected = (kind >= 0 && kind <= 33) ? 1.0f : 0.0f;
            EXPECT_EQ(zel::ease(e.x, e.d, kind), expected) << "kind " << kind << " x " << e.x;
        }
    }
}

TEST(EasingTest, UnknownKindsGiveZeroEverywhere) {
    for (int kind : {-1, 39, 99}) {
        for (float x : {0.0f, 0.3f, 0.99f, 1.0f, 7.0f}) EXPECT_EQ(zel::ease(x, 1.0f, kind), 0.0f);
    }
}

}  // namespace
