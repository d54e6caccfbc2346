// SPDX-License-Identifier: MIT
// A floating-point RGBA picture that shape layers are painted onto with supersampling, and its
// PNG output. Pixels are stored premultiplied so layers composite with the plain "over" rule.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace picgen {

// Straight (not premultiplied) colour, every channel in [0, 1].
struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// A layer: the straight colour of the shape at a point given in pixel units (the pixel with
// index (i, j) covers [i, i+1) x [j, j+1)).
using Shader = std::function<Rgba(float x, float y)>;

class Canvas {
  public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Composites `layer` over the picture. Each pixel averages samples x samples points of the
    // layer (premultiplied), which is what anti-aliases every edge.
    void paint(const Shader& layer, int samples = 5);

    // Premultiplied pixel, for tests of the picture itself and for post effects.
    const Rgba& at(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    Rgba& at(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    // Writes an 8-bit RGBA PNG (straight alpha), creating missing folders. Returns false and
    // prints the reason on standard error when the file cannot be written.
    bool writePng(const std::string& path) const;

  private:
    int m_width;
    int m_height;
    std::vector<Rgba> m_pixels;
};

}  // namespace picgen
