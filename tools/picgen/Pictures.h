// SPDX-License-Identifier: MIT
// Every picture of the game: its path under the data root, its size and how it is drawn.
#pragma once

#include "Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace picgen {

struct Picture {
    const char* path;  // relative to the data root, e.g. "assets/white_tile.png"
    int width;
    int height;
    bool (*draw)(Canvas&);  // false when it cannot be drawn here (the reason on standard error)
};

const std::vector<Picture>& pictures();

// The icon's brick colours, row by row from the top (drawIcon and iconSvg).
inline constexpr uint32_t IconBricks[3][4] = {{0xe23b34, 0xf5c62a, 0x35c24a, 0x2f74e8},
                                              {0x9a45e0, 0xe23b34, 0xf5c62a, 0x35c24a},
                                              {0x2f74e8, 0x9a45e0, 0x9aa2ae, 0xe23b34}};

// The icon as SVG (IconSvg.cpp), the icon theme's scalable size, and where picgen writes it
// under the root.
constexpr const char* IconSvgPath = "scripts/desktop/icons/zel-bricks.svg";
std::string iconSvg();
bool writeIconSvg(const std::string& path);

// The drawing of each picture, grouped by file.
// Pieces.cpp
void drawBall(Canvas&);
void drawPaddle(Canvas&);
void drawBrickBlue(Canvas&);
void drawBrickGreen(Canvas&);
void drawBrickGrey(Canvas&);
void drawBrickPurple(Canvas&);
void drawBrickRed(Canvas&);
void drawBrickYellow(Canvas&);
void drawDiamondYellow(Canvas&);
void drawDiamondRed(Canvas&);
void drawLife(Canvas&);
// Campaign.cpp
void drawToughTwo(Canvas&);
void drawToughTwoCracked(Canvas&);
void drawToughThree(Canvas&);
void drawToughThreeCracked1(Canvas&);
void drawToughThreeCracked2(Canvas&);
void drawSteel(Canvas&);
void drawMarked(Canvas&);
void drawPowerupWider(Canvas&);
void drawPowerupNarrower(Canvas&);
void drawPowerupSlower(Canvas&);
void drawPowerupFaster(Canvas&);
void drawPowerupLife(Canvas&);
void drawPowerupSticky(Canvas&);
// Particles.cpp
void drawSpark(Canvas&);
void drawSmoke(Canvas&);
void drawSquare(Canvas&);
void drawStar(Canvas&);
// Decor.cpp
void drawBackdrop(Canvas&);
void drawWhiteTile(Canvas&);
void drawButton(Canvas&);
void drawFrameLeft(Canvas&);
void drawFrameRight(Canvas&);
void drawFrameTop(Canvas&);
void drawIcon(Canvas&);
bool drawIconSmall(Canvas&);  // the icon averaged down to the canvas size
// Title.cpp
bool drawTitle(Canvas&);

}  // namespace picgen
