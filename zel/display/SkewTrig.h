#pragma once
// [Internal] The cached sines and cosines of a DisplayObject's skews. The object's lifetime code
// (construction, destruction) and the world-matrix code both need the complete type, so it lives
// here rather than in either source file. Not part of the interface.

#include "zel/display/DisplayObject.h"

namespace zel {

// The keys start at 0 degrees, whose values are exact.
struct DisplayObject::SkewTrig {
    float keyX = 0.0f, keyY = 0.0f;
    double sinX = 0.0, cosX = 1.0;
    double sinY = 0.0, cosY = 1.0;
};

}  // namespace zel
