/*
 * Places three colliders one unit thick just outside the field, so their inner faces lie exactly
 * on its edges.
 */
#include "game/board/Walls.h"

#include "game/board/BoardCoordinates.h"

namespace bricks {

using B = BoardCoordinates;

zel::Rect LeftBorder::getBounds() const { return {-1.0f, 0.0f, 1.0f, B::WallHeight}; }

zel::Rect RightBorder::getBounds() const { return {B::FieldWidth, 0.0f, 1.0f, B::WallHeight}; }

zel::Rect TopBorder::getBounds() const { return {0.0f, -1.0f, B::FieldWidth, 1.0f}; }

}  // namespace bricks
