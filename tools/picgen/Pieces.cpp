// SPDX-License-Identifier: MIT
// Ball, paddle, bricks, powerup gems and the spare-ball icon.
#include "Pictures.h"
#include "Shading.h"
#include "Sprites.h"

namespace picgen {

void drawBall(Canvas& c) {
    // The glow goes first, as the layer behind the ball. The ball ends 1.5 pixels short of the
    // border, where the glow is almost gone.
    c.paint(glowShader(hex(0xbfe8ff), 12.0f, 12.0f, 12.0f, 0.35f));
    c.paint(ballShader(12.0f, 12.0f, 10.5f, hex(0xa9b1bd)));
}

void drawPaddle(Canvas& c) { c.paint(paddleShader(0.0f, 0.0f, 128.0f, 24.0f)); }

namespace {

void brick(Canvas& c, uint32_t colour) {
    // The shader insets the box by 1 pixel on each side, so the visible brick is 62 by 30.
    c.paint(brickShader(hex(colour), 0.0f, 0.0f, 64.0f, 32.0f));
}

void diamond(Canvas& c, uint32_t colour, uint32_t glow) {
    // Layers run from back to front: glow, gem, then the twinkle, whose centre lies on the gem's
    // upper left, where the key light comes from.
    c.paint(glowShader(hex(glow), 16.0f, 16.0f, 16.0f, 0.75f));
    c.paint(gemShader(hex(colour), 16.0f, 16.0f, 11.0f, 14.5f));
    c.paint(twinkleShader(12.0f, 9.0f, 6.5f));
}

}  // namespace

void drawBrickBlue(Canvas& c) { brick(c, 0x2f74e8); }
void drawBrickGreen(Canvas& c) { brick(c, 0x35c24a); }
void drawBrickGrey(Canvas& c) { brick(c, 0x9aa2ae); }
void drawBrickPurple(Canvas& c) { brick(c, 0x9a45e0); }
void drawBrickRed(Canvas& c) { brick(c, 0xe23b34); }
void drawBrickYellow(Canvas& c) { brick(c, 0xf5c62a); }

void drawDiamondYellow(Canvas& c) { diamond(c, 0xffcf1f, 0xffe680); }
void drawDiamondRed(Canvas& c) { diamond(c, 0xff3838, 0xff8070); }

void drawLife(Canvas& c) {
    c.paint(glowShader(hex(0x7fd4ff), 12.0f, 12.0f, 12.0f, 0.55f));
    c.paint(ballShader(12.0f, 12.0f, 8.0f, hex(0xb8c4d4)));
}

}  // namespace picgen
