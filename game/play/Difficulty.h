#pragma once
// How hard a level is, by its number alone: the ball's base speed (a factor on the launch speed,
// the rising speed it is braked to and the speed it leaves the paddle with) and the share of bad
// powerups among the lasting ones. The first four levels play at the speeds the game always had.
//
//   level    ball speed   bad powerups
//   0 - 3    1.00         20 %
//   4 - 7    1.05         20 %
//   8 - 11   1.10         25 %
//   12 - 15  1.15         30 %
//   16 - 19  1.20         35 %
//   20 and up 1.25        40 %
//
// Lasting speed powerups multiply the base speed; the product stays within the ball's bounds.

#include <cstdint>

namespace bricks {

struct Difficulty {
    float ballSpeed = 1.0f;  // factor on the ball's speeds
    float badShare = 0.2f;   // share of bad powerups among the lasting ones, 0 to 1

    // The ball's speed factor stays within these, whatever is multiplied together.
    static constexpr float MinBallSpeed = 0.6f;
    static constexpr float MaxBallSpeed = 1.6f;
};

Difficulty difficultyOf(int32_t level);

// factor clamped to the ball's bounds.
float boundedBallSpeed(float factor);

}  // namespace bricks
