#pragma once
// [Internal] The common case of DisplayObject::updateWorldMatrix (both skews +0, a parent) as
// inline code, shared by the world-matrix code and by Bitmap::draw, which then computes its
// corners from the values it has just made instead of calling out and reading them back. Not
// part of the interface.

#include <bit>
#include <cstdint>
#include <cstring>

#include "zel/display/DisplayObject.h"

namespace zel::detail {

// world = P · L with the local matrix's known zeros left out, one column (four rows) at a time;
// the remaining terms are summed in the same order as the general product, so the result is the
// same. l0, l1, l4, l5 are the local matrix's upper-left 2 x 2, x and y its translation.
[[gnu::always_inline]] inline void compose(const Mat4& parentMatrix, float l0, float l1, float l4,
                                           float l5, float x, float y, Mat4& world) {
    using Column = float __attribute__((vector_size(16)));
    Column p0, p4, p8, p12;
    const float* p = parentMatrix.m;
    std::memcpy(&p0, p, sizeof p0);
    std::memcpy(&p4, p + 4, sizeof p4);
    std::memcpy(&p8, p + 8, sizeof p8);
    std::memcpy(&p12, p + 12, sizeof p12);
    const Column w0 = p0 * l0 + p4 * l1;
    const Column w4 = p0 * l4 + p4 * l5;
    const Column w12 = p0 * x + p4 * y + p12;
    float* w = world.m;
    std::memcpy(w, &w0, sizeof w0);
    std::memcpy(w + 4, &w4, sizeof w4);
    std::memcpy(w + 8, &p8, sizeof p8);
    std::memcpy(w + 12, &w12, sizeof w12);
}

// Brings obj's world matrix up to date when both its skews are +0 and it has a parent (most
// objects) and says whether it did; the caller takes updateWorldMatrix otherwise. Sine 0 and
// cosine 1 are exact, so these products come out as the general path's, the zeros signed alike.
[[gnu::always_inline]] inline bool composeUnskewed(DisplayObject& obj) {
    if ((std::bit_cast<uint32_t>(obj.skewX) | std::bit_cast<uint32_t>(obj.skewY)) != 0 ||
        !obj.parent) {
        return false;
    }
    compose(obj.parent->worldMatrix, obj.scaleX, 0.0f * obj.scaleX, -0.0f * obj.scaleY, obj.scaleY,
            obj.x, obj.y, obj.worldMatrix);
    return true;
}

}  // namespace zel::detail
