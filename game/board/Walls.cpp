#include "game/board/Walls.h"

#include "game/board/BoardCoordinates.h"

using B = BoardCoordinates;

LeftBorder& LeftBorder::instance() {
    static LeftBorder wall;
    return wall;
}

zel::Rect LeftBorder::getBounds() const { return {-1.0f, 0.0f, 1.0f, B::WallHeight}; }

RightBorder& RightBorder::instance() {
    static RightBorder wall;
    return wall;
}

zel::Rect RightBorder::getBounds() const { return {B::FieldWidth, 0.0f, 1.0f, B::WallHeight}; }

TopBorder& TopBorder::instance() {
    static TopBorder wall;
    return wall;
}

zel::Rect TopBorder::getBounds() const { return {0.0f, -1.0f, B::FieldWidth, 1.0f}; }
