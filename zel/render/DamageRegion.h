#pragma once
// The part of the window a frame changed: a few rectangles of window pixels (origin top-left,
// rows downward), or the whole window. Rectangles that overlap, touch or lie so close that one
// box costs little more than two are merged, so the region stays 32 boxes at most; once it
// would cover more than half of the window it is the whole window (one box then draws faster
// than several that cover nearly all of it). Plain value; no GL.
//
//   DamageRegion damage(1024, 768);
//   damage.add({10, 10, 32, 32});       // a sprite's old place
//   damage.add({14, 10, 32, 32});       // and its new one: one box of 36 x 32
//   for (const PixelRect& r : damage.rects()) redraw(r);

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zel {

struct PixelRect {
    int32_t x = 0, y = 0, width = 0, height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    int64_t area() const { return isEmpty() ? 0 : int64_t(width) * int64_t(height); }
    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
    // The smallest box holding both (an empty operand is ignored).
    PixelRect united(const PixelRect& other) const;
    PixelRect intersection(const PixelRect& other) const;  // empty when apart
    bool operator==(const PixelRect&) const = default;
};

class DamageRegion {
  public:
    static constexpr size_t MaxRects = 32;

    DamageRegion() = default;
    DamageRegion(int32_t windowWidth, int32_t windowHeight) { reset(windowWidth, windowHeight); }

    // Empty, in a window of that size.
    void reset(int32_t windowWidth, int32_t windowHeight);
    // Adds a box, clipped to the window; an empty one (or one wholly outside) changes nothing.
    void add(const PixelRect& box);
    void addWhole();

    bool isWhole() const { return m_whole; }
    bool isEmpty() const { return !m_whole && m_rects.empty(); }
    // Disjoint boxes inside the window; the whole window is one box of its size.
    const std::vector<PixelRect>& rects() const { return m_rects; }
    int64_t area() const;
    int32_t windowWidth() const { return m_width; }
    int32_t windowHeight() const { return m_height; }

  private:
    void mergeInto(PixelRect box);

    int32_t m_width = 0, m_height = 0;
    bool m_whole = false;
    std::vector<PixelRect> m_rects;
};

}  // namespace zel
