#include "zel/core/Screen.h"

namespace zel {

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
}

}  // namespace zel
