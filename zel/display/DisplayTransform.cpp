// Where a display object is: its world matrix (with the cached sines and cosines of its skews),
// local-to-global mapping, bounds and hit tests.
#include "zel/display/DisplayObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "zel/display/SkewTrig.h"
#include "zel/display/WorldMatrix.h"

namespace zel {

namespace {

// Degrees to radians, as the single-precision constant every angle conversion uses.
constexpr float DegToRad = 0.017453292f;

}  // namespace

void DisplayObject::updateWorldMatrix() {
    if (detail::composeUnskewed(*this)) [[likely]]
        return;
    // Out of line, so that the common path above saves no registers and needs no stack.
    updateWorldMatrixGeneral();
}

// A plain object draws nothing of its own: drawing it brings its world matrix up to date. Kept
// beside updateWorldMatrix so that the common path is inlined here: every container without a
// draw of its own takes it once a frame.
void DisplayObject::draw() { updateWorldMatrix(); }

void DisplayObject::updateWorldMatrixGeneral() {
    float l0, l1, l4, l5;
    if ((std::bit_cast<uint32_t>(skewX) | std::bit_cast<uint32_t>(skewY)) == 0) {
        l0 = scaleX;
        l1 = 0.0f * scaleX;
        l4 = -0.0f * scaleY;
        l5 = scaleY;
    } else {
        // The sines and cosines change only with the angles; the keys compare bit patterns so
        // that -0 and NaN are cached exactly as computed.
        if (!m_trig) m_trig = std::make_unique<SkewTrig>();
        SkewTrig& t = *m_trig;
        if (std::bit_cast<uint32_t>(skewX) != std::bit_cast<uint32_t>(t.keyX)) {
            const double a = static_cast<double>(skewX * DegToRad);
            t.sinX = std::sin(a);
            t.cosX = std::cos(a);
            t.keyX = skewX;
        }
        if (std::bit_cast<uint32_t>(skewY) != std::bit_cast<uint32_t>(t.keyY)) {
            if (std::bit_cast<uint32_t>(skewY) == std::bit_cast<uint32_t>(t.keyX)) {
                // A plain rotation: both skews are one angle.
                t.sinY = t.sinX;
                t.cosY = t.cosX;
            } else {
                const double a = static_cast<double>(skewY * DegToRad);
                t.sinY = std::sin(a);
                t.cosY = std::cos(a);
            }
            t.keyY = skewY;
        }
        l0 = static_cast<float>(t.cosY * scaleX);
        l1 = static_cast<float>(t.sinY * scaleX);
        l4 = static_cast<float>(-t.sinX * scaleY);
        l5 = static_cast<float>(t.cosX * scaleY);
    }

    if (!parent) {
        worldMatrix = Mat4::identity();
        worldMatrix.m[0] = l0;
        worldMatrix.m[1] = l1;
        worldMatrix.m[4] = l4;
        worldMatrix.m[5] = l5;
        worldMatrix.m[12] = x;
        worldMatrix.m[13] = y;
        return;
    }
    detail::compose(parent->worldMatrix, l0, l1, l4, l5, x, y, worldMatrix);
}

float DisplayObject::getWidth() {
    computeBounds(this);
    return bounds.width;
}

float DisplayObject::getHeight() {
    computeBounds(this);
    return bounds.height;
}

Vec2 DisplayObject::localToGlobal(const Vec2& point) {
    updateWorldMatrix();
    return worldMatrix.transformPoint2(point.x, point.y);
}

// ---- bounds and hits ----------------------------------------------------------------------------

void DisplayObject::computeBounds(DisplayObject* source) {
    const Mat4& m = source->worldMatrix;
    const Vec2 c[4] = {m.transformPoint2(0.0f, 0.0f), m.transformPoint2(width, 0.0f),
                       m.transformPoint2(0.0f, height), m.transformPoint2(width, height)};
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    bounds = Rect{minX, minY, maxX - minX, maxY - minY};

    for (DisplayObject* child : children) {
        if (!child->visible) continue;
        child->computeBounds(child);
        bounds = bounds.united(child->bounds);
    }

    if (expandsWhilePressed && touchInside) {
        const Rect b = bounds;
        bounds =
            Rect{b.x + width * 0.5f - 2.0f * b.width * 0.25f,
                 b.y + height * 0.5f - 2.0f * b.height * 0.25f, 2.0f * b.width, 2.0f * b.height};
    }
}

bool DisplayObject::hitTest(int32_t px, int32_t py) {
    computeBounds(this);
    return bounds.contains(static_cast<float>(px), static_cast<float>(py));
}

}  // namespace zel
