#include "game/board/SweptSegment.h"

namespace bricks {

namespace {

// Where the segment p0 + t*d (0 <= t <= 1) meets the edge e0 + u*e (0 <= u <= 1), if it does.
std::optional<zel::Vec2> edgeContact(const zel::Vec2& p0, const zel::Vec2& d, const zel::Vec2& e0,
                                     const zel::Vec2& e) {
    const float den = d.y * e.x - e.y * d.x;
    // Parallel lines, a zero-length edge or a zero-length step: the quotients below would not be
    // finite and no comparison could hold, so there is no contact.
    if (den == 0.0f) return std::nullopt;
    const float ox = e0.x - p0.x;
    const float oy = e0.y - p0.y;
    const float t = (oy * e.x - ox * e.y) / den;
    if (!(t >= 0.0f && t <= 1.0f)) return std::nullopt;
    const float u = (oy * d.x - ox * d.y) / den;
    if (!(u >= 0.0f && u <= 1.0f)) return std::nullopt;
    return zel::Vec2{e0.x + u * e.x, e0.y + u * e.y};
}

}  // namespace

std::optional<zel::Vec2> sweptSegmentContact(const zel::Vec2& p0, const zel::Vec2& p1,
                                             const zel::Rect& rect) {
    const float x0 = rect.x, x1 = rect.x + rect.width;
    const float y0 = rect.y, y1 = rect.y + rect.height;
    const zel::Vec2 d{p1.x - p0.x, p1.y - p0.y};
    // Top, bottom, left, right: the order that decides ties.
    const zel::Vec2 starts[4] = {{x0, y0}, {x0, y1}, {x0, y0}, {x1, y0}};
    const zel::Vec2 vectors[4] = {
        {x1 - x0, 0.0f}, {x1 - x0, 0.0f}, {0.0f, y1 - y0}, {0.0f, y1 - y0}};

    std::optional<zel::Vec2> nearest;
    float nearestDistance = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const std::optional<zel::Vec2> hit = edgeContact(p0, d, starts[i], vectors[i]);
        if (!hit) continue;
        const float dx = hit->x - p0.x, dy = hit->y - p0.y;
        const float distance = dx * dx + dy * dy;
        if (!nearest || distance < nearestDistance) {  // strict: ties keep the earlier edge
            nearest = hit;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace bricks
