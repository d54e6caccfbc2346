#pragma once
// ease(x, d, kind): easing curves 0..38 of elapsed time x over duration d.
// For x >= d (or unordered): 1 for kinds 0..33, 0 for every other kind.
// Kinds 0..30 are Penner's equations (start 0, change 1); 31..38 are sine-based waves.

#include <cstdint>

namespace zel {

enum EaseKind : int32_t {
    Linear = 0,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    SineIn,
    SineOut,
    SineInOut,
    CircIn,
    CircOut,
    CircInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    QuarterSine,
    SmoothHalfSine,
    CosineWave,
    SineWave,
    HalfSineArch,
    FallingQuarterSine,
    DoubleSineWave,
    OneAndHalfSineWaves,
    EaseKindCount
};

float ease(float x, float d, int32_t kind);

}  // namespace zel
