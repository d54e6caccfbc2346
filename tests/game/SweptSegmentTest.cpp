// The ball's swept test: which edge a step meets first, and that the contact lies exactly on it.

#include <gtest/gtest.h>

#include <optional>

#include "game/board/SweptSegment.h"

namespace bricks {

using zel::Rect;
using zel::Vec2;

TEST(SweptSegment, ContactsOfOneStep) {
    const Rect brick{2.0f, 2.0f, 2.0f, 1.0f};     // column 1, row 2
    const Rect paddle{13.0f, 21.0f, 4.0f, 0.0f};  // zero height on the paddle line
    struct Case {
        const char* name;
        Vec2 p0, p1;
        Rect rect;
        std::optional<Vec2> contact;
    };
    const Case cases[] = {
        {"falls onto the top edge", {3, 1}, {3, 2.5f}, brick, Vec2{3, 2}},
        {"ends exactly on the top edge", {3, 1}, {3, 2}, brick, Vec2{3, 2}},
        {"stops short of the top edge", {3, 1}, {3, 1.9f}, brick, std::nullopt},
        {"passes beside the brick", {1, 1}, {1, 3}, brick, std::nullopt},
        {"crosses the whole brick: the nearer top edge", {3, 1}, {3, 4}, brick, Vec2{3, 2}},
        {"rises into the bottom edge", {3, 4}, {3, 2.5f}, brick, Vec2{3, 3}},
        {"enters through the left side", {1, 2.5f}, {2.5f, 2.5f}, brick, Vec2{2, 2.5f}},
        {"comes down diagonally onto the right side", {5, 1.5f}, {3.5f, 3}, brick, Vec2{4, 2.5f}},
        {"through the top-left corner", {1, 1}, {3, 3}, brick, Vec2{2, 2}},
        {"along the top edge inside it: parallel, no contact",
         {2.5f, 2},
         {3.5f, 2},
         brick,
         std::nullopt},
        {"along the top edge's line into the corner: the left side",
         {1, 2},
         {3, 2},
         brick,
         Vec2{2, 2}},
        {"a step of zero length on the edge", {3, 2}, {3, 2}, brick, std::nullopt},
        {"the empty bounds of a destroyed brick", {-1, -1}, {1, 1}, Rect{}, std::nullopt},
        {"falls onto the paddle line", {15, 20.5f}, {15, 21.5f}, paddle, Vec2{15, 21}},
        {"falls onto the paddle's very end", {17, 20.5f}, {17, 21.5f}, paddle, Vec2{17, 21}},
        {"falls beside the paddle", {17.5f, 20.5f}, {17.5f, 21.5f}, paddle, std::nullopt},
        {"moves along the paddle line", {12, 21}, {18, 21}, paddle, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Vec2> hit = sweptSegmentContact(c.p0, c.p1, c.rect);
        ASSERT_EQ(hit.has_value(), c.contact.has_value());
        if (!hit) continue;
        EXPECT_FLOAT_EQ(hit->x, c.contact->x);
        EXPECT_FLOAT_EQ(hit->y, c.contact->y);
    }
}

// The bounce rules compare the contact with the rectangle's sides using ==, so the coordinate
// fixed by the edge must come out exact for edges at values floats cannot hold exactly.
TEST(SweptSegment, ContactLiesExactlyOnTheEdge) {
    const Rect r{0.3f, 0.7f, 1.9f, 1.3f};
    struct Case {
        const char* name;
        Vec2 p0, p1;
        bool onHorizontalEdge;  // else on a vertical one
        float edge;
    };
    const Case cases[] = {
        {"top", {1.1f, 0.1f}, {0.9f, 1.3f}, true, r.y},
        {"bottom", {0.7f, 2.9f}, {1.3f, 1.1f}, true, r.y + r.height},
        {"left", {0.1f, 1.3f}, {0.9f, 1.1f}, false, r.x},
        {"right", {2.9f, 0.9f}, {1.7f, 1.7f}, false, r.x + r.width},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Vec2> hit = sweptSegmentContact(c.p0, c.p1, r);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(c.onHorizontalEdge ? hit->y : hit->x, c.edge);
    }
}

}  // namespace bricks
