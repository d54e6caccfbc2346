/*
 * Pins down the arithmetic of colours, rectangles and 4x4 matrices with small tables of inputs and
 * worked results. The matrix tests build their operands through translation() and rotation(),
 * which write elements directly and so fix the column-major layout as well as the maths. Exact
 * comparison is used where the values are exactly representable, and a tolerance where sines and
 * cosines are involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "zel/core/Geometry.h"

using zel::Color;
using zel::Mat4;
using zel::Rect;

namespace {

// The input text and the expected channels, each a byte value divided by 255.
struct HexCase {
    const char* text;
    float r, g, b, a;
};

TEST(ColorTest, FromHexReadsPrefixesPaddingAndAlpha) {
    const HexCase cases[] = {
        {"#000000", 0, 0, 0, 1},
        {"FFFFFFFF", 1, 1, 1, 1},
        {"80", 0, 0, 128 / 255.0f, 1},  // left-padded to 000080
        {"11223344", 17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 68 / 255.0f},
        {"1122334", 17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 1},       // 7 characters: alpha stays 1
        {"112233445566", 17 / 255.0f, 34 / 255.0f, 51 / 255.0f, 1},  // alpha only at exactly 8
        {"0x00FF00", 0, 1, 0, 1},
        {"X00ff00", 0, 1, 0, 1},
        {"ab#0000FF", 0, 0, 1, 1},  // everything up to the first '#' goes
        {"G0FF00", 0, 1, 0, 1},     // "G0" has no leading hex digit: 0
        {"F", 0, 0, 15 / 255.0f, 1},
        // Each pair stops at its first non-hex character: no sign, no white space.
        {"-1FF00", 0, 1, 0, 1},
        {" FFF00", 0, 1, 0, 1},
        {"+F00FF", 0, 0, 1, 1},
        {"F-00FF", 15 / 255.0f, 0, 1, 1},
        {"", 0, 0, 0, 1},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        const Color got = Color::fromHex(c.text);
        EXPECT_FLOAT_EQ(got.r, c.r);
        EXPECT_FLOAT_EQ(got.g, c.g);
        EXPECT_FLOAT_EQ(got.b, c.b);
        EXPECT_FLOAT_EQ(got.a, c.a);
    }
}

// Channels are scaled by 255 and the fraction is dropped: 0.5 gives 127.5 and so 127, where
// rounding would give 128.
TEST(ColorTest, BytesTruncateAndPackRedLowAlphaHigh) {
    const Color c{1.0f, 0.5f, 0.0f, 1.0f};
    const Color::Bytes bytes = c.toBytes();
    EXPECT_EQ(bytes.r, 255);
    EXPECT_EQ(bytes.g, 127);
    EXPECT_EQ(bytes.b, 0);
    EXPECT_EQ(bytes.a, 255);
    EXPECT_EQ(c.toPacked(), 0xFF007FFFu);
    // From the low byte up: red 254.7 becomes FE, green 51 becomes 33, blue 0.99 becomes 00, and
    // alpha 127.5 becomes 7F.
    EXPECT_EQ((Color{0.999f, 0.2f, 0.0039f, 0.5f}.toPacked()), 0x7F0033FEu);
}

TEST(ColorTest, DefaultIsOpaqueWhiteAndOperationsAreComponentwise) {
    EXPECT_EQ(Color{}, (Color{1, 1, 1, 1}));
    const Color a{0.5f, 0.25f, 1.0f, 0.5f};
    const Color b{0.5f, 1.0f, 0.0f, 0.5f};
    // The inputs are binary fractions, so products and sums are exact and can be compared with ==.
    EXPECT_EQ(a * b, (Color{0.25f, 0.25f, 0.0f, 0.25f}));
    EXPECT_EQ(a * 0.5f + b * 0.5f, (Color{0.5f, 0.625f, 0.5f, 0.5f}));
}

// Containment is closed on the right and bottom edges too, so a point on the border shared by two
// adjacent rectangles is inside both.
TEST(RectTest, ContainsIncludesAllFourEdges) {
    const Rect r{0, 0, 10, 10};
    struct {
        float x, y;
        bool inside;
    } cases[] = {
        {0, 0, true},        {10, 10, true},      {10, 0, true},       {5, 5, true},
        {10.001f, 5, false}, {-0.001f, 5, false}, {5, 10.001f, false}, {5, -0.001f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(r.contains(c.x, c.y), c.inside) << c.x << "," << c.y;
}

// Unlike contains(), a shared edge is not an overlap here. Without overlap the intersection is the
// all-zero rectangle, not a zero-width strip at the edge.
TEST(RectTest, IntersectsAndIntersectionAreStrict) {
    const Rect a{0, 0, 10, 10};
    struct {
        Rect other;
        bool intersects;
        Rect overlap;
    } cases[] = {
        {{10, 0, 5, 5}, false, {0, 0, 0, 0}},  // touching edge
        {{0, 10, 5, 5}, false, {0, 0, 0, 0}},  {{5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {{-5, 2, 20, 3}, true, {0, 2, 10, 3}}, {{2, 2, 3, 3}, true, {2, 2, 3, 3}},  // inside
        {{20, 20, 1, 1}, false, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y);
        EXPECT_EQ(a.intersects(c.other), c.intersects);
        // The answer must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.intersects(a), c.intersects);
        EXPECT_EQ(a.intersection(c.other), c.overlap);
    }
}

// The union spans the smallest to the largest coordinates. For {-2, 1, 3, 3} and {4, -1, 1, 1}, x
// runs from -2 to 5 and y from -1 to 4, giving {-2, -1, 7, 5}.
TEST(RectTest, UnitedIgnoresOnlyRectanglesWithBothSidesZero) {
    struct {
        Rect a, b, expected;
    } cases[] = {
        {{0, 0, 0, 0}, {5, 5, 2, 2}, {5, 5, 2, 2}},     {{5, 5, 2, 2}, {0, 0, 0, 0}, {5, 5, 2, 2}},
        {{0, 0, 0, 3}, {5, 5, 2, 2}, {0, 0, 7, 7}},  // zero width alone is not empty
        {{3, 3, 0, 0}, {5, 5, 2, 2}, {5, 5, 2, 2}},  // empty even away from the origin
        {{-2, 1, 3, 3}, {4, -1, 1, 1}, {-2, -1, 7, 5}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.a.united(c.b), c.expected);
}

Mat4 translation(float x, float y) {
    Mat4 m = Mat4::identity();
    // Elements 12 to 15 are the fourth column, which holds the offset added to a point.
    m[12] = x;
    m[13] = y;
    return m;
}

Mat4 rotation(float degrees) {
    const float a = degrees * 3.14159274f / 180.0f;
    Mat4 m = Mat4::identity();
    // The first column is the image of the x axis: at 90 degrees (1, 0) goes to (0, 1), and (0, 1)
    // goes to (-1, 0).
    m[0] = std::cos(a);
    m[1] = std::sin(a);
    m[4] = -std::sin(a);
    m[5] = std::cos(a);
    return m;
}

TEST(Mat4Test, ConstructionZeroDiagonalIdentity) {
    const Mat4 zero;
    const Mat4 diag(3.0f);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(zero[i], 0.0f);
        // The diagonal lies at indices 0, 5, 10 and 15, hence the test on i % 5.
        EXPECT_EQ(diag[i], (i % 5 == 0) ? 3.0f : 0.0f) << i;
        EXPECT_EQ(Mat4::identity()[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    }
}

// In translation(10, 0) * rotation(90) the point (1, 0) is first turned to (0, 1) and then moved
// to (10, 1). With the operands swapped it is moved to (11, 0) and then turned to (0, 11).
TEST(Mat4Test, ProductAppliesRightOperandFirst) {
    struct {
        Mat4 m;
        float x, y, ex, ey;
    } cases[] = {
        {translation(10, 0) * rotation(90), 1, 0, 10, 1},
        {rotation(90) * translation(10, 0), 1, 0, 0, 11},
        {translation(3, 4) * translation(-1, 2), 0, 0, 2, 6},
        {Mat4::identity() * rotation(90), 0, 1, -1, 0},
    };
    for (const auto& c : cases) {
        const zel::Vec2 p = c.m.transformPoint2(c.x, c.y);
        // The cosine of a float 90 degrees is close to 0 but not exactly 0, so a tolerance is
        // needed.
        EXPECT_NEAR(p.x, c.ex, 1e-5f);
        EXPECT_NEAR(p.y, c.ey, 1e-5f);
    }
}

TEST(Mat4Test, ProductIsRowTimesColumnInColumnMajorStorage) {
    Mat4 a, b;
    // Every element within a matrix differs, so a swapped index or operand order shows up. All
    // sums are small integers, which float holds exactly.
    for (int i = 0; i < 16; ++i) {
        a[i] = static_cast<float>(i + 1);
        b[i] = static_cast<float>(16 - i);
    }
    const Mat4 p = a * b;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float expected = 0.0f;
            // k walks along row r of a and down column c of b. The first element is 1*16 + 5*15 +
            // 9*14 + 13*13 = 386.
            for (int k = 0; k < 4; ++k) expected += a[4 * k + r] * b[4 * c + k];
            EXPECT_EQ(p[4 * c + r], expected) << c << "," << r;
        }
}

TEST(Mat4Test, TransformPointUsesZAndTranslationColumn) {
    Mat4 m;
    // Each element equals its own index, so the expected sums show which elements are read: x is 0
    // + 8 + 24 + 12 = 44.
    for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
    const zel::Vec4 p = m.transformPoint(1, 2, 3);
    EXPECT_EQ(p.x, 0 * 1 + 4 * 2 + 8 * 3 + 12);
    EXPECT_EQ(p.y, 1 * 1 + 5 * 2 + 9 * 3 + 13);
    EXPECT_EQ(p.z, 2 * 1 + 6 * 2 + 10 * 3 + 14);
}

}  // namespace
