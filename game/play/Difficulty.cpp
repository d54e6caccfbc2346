/*
 * Looks up a level's difficulty in a small table and clamps ball speed factors.
 */
#include "game/play/Difficulty.h"

#include <algorithm>

namespace bricks {

Difficulty difficultyOf(int32_t level) {
    struct Row {
        int32_t firstLevel;
        Difficulty difficulty;
    };
    static constexpr Row Table[] = {
        {0, {1.00f, 0.20f}},  {4, {1.05f, 0.20f}},  {8, {1.10f, 0.25f}},
        {12, {1.15f, 0.30f}}, {16, {1.20f, 0.35f}}, {20, {1.25f, 0.40f}},
    };
    Difficulty found = Table[0].difficulty;
    // The last matching row wins, so the rows must stay in ascending order: level 9 matches 0, 4
    // and 8 and gets 1.10. A negative level keeps the first row.
    for (const Row& row : Table) {
        if (level >= row.firstLevel) found = row.difficulty;
    }
    return found;
}

float boundedBallSpeed(float factor) {
    return std::clamp(factor, Difficulty::MinBallSpeed, Difficulty::MaxBallSpeed);
}

}  // namespace bricks
