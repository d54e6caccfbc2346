/*
 * Converts hexadecimal text to colours and colours to bytes, and does the rectangle and matrix
 * arithmetic of the value types. The operations share no state, so results depend on the operands
 * alone. Colour text loses its prefix, is padded to six characters and is then read pair by pair.
 */
#include "zel/core/Geometry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zel {

namespace {

// Two characters read as hexadecimal digits, stopping at the first character that is not one; 0
// when the first is none. Unlike strtol, no white space, sign or "0x" is taken: "-1" would read
// as -1 and " F" as 15, neither of which is a colour byte.
float hexPair(const std::string& text, size_t at) {
    int value = 0;
    for (size_t i = at; i < at + 2 && i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        // A lone valid digit keeps its plain value: "7G" gives 7, not 0x70.
        value = value * 16 + digit;
    }
    return static_cast<float>(value) / 255.0f;
}

}  // namespace

Color Color::fromHex(const std::string& text) {
    Color c;  // opaque white
    std::string hex = text;
    const size_t prefix = hex.find_first_of("#xX");
    if (prefix != std::string::npos) hex.erase(0, prefix + 1);
    // Zeros go in front, so "#F80" becomes "000F80": red 0, green 15, blue 128, with no doubling
    // of digits.
    if (hex.size() < 6) hex.insert(0, 6 - hex.size(), '0');
    c.r = hexPair(hex, 0);
    c.g = hexPair(hex, 2);
    c.b = hexPair(hex, 4);
    if (hex.size() == 8) c.a = hexPair(hex, 6);
    return c;
}

Color::Bytes Color::toBytes() const {
    // Truncates, so 0.5 (127.5) gives 127 rather than 128.
    auto byte = [](float v) { return static_cast<uint8_t>(static_cast<int32_t>(v * 255.0f)); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

uint32_t Color::toPacked() const {
    const Bytes bytes = toBytes();
    // Widened before shifting: a uint8_t would promote to signed int, and an alpha of 128 or more
    // would reach its sign bit. Opaque red packs to 0xFF0000FF.
    return static_cast<uint32_t>(bytes.r) | (static_cast<uint32_t>(bytes.g) << 8) |
           (static_cast<uint32_t>(bytes.b) << 16) | (static_cast<uint32_t>(bytes.a) << 24);
}

bool Rect::contains(float px, float py) const {
    return px >= x && py >= y && px <= x + width && py <= y + height;
}

bool Rect::intersects(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
}

Rect Rect::intersection(const Rect& o) const {
    const float left = std::max(x, o.x);
    const float top = std::max(y, o.y);
    const float right = std::min(x + width, o.x + o.width);
    const float bottom = std::min(y + height, o.y + o.height);
    // Spans 0..10 and 10..20 give left 10 and right 10, so mere contact yields the zero rectangle.
    if (left < right && top < bottom) return {left, top, right - left, bottom - top};
    return {};
}

Rect Rect::united(const Rect& o) const {
    // Tested before the minimums, since a default rectangle would otherwise drag the union to the
    // origin.
    if (o.isEmpty()) return *this;
    if (isEmpty()) return o;
    const float left = std::min(x, o.x);
    const float top = std::min(y, o.y);
    const float right = std::max(x + width, o.x + o.width);
    const float bottom = std::max(y + height, o.y + o.height);
    return {left, top, right - left, bottom - top};
}

Mat4::Mat4(float diagonal) { m[0] = m[5] = m[10] = m[15] = diagonal; }

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = m[r] * b.m[4 * c];
            for (int k = 1; k < 4; ++k) sum += m[4 * k + r] * b.m[4 * c + k];
            result.m[4 * c + r] = sum;
        }
    }
    return result;
}

// The bottom matrix row is not read and w is set to 1, so a perspective matrix would not take
// effect here.
Vec4 Mat4::transformPoint(float px, float py, float pz) const {
    return {m[0] * px + m[4] * py + m[8] * pz + m[12], m[1] * px + m[5] * py + m[9] * pz + m[13],
            m[2] * px + m[6] * py + m[10] * pz + m[14], 1.0f};
}

}  // namespace zel
