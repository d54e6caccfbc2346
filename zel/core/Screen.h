#pragma once
// The process-wide screen metrics: filled once at start-up from the command line, constant after.

#include <cstdint>

namespace zel {

struct Screen {
    static int32_t designWidth;   // 1024
    static int32_t designHeight;  // 768
    static int32_t realWidth;     // window client width in pixels
    static int32_t realHeight;    // window client height in pixels
    static float appleScale;      // 1.0
    static float scale;           // min of the two size ratios, applied to the stage
    static float factorX;
    static float factorY;
    static float halfWidth;       // designWidth / 2 (integer division)
    static float halfHeight;

    // Sets the real size and recomputes scale, factorX, factorY, halfWidth and halfHeight.
    static void setRealSize(int32_t width, int32_t height);
};

}  // namespace zel
