#pragma once
// The row packer of the font atlas: places glyph boxes left to right in rows, top to bottom,
// keeping a 1-pixel empty border at the atlas's left and top edges and at least 2 empty pixels
// between boxes and between rows. A box is placed only where it lies wholly inside the atlas,
// so a box wider than a row is refused (the atlas must grow) instead of running across the row
// end into the next one.

#include <cstdint>

namespace zel {

class GlyphPacker {
  public:
    // An empty atlas of width x height pixels: the pen at (1, 1).
    void reset(int32_t width, int32_t height);

    // Where a w x h box goes, written to x and y; false when the atlas has no room for it. A box
    // that does not fit the rest of the current row starts a new row below it first.
    [[nodiscard]] bool place(int32_t w, int32_t h, int32_t& x, int32_t& y);

    int32_t penX() const { return m_penX; }
    int32_t penY() const { return m_penY; }
    // The lowest row edge used so far plus the gap: where the next row starts.
    int32_t rowBottom() const { return m_rowBottom; }

  private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_penX = 1;
    int32_t m_penY = 1;
    int32_t m_rowBottom = 1;
};

}  // namespace zel
