/*
 * Moves and resizes the paddle, with both steps ending inside the walls.
 */
#include "game/paddle/PaddleModel.h"

#include "game/board/BoardCoordinates.h"

namespace bricks {

zel::Rect PaddleModel::getBounds() const { return {x, BoardCoordinates::PaddleLine, width, 0.0f}; }

void PaddleModel::reset() {
    x = StartX;
    width = StartWidth;
    speed = StartSpeed;
}

void PaddleModel::steer(bool leftHeld, bool rightHeld, float dt) {
    if (leftHeld) {
        x = x - speed * dt;
        if (x < 0.0f) x = 0.0f;
    }
    if (rightHeld) {
        x = x + speed * dt;
        if (x > BoardCoordinates::FieldWidth - width) x = BoardCoordinates::FieldWidth - width;
    }
}

void PaddleModel::resize(float newWidth) {
    // The middle is taken before the width changes. Growing from 4 to 6 at x = 26 keeps the middle
    // at 28, giving x = 25, which the right wall cuts to 24.
    const float middle = x + width * 0.5f;
    width = newWidth;
    x = middle - width * 0.5f;
    if (x < 0.0f) x = 0.0f;
    if (x > BoardCoordinates::FieldWidth - width) x = BoardCoordinates::FieldWidth - width;
}

}  // namespace bricks
