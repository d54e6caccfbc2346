/*
 * Turns elapsed time x over duration d into a curve value, with one formula per kind. The end
 * check comes first, so the formulas see x below d, and x = 0 with d = 0 never reaches the
 * division. After it, b is the fraction of the whole duration and h that of half of it, which is
 * why the InOut kinds change formula at h = 1. A negative x or d is not caught, so callers pass
 * neither.
 */
#include "zel/core/Easing.h"

#include <cmath>

namespace zel {

namespace {

constexpr float Pi = 3.14159274f;

// Penner's bounce-out curve with float thresholds (4/11, 8/11, 10/11).
float bounceOut(float u) {
    if (u < 0.36363637f) return 7.5625f * u * u;
    if (u < 0.72727275f) {
        // Each later arc is centred on the middle of its range, here 6/11, and lifted so that it
        // touches 1 at both ends: u = 8/11 gives 7.5625 * (2/11)^2 + 0.75 = 1.
        u -= 0.54545456f;
        return 7.5625f * u * u + 0.75f;
    }
    if (u < 0.90909094f) {
        u -= 0.8181818f;
        return 7.5625f * u * u + 0.9375f;
    }
    u -= 0.95454544f;
    return 7.5625f * u * u + 0.984375f;
}

float exp2f10(float v) { return std::pow(2.0f, 10.0f * v); }

}  // namespace

float ease(float x, float d, int32_t kind) {
    // "Not before the end" also catches NaN operands.
    if (!(x < d)) return (kind >= 0 && kind <= CosineWave) ? 1.0f : 0.0f;

    const float b = x / d;
    const float h = x / (d / 2.0f);
    switch (kind) {
        case Linear:
            return b;
        case QuadIn:
            return b * b;
        case QuadOut:
            return (2.0f - b) * b;
        case QuadInOut:
            if (h < 1.0f) return 0.5f * h * h;
            return -0.5f * ((h - 1.0f) * (h - 3.0f) - 1.0f);
        case CubicIn:
            return b * b * b;
        case CubicOut: {
            const float t = b - 1.0f;
            return t * t * t + 1.0f;
        }
        case CubicInOut: {
            if (h < 1.0f) return 0.5f * h * h * h;
            // Here t runs from -1 to 0, so the halves join: h = 1 gives 0.5 * (-1 + 2) = 0.5, as
            // the first half does.
            const float t = h - 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        }
        case QuartIn:
            return b * b * b * b;
        case QuartOut: {
            const float t = b - 1.0f;
            return 1.0f - t * t * t * t;
        }
        case QuartInOut: {
            if (h < 1.0f) return 0.5f * h * h * h * h;
            const float t = h - 2.0f;
            return -0.5f * (t * t * t * t - 2.0f);
        }
        case QuintIn:
            return b * b * b * b * b;
        case QuintOut: {
            const float t = b - 1.0f;
            return t * t * t * t * t + 1.0f;
        }
        case QuintInOut: {
            if (h < 1.0f) return 0.5f * h * h * h * h * h;
            const float t = h - 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        }
        case ExpoIn:
            // A power of two never reaches zero, so this starts at 2^-10, about 0.001, and ExpoOut
            // stops as far short of 1 until the end check takes over.
            return exp2f10(b - 1.0f);
        case ExpoOut:
            return 1.0f - exp2f10(-b);
        case ExpoInOut:
            if (h < 1.0f) return 0.5f * exp2f10(h - 1.0f);
            return 0.5f * (2.0f - exp2f10(-(h - 1.0f)));
        case SineIn:
            return 1.0f - std::cos(b * (Pi / 2.0f));
        case SineOut:
            return std::sin(b * (Pi / 2.0f));
        case SineInOut:
            return -0.5f * (std::cos(Pi * b) - 1.0f);
        case CircIn:
            return 1.0f - std::sqrt(1.0f - b * b);
        case CircOut: {
            const float t = b - 1.0f;
            return std::sqrt(1.0f - t * t);
        }
        case CircInOut: {
            if (h < 1.0f) return -0.5f * (std::sqrt(1.0f - h * h) - 1.0f);
            const float t = h - 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        }
        case BackIn:
            // Dips below 0 before it rises: b = 0.5 gives 0.25 * (1.35079 - 1.70158), about
            // -0.088. Callers cannot count on 0..1.
            return b * b * (2.70158f * b - 1.70158f);
        case BackOut: {
            const float t = b - 1.0f;
            return t * t * (2.70158f * t + 1.70158f) + 1.0f;
        }
        case BackInOut: {
            if (h < 1.0f) return 0.5f * (h * h * (3.5949094f * h - 2.5949094f));
            const float t = h - 2.0f;
            return 0.5f * (t * t * (3.5949094f * t + 2.5949094f) + 2.0f);
        }
        case BounceIn:
            return 1.0f - bounceOut((d - x) / d);
        case BounceOut:
            return bounceOut(b);
        case BounceInOut:
            // Each half runs a full bounce at half height: x = d / 4 gives 0.5 * (1 -
            // bounceOut(0.5)), about 0.117.
            if (x < d / 2.0f) return 0.5f * (1.0f - bounceOut((d - 2.0f * x) / d));
            return 0.5f * bounceOut((2.0f * x - d) / d) + 0.5f;
        case ElasticIn: {
            const float p = 0.3f * d;
            const float s = p / 4.0f;
            const float t = b - 1.0f;
            // d cancels out, so the number of swings does not depend on the duration. The
            // quarter-period shift s makes the sine -1 at t = 0, which brings the curve to 1.
            return -(exp2f10(t) * std::sin((t * d - s) * (2.0f * Pi) / p));
        }
        case ElasticOut: {
            const float p = 0.3f * d;
            const float s = p / 4.0f;
            return exp2f10(-b) * std::sin((b * d - s) * (2.0f * Pi) / p) + 1.0f;
        }
        case ElasticInOut: {
            const float p = 0.45000002f * d;
            const float s = p / 4.0f;
            const float t = h - 1.0f;
            const float wave = std::sin((t * d - s) * (2.0f * Pi) / p);
            if (h < 1.0f) return -0.5f * exp2f10(t) * wave;
            return 0.5f * exp2f10(-t) * wave + 1.0f;
        }
        case QuarterSine:
            return std::sin(b * 0.5f * Pi);
        case SmoothHalfSine:
            return (std::sin(b * Pi - Pi / 2.0f) + 1.0f) * 0.5f;
        case CosineWave:
            return std::cos(b * 2.0f * Pi);
        case SineWave:
            return std::sin(b * 2.0f * Pi);
        case HalfSineArch:
            return std::sin(b * Pi);
        case FallingQuarterSine:
            return std::sin((b + 1.0f) * Pi / 2.0f);
        case DoubleSineWave:
            return std::sin(b * 4.0f * Pi);
        case OneAndHalfSineWaves:
            return std::sin(b * 3.0f * Pi);
        default:
            // Agrees with the end check, so an unknown kind gives 0 throughout.
            return 0.0f;
    }
}

}  // namespace zel
