#pragma once
// The board's coordinate system. Positions are board units, x to the right and y downward; one
// unit is 32 window pixels of the 1024 x 768 design stage. The field is 30 units wide (x from 0
// to 30); the top wall's lower edge lies on y = 0. The game's origin sits at the stage centre, so
// board (0, 0) is drawn 32 pixels right of and below the stage's top-left corner, and the visible
// stage covers x from -1 to 31 and y from -1 to 23.
//
// Bricks sit on cells two units wide and one unit tall: column c, row r covers x from 2c to
// 2c + 2 and y from r to r + 1, so columns 0 to 14 fill the field.

#include <cstdint>

namespace bricks {

struct BoardCoordinates {
    static constexpr float UnitPixels = 32.0f;
    static constexpr float FieldWidth = 30.0f;
    static constexpr float WallHeight = 30.0f;  // the side walls reach below the visible area
    static constexpr float PaddleLine = 21.0f;  // the paddle's contact line
    static constexpr float LostLine = 25.0f;    // a ball whose centre is below this is lost
    static constexpr int32_t Columns = 15;
    static constexpr float CellWidth = 2.0f;
    static constexpr float CellHeight = 1.0f;

    // Pixel position, relative to the game's origin, of a board point.
    static constexpr float toPixelX(float u) { return u * UnitPixels + UnitPixels - 512.0f; }
    static constexpr float toPixelY(float v) { return v * UnitPixels + UnitPixels - 384.0f; }
};

}  // namespace bricks
