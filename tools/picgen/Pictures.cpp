// SPDX-License-Identifier: MIT
#include "Pictures.h"

namespace picgen {

namespace {

// Most pictures need nothing from the machine and always draw.
template <void (*Draw)(Canvas&)>
bool drawn(Canvas& canvas) {
    // Draw is a template argument rather than a run-time value, so every drawing gets its own
    // plain function that fits the `bool (*)(Canvas&)` slot of Picture. A capturing lambda would
    // not convert to that pointer.
    Draw(canvas);
    // A void drawing cannot report failure, so success is fixed here. One that can fail must
    // return bool itself and stand in the table unwrapped, as drawTitle does: it gives false when
    // its font cannot be read.
    return true;
}

}  // namespace

// Callers get the table by const reference, so they can walk it but not alter it. A new picture
// needs a declaration in Pictures.h, its drawing function and one entry here.
const std::vector<Picture>& pictures() {
    // Built on the first call, then kept. An entry's size has to agree with the constants in its
    // drawing: drawBall centres on (12, 12), half of 24 by 24, and the bricks fill a box of 64 by
    // 32, so changing only the numbers here would leave the shape off centre or cut. drawTitle
    // works from the canvas size instead, as does drawIconSmall, which lets one function serve
    // five icon sizes.
    static const std::vector<Picture> all = {
        {"assets/flash/LIBRARY/png/ballGrey.png", 24, 24, drawn<drawBall>},
        {"assets/flash/LIBRARY/png/paddleRed.png", 128, 24, drawn<drawPaddle>},
        {"assets/flash/LIBRARY/png/element_blue_rectangle.png", 64, 32, drawn<drawBrickBlue>},
        {"assets/flash/LIBRARY/png/element_green_rectangle.png", 64, 32, drawn<drawBrickGreen>},
        {"assets/flash/LIBRARY/png/element_grey_rectangle.png", 64, 32, drawn<drawBrickGrey>},
        {"assets/flash/LIBRARY/png/element_purple_rectangle.png", 64, 32, drawn<drawBrickPurple>},
        {"assets/flash/LIBRARY/png/element_red_rectangle.png", 64, 32, drawn<drawBrickRed>},
        {"assets/flash/LIBRARY/png/element_yellow_rectangle.png", 64, 32, drawn<drawBrickYellow>},
        {"assets/flash/LIBRARY/png/element_yellow_diamond.png", 32, 32, drawn<drawDiamondYellow>},
        {"assets/flash/LIBRARY/png/element_red_diamond.png", 32, 32, drawn<drawDiamondRed>},
        {"assets/flash/LIBRARY/png/life.png", 24, 24, drawn<drawLife>},
        {"assets/flash/LIBRARY/png/element_tough2_rectangle.png", 64, 32, drawn<drawToughTwo>},
        {"assets/flash/LIBRARY/png/element_tough2_cracked1.png", 64, 32,
         drawn<drawToughTwoCracked>},
        {"assets/flash/LIBRARY/png/element_tough3_rectangle.png", 64, 32, drawn<drawToughThree>},
        {"assets/flash/LIBRARY/png/element_tough3_cracked1.png", 64, 32,
         drawn<drawToughThreeCracked1>},
        {"assets/flash/LIBRARY/png/element_tough3_cracked2.png", 64, 32,
         drawn<drawToughThreeCracked2>},
        {"assets/flash/LIBRARY/png/element_steel_rectangle.png", 64, 32, drawn<drawSteel>},
        {"assets/flash/LIBRARY/png/element_marked.png", 64, 32, drawn<drawMarked>},
        {"assets/flash/LIBRARY/png/powerup_wider.png", 32, 32, drawn<drawPowerupWider>},
        {"assets/flash/LIBRARY/png/powerup_narrower.png", 32, 32, drawn<drawPowerupNarrower>},
        {"assets/flash/LIBRARY/png/powerup_slower.png", 32, 32, drawn<drawPowerupSlower>},
        {"assets/flash/LIBRARY/png/powerup_faster.png", 32, 32, drawn<drawPowerupFaster>},
        {"assets/flash/LIBRARY/png/powerup_life.png", 32, 32, drawn<drawPowerupLife>},
        {"assets/flash/LIBRARY/png/powerup_sticky.png", 32, 32, drawn<drawPowerupSticky>},
        {"assets/flash/LIBRARY/png/button.png", 320, 64, drawn<drawButton>},
        {"assets/flash/LIBRARY/png/frame_left.png", 32, 768, drawn<drawFrameLeft>},
        {"assets/flash/LIBRARY/png/frame_right.png", 32, 768, drawn<drawFrameRight>},
        {"assets/flash/LIBRARY/png/frame_top.png", 1024, 32, drawn<drawFrameTop>},
        {"assets/use_your_illusion.png", 64, 64, drawn<drawBackdrop>},
        {"assets/white_tile.png", 4, 4, drawn<drawWhiteTile>},
        {"assets/particles/spark.png", 32, 32, drawn<drawSpark>},
        {"assets/particles/smoke.png", 32, 32, drawn<drawSmoke>},
        {"assets/particles/square.png", 32, 32, drawn<drawSquare>},
        {"assets/particles/star.png", 32, 32, drawn<drawStar>},
        {"assets/icon.png", 256, 256, drawn<drawIcon>},
        // The icon theme's other sizes (the 256-pixel one is assets/icon.png).
        {"scripts/desktop/icons/zel-bricks-16.png", 16, 16, drawIconSmall},
        {"scripts/desktop/icons/zel-bricks-32.png", 32, 32, drawIconSmall},
        {"scripts/desktop/icons/zel-bricks-48.png", 48, 48, drawIconSmall},
        {"scripts/desktop/icons/zel-bricks-64.png", 64, 64, drawIconSmall},
        {"scripts/desktop/icons/zel-bricks-128.png", 128, 128, drawIconSmall},
        {"assets/flash/LIBRARY/png/title.png", 640, 160, drawTitle},
    };
    // The reference outlives the call because the vector is static.
    return all;
}

}  // namespace picgen
