#pragma once
// Plain float value types shared by every drawing and layout module.
// Screen space: origin top-left, x right, y down, one unit per window pixel.
// Angles at every interface are degrees; a positive angle turns clockwise on screen.

#include <cstdint>
#include <string>

namespace zel {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    Vec4 operator*(const Vec4& o) const { return {x * o.x, y * o.y, z * o.z, w * o.w}; }
    Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

// RGBA colour, components nominally 0..1. Same layout as Vec4. Default: opaque white.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(const Color&) const = default;

    // Reads "#RRGGBB", "0xRRGGBB", "RRGGBB" or "RRGGBBAA"; short texts are left-padded with '0'.
    // Alpha is read only from a text of exactly 8 characters (after the prefix is dropped).
    static Color fromHex(const std::string& text);
    // Each component times 255, truncated toward zero; R in the low byte when stored as uint32.
    // Components outside 0..1 give undefined bytes (they are not clamped).
    struct Bytes {
        uint8_t r, g, b, a;
    };
    Bytes toBytes() const;
    uint32_t toPacked() const;  // toBytes() as one 32-bit value, R in the low byte
};

// Axis-aligned rectangle, (x, y) the top-left corner. Empty (for united) when width and height are
// both 0.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    bool contains(float px, float py) const;     // all four edges inclusive
    bool intersects(const Rect& other) const;    // strict: touching rectangles do not intersect
    Rect intersection(const Rect& other) const;  // all zero when they do not overlap
    Rect united(const Rect& other) const;        // ignores an empty operand
    bool isEmpty() const { return width == 0.0f && height == 0.0f; }
    bool operator==(const Rect&) const = default;
};

// 4x4 float matrix, column-major: element (column c, row r) is m[4c + r]. Points are columns.
struct Mat4 {
    float m[16] = {};

    Mat4() = default;               // all zero
    explicit Mat4(float diagonal);  // diagonal from one scalar
    static Mat4 identity() { return Mat4(1.0f); }

    Mat4 operator*(const Mat4& b) const;  // this · b; b is applied first
    // x' = m0 x + m4 y + m8 z + m12, and so on.
    Vec4 transformPoint(float x, float y, float z = 0.0f) const;
    Vec2 transformPoint2(float x, float y) const {
        Vec4 p = transformPoint(x, y, 0.0f);
        return {p.x, p.y};
    }
    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
};

// Truncation toward zero that stays defined for values outside the int32 range (and NaN, which
// gives 0).
inline int32_t truncateToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace zel
