#pragma once
// The ball's collision test: the segment a point travels in one step against a rectangle's four
// edges. All in single-precision floats, board units.
//
// The contact point is computed on the edge (edge start + u * edge vector), so its fixed
// coordinate equals the edge's coordinate exactly; the bounce rules compare it with the
// rectangle's sides using ==. Segments parallel to an edge, zero-length edges and a zero-length
// step never meet anything: a destroyed brick (empty rectangle), the sides of the zero-height
// paddle and a ball that does not move report no contact.

#include <optional>

#include "zel/core/Geometry.h"

namespace bricks {

// The contact of the step from p0 to p1 with rect, or nothing. Edges are tried top, bottom,
// left, right; of the edges met (both ends of segment and edge inclusive) the one nearest to p0
// gives the contact, and at equal distance the earlier edge in that order.
std::optional<zel::Vec2> sweptSegmentContact(const zel::Vec2& p0, const zel::Vec2& p1,
                                             const zel::Rect& rect);

}  // namespace bricks
