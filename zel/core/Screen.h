#pragma once
// The process-wide screen metrics: filled at start-up from the command line, and again whenever
// the window's size changes (resize, maximise, full screen). The design area is scaled to fit
// the window by one uniform scale and centred in it; what is left on either side are bars.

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
    static float offsetX;         // the design area's top-left corner in window pixels (whole
    static float offsetY;         // pixels, half the spare width and height, rounded down)

    // Whether the design area leaves bars beside it or above and below it.
    static bool letterboxed();

    // Sets the real size and recomputes scale, factorX, factorY, halfWidth, halfHeight and
    // the offsets.
    static void setRealSize(int32_t width, int32_t height);
};

}  // namespace zel
