// SPDX-License-Identifier: MIT
// The application icon as scalable vector graphics, for the icon theme's scalable size: the same
// tile, bricks, trail, ball and paddle as drawIcon (Decor.cpp) at the same places on a 256-unit
// square, their shading given as SVG gradients instead of per-pixel lighting.
#include "Pictures.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace picgen {

namespace {

// The icon is built as one string, definitions first and then the shapes from back to front, since
// later SVG elements cover earlier ones; writeIconSvg saves that string to disk. Brick colours
// come from IconBricks, the table drawIcon also reads, so a change there reaches both icons. The
// other colours and the positions are written out here, so a change to them in drawIcon has to be
// repeated by hand.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    // Two decimals are printed every time, so stripping zeros stops at the decimal point and
    // cannot eat into the whole part: 120.00 becomes 120, 10.70 becomes 10.7 and 0.00 becomes 0.
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string colour(uint32_t rgb) {
    // Exactly enough for the hash sign, six digits and the terminator. The mask below drops any
    // bits above the 24 of the colour, which would otherwise need more digits, and the zero
    // padding keeps a dark red channel from shortening the text.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
    return text;
}

}  // namespace

std::string iconSvg() {
    // The XML declaration has to be the very first text of the file. Gradients without
    // gradientUnits stretch to the box of the shape they fill, so one gloss serves both the bricks
    // and the paddle. The vignette uses picture units instead, because its centre (128, 90) and
    // radius 180 are those of drawIcon. The trail stays solid up to 0.2 of its radius, where the
    // smoothstep in drawIcon also reaches full strength.
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- Drawn by tools/picgen: the game's icon, as assets/icon.png is at 256 pixels. -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#262b52\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#0c0e20\"/>\n"
        "    </linearGradient>\n"
        "    <radialGradient id=\"vignette\" cx=\"128\" cy=\"90\" r=\"180\" "
        "gradientUnits=\"userSpaceOnUse\">\n"
        "      <stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.08\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"0.3\"/>\n"
        "    </radialGradient>\n"
        "    <linearGradient id=\"gloss\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#ffffff\" stop-opacity=\"0.45\"/>\n"
        "      <stop offset=\"0.45\" stop-color=\"#ffffff\" stop-opacity=\"0.08\"/>\n"
        "      <stop offset=\"0.5\" stop-color=\"#000000\" stop-opacity=\"0\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"0.3\"/>\n"
        "    </linearGradient>\n"
        "    <radialGradient id=\"trail\">\n"
        "      <stop offset=\"0.2\" stop-color=\"#a8ecff\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#a8ecff\" stop-opacity=\"0\"/>\n"
        "    </radialGradient>\n"
        "    <radialGradient id=\"glow\">\n"
        "      <stop offset=\"0\" stop-color=\"#bfe8ff\" stop-opacity=\"0.45\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#bfe8ff\" stop-opacity=\"0\"/>\n"
        "    </radialGradient>\n"
        "    <radialGradient id=\"ball\" fx=\"0.36\" fy=\"0.3\">\n"
        "      <stop offset=\"0\" stop-color=\"#ffffff\"/>\n"
        "      <stop offset=\"0.3\" stop-color=\"#c9cfd8\"/>\n"
        "      <stop offset=\"0.8\" stop-color=\"#6c7380\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#3a3f48\"/>\n"
        "    </radialGradient>\n"
        "    <linearGradient id=\"body\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#ff6a5e\"/>\n"
        "      <stop offset=\"0.45\" stop-color=\"#e0302a\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#8a1a16\"/>\n"
        "    </linearGradient>\n"
        "    <linearGradient id=\"cap\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        "      <stop offset=\"0\" stop-color=\"#ffffff\"/>\n"
        "      <stop offset=\"0.45\" stop-color=\"#c9ced8\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#6e737c\"/>\n"
        "    </linearGradient>\n"
        "    <clipPath id=\"paddle\">\n"
        "      <rect x=\"77\" y=\"198\" width=\"106\" height=\"18\" rx=\"8.1\"/>\n"
        "    </clipPath>\n"
        "  </defs>\n"
        "  <rect x=\"4\" y=\"4\" width=\"248\" height=\"248\" rx=\"44\" fill=\"url(#tile)\"/>\n"
        "  <rect x=\"4\" y=\"4\" width=\"248\" height=\"248\" rx=\"44\" "
        "fill=\"url(#vignette)\"/>\n";
    // The wall: three rows of four bricks, one already knocked out.
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 4; ++k) {
            // This gap must stay at the same row and column as in drawIcon.
            if (r == 2 && k == 1) continue;
            // Each brick sits one unit inside its 48 x 24 cell, leaving two units between
            // neighbours. For r = 0 and k = 1, x is 81 and the brick ends at 127; the next begins
            // at 129.
            const std::string place = "x=\"" + number(33.0f + k * 48.0f) + "\" y=\"" +
                                      number(41.0f + r * 24.0f) +
                                      "\" width=\"46\" height=\"22\" rx=\"3.4\"";
            // The flat colour goes down first and the translucent gloss over it, so the shading
            // needs no gradient per colour.
            s += "  <rect " + place + " fill=\"" + colour(IconBricks[r][k]) +
                 "\" stroke=\"#000000\" stroke-opacity=\"0.4\"/>\n";
            s += "  <rect " + place + " fill=\"url(#gloss)\"/>\n";
        }
    }
    // The trail: soft dots fading and shrinking behind the ball.
    for (int t = 6; t >= 1; --t) {
        // The farthest dot is drawn first, so nearer ones overlap it. t = 6 gives centre (76,
        // 112), radius 4.2 and opacity 0.13; t = 1 gives (116, 162), 10.7 and 0.73.
        s += "  <circle cx=\"" + number(124.0f - t * 8.0f) + "\" cy=\"" +
             number(172.0f - t * 10.0f) + "\" r=\"" + number(12.0f - t * 1.3f) +
             "\" fill=\"url(#trail)\" opacity=\"" + number(0.85f - t * 0.12f) + "\"/>\n";
    }
    // The black rectangle is the paddle's shadow, 1.5 units lower, and must come before the
    // paddle. The caps are plain rectangles whose outer corners are rounded by the clip path; the
    // right one starts at 167.9 so that it ends at 183, level with the body.
    s += "  <circle cx=\"124\" cy=\"174\" r=\"22\" fill=\"url(#glow)\"/>\n"
         "  <circle cx=\"124\" cy=\"174\" r=\"13\" fill=\"url(#ball)\" stroke=\"#1e2228\" "
         "stroke-opacity=\"0.6\"/>\n"
         "  <rect x=\"77\" y=\"199.5\" width=\"106\" height=\"18\" rx=\"8.1\" fill=\"#000000\" "
         "opacity=\"0.45\"/>\n"
         "  <g clip-path=\"url(#paddle)\">\n"
         "    <rect x=\"77\" y=\"198\" width=\"106\" height=\"18\" fill=\"url(#body)\"/>\n"
         "    <rect x=\"77\" y=\"198\" width=\"15.1\" height=\"18\" fill=\"url(#cap)\"/>\n"
         "    <rect x=\"167.9\" y=\"198\" width=\"15.1\" height=\"18\" fill=\"url(#cap)\"/>\n"
         "    <rect x=\"77\" y=\"198\" width=\"106\" height=\"18\" fill=\"url(#gloss)\"/>\n"
         "  </g>\n"
         "</svg>\n";
    return s;
}

bool writeIconSvg(const std::string& path) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    const std::string text = iconSvg();
    // A short write is remembered rather than returned at once, so that the file is still closed.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first so that it runs even after a failed write. Its result counts too,
    // because buffered text may reach the disk only on closing.
    return std::fclose(file) == 0 && written;
}

}  // namespace picgen
