#pragma once
// The window's icon for _NET_WM_ICON, made from the game's icon picture (assets/icon.png in the
// data root): the picture itself and smaller copies at the sides desktops show in title bars,
// task bars and switchers, each averaged down from the picture (alpha-weighted, so transparent
// pixels lend no colour to the edges).
//
//   window.setIcon(windowIconProperty(loadIconPicture("assets/icon.png"), IconSides));

#include <cstdint>
#include <string>
#include <vector>

namespace zel::platform {

struct IconPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top first, 4 bytes a pixel
};

// The sides added below the picture's own (only those smaller than it).
inline constexpr int IconSides[] = {128, 64, 48, 32, 16};
// The largest picture taken as an icon; a larger one is refused (the property would be huge).
constexpr int MaxIconSide = 512;

// Reads a PNG file as RGBA; empty (width 0) when it cannot be read or is larger than
// MaxIconSide.
[[nodiscard]] IconPicture loadIconPicture(const std::string& path);

// The picture scaled to `side` x `side` (a square picture stays square; another is fitted into
// the square, centred, the rest transparent).
IconPicture scaleIcon(const IconPicture& picture, int side);

// The property's items: the picture, then a copy for each of `sides` below its size; each as
// width, height, then ARGB pixels with alpha in the top byte. Empty for an empty picture.
std::vector<unsigned long> windowIconProperty(const IconPicture& picture,
                                              const std::vector<int>& sides);

}  // namespace zel::platform
