#include "zel/core/Screen.h"

#include <cmath>

namespace zel {

namespace {

// Half the pixels the scaled design side leaves, in whole pixels so the stage's picture is not
// resampled half a pixel off. The fitted side's product may miss the window's side by a rounding
// step either way; that leaves no bar (never a negative one).
float centredOffset(int32_t real, int32_t design, float scale) {
    const float spare = static_cast<float>(real) - static_cast<float>(design) * scale;
    return spare < 1.0f ? 0.0f : std::floor(spare * 0.5f);
}

}  // namespace

int32_t Screen::designWidth = 1024;
int32_t Screen::designHeight = 768;
int32_t Screen::realWidth = 1024;
int32_t Screen::realHeight = 768;
float Screen::appleScale = 1.0f;
float Screen::scale = 1.0f;
float Screen::factorX = 1.0f;
float Screen::factorY = 1.0f;
float Screen::halfWidth = 512.0f;
float Screen::halfHeight = 384.0f;
float Screen::offsetX = 0.0f;
float Screen::offsetY = 0.0f;

void Screen::setRealSize(int32_t width, int32_t height) {
    realWidth = width;
    realHeight = height;
    const float ratioX = static_cast<float>(realWidth) / static_cast<float>(designWidth);
    const float ratioY = static_cast<float>(realHeight) / static_cast<float>(designHeight);
    // Equal ratios take the width ratio.
    scale = ratioX > ratioY ? ratioY : ratioX;
    factorX = static_cast<float>(realWidth) / (static_cast<float>(designWidth) * scale);
    factorY = static_cast<float>(realHeight) / (static_cast<float>(designHeight) * scale);
    halfWidth = static_cast<float>(designWidth / 2);
    halfHeight = static_cast<float>(designHeight / 2);
    offsetX = centredOffset(realWidth, designWidth, scale);
    offsetY = centredOffset(realHeight, designHeight, scale);
}

bool Screen::letterboxed() {
    return static_cast<float>(realWidth) - static_cast<float>(designWidth) * scale >= 1.0f ||
           static_cast<float>(realHeight) - static_cast<float>(designHeight) * scale >= 1.0f;
}

}  // namespace zel
