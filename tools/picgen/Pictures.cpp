// SPDX-License-Identifier: MIT
#include "Pictures.h"

namespace picgen {

const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = {
        {"assets/flash/LIBRARY/png/ballGrey.png", 24, 24, drawBall},
        {"assets/flash/LIBRARY/png/paddleRed.png", 128, 24, drawPaddle},
        {"assets/flash/LIBRARY/png/element_blue_rectangle.png", 64, 32, drawBrickBlue},
        {"assets/flash/LIBRARY/png/element_green_rectangle.png", 64, 32, drawBrickGreen},
        {"assets/flash/LIBRARY/png/element_grey_rectangle.png", 64, 32, drawBrickGrey},
        {"assets/flash/LIBRARY/png/element_purple_rectangle.png", 64, 32, drawBrickPurple},
        {"assets/flash/LIBRARY/png/element_red_rectangle.png", 64, 32, drawBrickRed},
        {"assets/flash/LIBRARY/png/element_yellow_rectangle.png", 64, 32, drawBrickYellow},
        {"assets/flash/LIBRARY/png/element_yellow_diamond.png", 32, 32, drawDiamondYellow},
        {"assets/flash/LIBRARY/png/element_red_diamond.png", 32, 32, drawDiamondRed},
        {"assets/flash/LIBRARY/png/life.png", 24, 24, drawLife},
        {"assets/flash/LIBRARY/png/button.png", 320, 64, drawButton},
        {"assets/flash/LIBRARY/png/frame_left.png", 32, 768, drawFrameLeft},
        {"assets/flash/LIBRARY/png/frame_right.png", 32, 768, drawFrameRight},
        {"assets/flash/LIBRARY/png/frame_top.png", 1024, 32, drawFrameTop},
        {"assets/use_your_illusion.png", 64, 64, drawBackdrop},
        {"assets/white_tile.png", 4, 4, drawWhiteTile},
        {"assets/particles/spark.png", 32, 32, drawSpark},
        {"assets/particles/smoke.png", 32, 32, drawSmoke},
        {"assets/particles/square.png", 32, 32, drawSquare},
        {"assets/particles/star.png", 32, 32, drawStar},
        {"assets/icon.png", 256, 256, drawIcon},
    };
    return all;
}

}  // namespace picgen
