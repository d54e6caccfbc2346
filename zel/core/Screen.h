#pragma once
// The screen metrics: the design area (1024 x 768 units) fitted into the window by one uniform
// scale and centred in it; what is left on either side are bars.
// One process-wide record, read through Screen::current() (a const view). It changes only by
// setRealSize: the entry point fills it from the command line before the window exists, and the
// application (App::resize) again whenever the window's size changes (resize, maximise, full
// screen); every derived value follows in the same call, so no reader sees them disagree.

#include <cstdint>

namespace zel {

struct Screen {
    int32_t designWidth = 1024;
    int32_t designHeight = 768;
    int32_t realWidth = 1024;  // window client width in pixels
    int32_t realHeight = 768;  // window client height in pixels
    float appleScale = 1.0f;
    float scale = 1.0f;  // min of the two size ratios, applied to the stage
    float factorX = 1.0f;
    float factorY = 1.0f;
    float halfWidth = 512.0f;  // designWidth / 2 (integer division)
    float halfHeight = 384.0f;
    float offsetX = 0.0f;  // the design area's top-left corner in window pixels (whole
    float offsetY = 0.0f;  // pixels, half the spare width and height, rounded down)

    // Whether the design area leaves bars beside it or above and below it.
    bool letterboxed() const;

    // The process's metrics, read-only.
    static const Screen& current() { return s_current; }

    // Sets the real size and recomputes scale, factorX, factorY, halfWidth, halfHeight and
    // the offsets.
    static void setRealSize(int32_t width, int32_t height);
    // The factor touch coordinates are multiplied by (1.0 on this platform).
    static void setAppleScale(float factor);

  private:
    static Screen s_current;
};

}  // namespace zel
