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

Screen Screen::s_current;

void Screen::setRealSize(int32_t width, int32_t height) {
    Screen& s = s_current;
    s.realWidth = width;
    s.realHeight = height;
    const float ratioX = static_cast<float>(s.realWidth) / static_cast<float>(s.designWidth);
    const float ratioY = static_cast<float>(s.realHeight) / static_cast<float>(s.designHeight);
    // Equal ratios take the width ratio.
    s.scale = ratioX > ratioY ? ratioY : ratioX;
    s.factorX = static_cast<float>(s.realWidth) / (static_cast<float>(s.designWidth) * s.scale);
    s.factorY = static_cast<float>(s.realHeight) / (static_cast<float>(s.designHeight) * s.scale);
    s.halfWidth = static_cast<float>(s.designWidth / 2);
    s.halfHeight = static_cast<float>(s.designHeight / 2);
    s.offsetX = centredOffset(s.realWidth, s.designWidth, s.scale);
    s.offsetY = centredOffset(s.realHeight, s.designHeight, s.scale);
}

void Screen::setAppleScale(float factor) { s_current.appleScale = factor; }

bool Screen::letterboxed() const {
    return static_cast<float>(realWidth) - static_cast<float>(designWidth) * scale >= 1.0f ||
           static_cast<float>(realHeight) - static_cast<float>(designHeight) * scale >= 1.0f;
}

}  // namespace zel
