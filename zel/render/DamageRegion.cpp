#include "zel/render/DamageRegion.h"

#include <algorithm>

namespace zel {

namespace {

// Two boxes are worth one when the one wastes at most this many pixels beyond the two. The
// renderer draws a picture over the whole window into every box with one call and each other
// command once per box it reaches, so a box of its own costs a draw of the few commands there:
// the menu's sparks, some twenty pixels each, are cheaper apart than in a few boxes that hold
// the empty space between them.
constexpr int64_t MergeSlack = 16 * 16;

bool touches(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

bool worthMerging(const PixelRect& a, const PixelRect& b) {
    return touches(a, b) || a.united(b).area() <= a.area() + b.area() + MergeSlack;
}

}  // namespace

PixelRect PixelRect::united(const PixelRect& other) const {
    if (other.isEmpty()) return *this;
    if (isEmpty()) return other;
    const int32_t left = std::min(x, other.x), top = std::min(y, other.y);
    return PixelRect{left, top, std::max(right(), other.right()) - left,
                     std::max(bottom(), other.bottom()) - top};
}

PixelRect PixelRect::intersection(const PixelRect& other) const {
    const int32_t left = std::max(x, other.x), top = std::max(y, other.y);
    const int32_t r = std::min(right(), other.right()), b = std::min(bottom(), other.bottom());
    if (r <= left || b <= top) return PixelRect{};
    return PixelRect{left, top, r - left, b - top};
}

void DamageRegion::reset(int32_t windowWidth, int32_t windowHeight) {
    m_width = std::max(0, windowWidth);
    m_height = std::max(0, windowHeight);
    m_whole = false;
    m_rects.clear();
}

void DamageRegion::addWhole() {
    m_whole = true;
    m_rects.assign(1, PixelRect{0, 0, m_width, m_height});
}

void DamageRegion::add(const PixelRect& box) {
    if (m_whole) return;
    const PixelRect clipped = box.intersection(PixelRect{0, 0, m_width, m_height});
    if (clipped.isEmpty()) return;
    mergeInto(clipped);
    // Past a handful of boxes, the two whose union wastes least become one.
    while (m_rects.size() > MaxRects) {
        size_t bestA = 0, bestB = 1;
        int64_t bestWaste = -1;
        for (size_t a = 0; a < m_rects.size(); ++a) {
            for (size_t b = a + 1; b < m_rects.size(); ++b) {
                const int64_t waste =
                    m_rects[a].united(m_rects[b]).area() - m_rects[a].area() - m_rects[b].area();
                if (bestWaste < 0 || waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        const PixelRect merged = m_rects[bestA].united(m_rects[bestB]);
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bestB));
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bestA));
        mergeInto(merged);
    }
    if (area() * 2 > int64_t(m_width) * int64_t(m_height)) addWhole();
}

void DamageRegion::mergeInto(PixelRect box) {
    // A merged box may now reach others: merge until none is left to take in.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < m_rects.size(); ++i) {
            if (!worthMerging(m_rects[i], box)) continue;
            box = box.united(m_rects[i]);
            m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(i));
            merged = true;
            break;
        }
    }
    m_rects.push_back(box);
}

int64_t DamageRegion::area() const {
    int64_t sum = 0;
    for (const PixelRect& r : m_rects) sum += r.area();
    return sum;
}

}  // namespace zel
