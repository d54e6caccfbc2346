#include "zel/render/GlyphPacker.h"

#include <algorithm>

namespace zel {

void GlyphPacker::reset(int32_t width, int32_t height) {
    m_width = width;
    m_height = height;
    m_penX = 1;
    m_penY = 1;
    m_rowBottom = 1;
}

bool GlyphPacker::place(int32_t w, int32_t h, int32_t& x, int32_t& y) {
    if (w < 0 || h < 0) return false;
    if (m_penX + 1 + w >= m_width) {
        m_penY = m_rowBottom;
        m_penX = 1;
    }
    // Both edges keep a pixel of room: a box as wide as a whole row (or wider) does not fit at
    // the start of a row either, so nothing is ever written past a row's end.
    if (m_penX + 1 + w >= m_width || m_penY + 1 + h >= m_height) return false;
    x = m_penX;
    y = m_penY;
    m_penX += w + 2;
    m_rowBottom = std::max(m_rowBottom, m_penY + h + 2);
    return true;
}

}  // namespace zel
